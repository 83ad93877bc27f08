#pragma once
// A tiny HTTP server on 127.0.0.1 that answers every request the same way,
// for driving the update check through a real socket. It only ever listens
// on the loopback address and stops with its owner.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer
{
public:
    enum class Mode {
        Respond,      // send the canned bytes, then close
        NeverAnswer,  // read the request and say nothing
        StallAfterHeaders, // send the canned bytes (headers), then say nothing
        Drip,         // send the canned bytes, then one byte of the filler a second
        Flood,        // send the canned bytes, then the filler over and over
    };

    // The filler is what Drip and Flood send after the canned bytes; Flood
    // stops after fillerBytes of it, or when the client stops reading.
    LoopbackHttpServer(Mode mode, std::string bytes, std::string filler = {},
                       std::size_t fillerBytes = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    unsigned short port() const { return m_port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> requests() const;
    // Ends a silent connection, as a server that finally gives up would.
    void release() { m_release = true; }

    static std::string reply(int status, const std::string& reason, const std::string& body,
                             const std::string& extraHeaders = "");
    // A port on this machine that nobody listens on.
    static unsigned short closedPort();

private:
    void serve();
    void handle(int connection);
    void drip(int connection);
    void flood(int connection);
    bool stopping() const { return m_stop; }

    Mode m_mode;
    std::string m_bytes;
    std::string m_filler;
    std::size_t m_fillerBytes;
    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_release{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace testing_support
