#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

constexpr int kPollMs = 20;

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

bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Mode mode, std::string bytes)
    : m_mode(mode)
    , m_bytes(std::move(bytes))
{
    m_listener = loopbackSocket(m_port);
    ::listen(m_listener, 4);
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::vector<std::string> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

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
    while (!stopping() && !m_release)
        if (readable(connection) && ::recv(connection, buffer, sizeof buffer, 0) <= 0)
            return; // the client gave up

}

} // namespace testing_support
