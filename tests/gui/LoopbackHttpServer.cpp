/*
 * Runs a small HTTP server on a loopback port the system picks, with one background thread that
 * takes connections one after another. For each, it reads up to the end of the request headers,
 * records the text, then sends the prepared bytes, if the mode sends them, and closes, holds,
 * drips or floods. Waits are short polls between checks of stopping(), so the destructor can join
 * the thread. Recorded requests are shared with the caller's thread under m_mutex.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr int kPollMs = 20;

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into
// port. The caller owns the returned descriptor.
int loopbackSocket(unsigned short& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("bind");
    port = ntohs(addr.sin_port);
    return fd;
}

// Also true when the peer has hung up, so callers follow it with a recv, where 0 or less means the
// connection is over.
bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

bool writable(int fd)
{
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Mode mode, std::string bytes, std::string filler,
                                       std::size_t fillerBytes)
    : m_mode(mode)
    , m_bytes(std::move(bytes))
    , m_filler(std::move(filler))
    , m_fillerBytes(fillerBytes)
{
    m_listener = loopbackSocket(m_port);
    ::listen(m_listener, 4);
    // Started last, because serve() uses the listener and the mode at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread must end before its listener is closed, since it polls and accepts on it.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::vector<std::string> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Each line in extraHeaders must bring its own CRLF, as the blank line follows directly. A body of
// "hello" gives Content-Length: 5.
std::string LoopbackHttpServer::reply(int status, const std::string& reason, const std::string& body,
                                      const std::string& extraHeaders)
{
    return "HTTP/1.0 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "\r\n" + body;
}

unsigned short LoopbackHttpServer::closedPort()
{
    unsigned short port = 0;
    ::close(loopbackSocket(port));
    return port;
}

void LoopbackHttpServer::serve()
{
    while (!stopping()) {
        if (!readable(m_listener))
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection >= 0) {
            handle(connection);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::handle(int connection)
{
    std::string request;
    char buffer[1024];
    // Headers may arrive in pieces, so it looks through all the text so far; a body is not waited
    // for.
    while (!stopping() && request.find("\r\n\r\n") == std::string::npos) {
        if (!readable(connection))
            continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<size_t>(got));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    if (m_mode != Mode::NeverAnswer)
        ::send(connection, m_bytes.data(), m_bytes.size(), MSG_NOSIGNAL);
    if (m_mode == Mode::Respond)
        return;
    if (m_mode == Mode::Drip)
        return drip(connection);
    if (m_mode == Mode::Flood)
        return flood(connection);
    while (!stopping() && !m_release)
        if (readable(connection) && ::recv(connection, buffer, sizeof buffer, 0) <= 0)
            return; // the client gave up
}

void LoopbackHttpServer::drip(int connection)
{
    char buffer[256];
    auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (std::size_t sent = 0; !stopping() && !m_release && !m_filler.empty();) {
        if (readable(connection) && ::recv(connection, buffer, sizeof buffer, 0) <= 0)
            return; // the client gave up
        if (std::chrono::steady_clock::now() < next)
            continue;
        // Counted from the previous deadline, not from now, so delays do not add up.
        next += std::chrono::seconds(1);
        if (::send(connection, &m_filler[sent++ % m_filler.size()], 1, MSG_NOSIGNAL) != 1)
            return;
    }
}

// Never blocks on a client that stopped reading, so the server always stops.
void LoopbackHttpServer::flood(int connection)
{
    for (std::size_t sent = 0; !stopping() && !m_filler.empty() && sent < m_fillerBytes;) {
        if (!writable(connection))
            continue;
        // The last piece is cut to the total: a 1000-byte filler and a 2500-byte total allow 1000,
        // 1000, then 500 if each send is complete.
        const std::size_t size = std::min(m_filler.size(), m_fillerBytes - sent);
        const ssize_t n = ::send(connection, m_filler.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN)
            return; // the client closed: it had read enough
        if (n > 0)
            sent += static_cast<std::size_t>(n);
    }
}

} // namespace testing_support
