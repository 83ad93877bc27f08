// The one HTTP request the update check makes, bounded in time and size
// whatever the server does: the toolkit's client cannot bound a server that
// drips its headers or body, and a version database is a small file.

#include "UpdateHttpGet.h"

#include "files/Descriptor.h"
#include "text/Digits.h"
#include "UpdateCheckLink.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace updates = tessarin::updates;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Everything from opening the connection to the last byte of the body: a
// server that answers slowly enough, a byte now and then, must not hold the
// worker for longer than this.
constexpr seconds kRequestDeadline{10};
// A status line and a few headers; more is not a web server we talk to.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
// How often a wait looks whether the window has gone.
constexpr milliseconds kWaitSlice{100};

// A non-blocking TCP socket, closed on every way out.
class Socket : public tessarin::Descriptor
{
public:
    Socket() : Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    int fd() const { return get(); }
};

enum class Wait { Ready, Failed, TimedOut, WindowGone };

// Waits for the socket in slices, so that both the deadline and the window's
// close end the wait promptly.
Wait waitFor(const Socket& socket, short events, Clock::time_point deadline, const UpdateCheckLink& link)
{
    for (;;) {
        if (!link.attached())
            return Wait::WindowGone;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Wait::TimedOut;
        pollfd p{socket.fd(), events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min(left, kWaitSlice).count()));
        if (ready > 0)
            return Wait::Ready;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
    }
}


std::optional<std::size_t> contentLength(const std::string& headers)
{
    static constexpr std::string_view kName = "content-length:";
    // Anything we cannot read, or anything past the cap, is not a small file.
    constexpr std::size_t kUnusable = std::size_t(-1);
    std::size_t at = 0;
    while ((at = headers.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (strncasecmp(headers.c_str() + at, kName.data(), kName.size()) != 0)
            continue;
        const std::size_t start = headers.find_first_not_of(" \t", at + kName.size());
        if (start == std::string::npos)
            return kUnusable;
        // The line's end is the first non-digit at the latest.
        const std::size_t end = headers.find_first_not_of("0123456789", start);
        const auto value =
            tessarin::digitsValue(std::string_view(headers).substr(start, end - start), 10, updates::kMaxDatabaseBytes);
        return value ? static_cast<std::size_t>(*value) : kUnusable;
    }
    return std::nullopt;
}

// The status line of a complete response, checked: only a 200 carries the
// database. A redirect's or an error page's body may well name a version (a
// hijacked or misconfigured server), and a 206 is only part of the file.
// Returns where the body starts, or why there is none.
struct Head {
    std::optional<std::size_t> bodyStart;
    updates::Failure failure;
};

Head acceptedHead(const std::string& response, std::size_t headEnd)
{
    const std::string_view head(response.data(), headEnd);
    const std::string_view statusLine = head.substr(0, head.find("\r\n"));
    const std::size_t space = statusLine.find(' ');
    if (statusLine.rfind("HTTP/", 0) != 0 || space == std::string_view::npos)
        return {std::nullopt, {updates::FailureKind::NotHttp, {}}};
    // The reason phrase after the code may be missing; "2000" is no 200.
    const std::string_view status = statusLine.substr(space + 1);
    if (status.substr(0, 3) != "200" || (status.size() > 3 && status[3] != ' ')) {
        // Shown in the box: printable ASCII only, whatever the server sent.
        std::string shown;
        for (const char c : status.substr(0, 64))
            shown += c >= 0x20 && c < 0x7F ? c : '?';
        return {std::nullopt, {updates::FailureKind::Status, wxString::FromAscii(shown.c_str())}};
    }
    return {headEnd + 4, {}};
}

updates::FailureKind connectFailure(int error)
{
    return error == ECONNREFUSED ? updates::FailureKind::Refused
           : error == ETIMEDOUT  ? updates::FailureKind::NoAnswer
                                 : updates::FailureKind::Unreachable;
}

} // namespace

std::optional<UpdateEndpoint> systemResolve(const wxString& host, unsigned short port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.utf8_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    ::freeaddrinfo(found);
    if (!ok)
        return std::nullopt;
    return UpdateEndpoint{text, port};
}

// One GET of the database over HTTP/1.0, within the deadline and the caps,
// whatever the server does. The body is the database only when it arrived
// whole: a body shorter than its Content-Length was cut off, and a cut line
// ("Tessarin=1.2" of "1.2.0") would be offered as a version.
Fetched fetchDatabase(const UpdateEndpoint& endpoint, const updates::ServerAddress& server,
              const UpdateCheckLink& link)
{
    const auto deadline = Clock::now() + kRequestDeadline;
    using Kind = updates::FailureKind;
    auto failed = [](Kind kind, wxString detail = {}) {
        Fetched fetched;
        fetched.failure = {kind, std::move(detail)};
        return fetched;
    };
    // A wait that did not end ready: the window went, the deadline passed,
    // or the socket failed.
    auto waitFailed = [&](Wait wait, Kind otherwise) {
        Fetched fetched = failed(wait == Wait::TimedOut ? Kind::NoAnswer : otherwise);
        fetched.windowGone = wait == Wait::WindowGone;
        return fetched;
    };

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    Socket socket;
    if (socket.fd() < 0 || ::inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1)
        return failed(Kind::Unreachable);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS)
            return failed(connectFailure(errno));
        if (const Wait wait = waitFor(socket, POLLOUT, deadline, link); wait != Wait::Ready)
            return waitFailed(wait, Kind::Unreachable);
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return failed(Kind::Unreachable);
        if (error != 0)
            return failed(connectFailure(error));
    }

    wxString host = server.host;
    if (server.port != 80)
        host << ':' << static_cast<unsigned>(server.port);
    const std::string request = std::string("GET ") + updates::kDatabasePath +
                                " HTTP/1.0\r\nHost: " + host.utf8_string() +
                                "\r\nConnection: close\r\n\r\n";
    for (std::size_t sent = 0; sent < request.size();) {
        if (const Wait wait = waitFor(socket, POLLOUT, deadline, link); wait != Wait::Ready)
            return waitFailed(wait, Kind::Closed);
        const ssize_t n = ::send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return failed(Kind::Closed);
        if (n > 0)
            sent += static_cast<std::size_t>(n);
    }

    // Never more than the caps plus one read is held, however much is sent.
    std::string response;
    std::optional<std::size_t> bodyStart;
    std::optional<std::size_t> length;
    char chunk[4096];
    for (;;) {
        if (const Wait wait = waitFor(socket, POLLIN, deadline, link); wait != Wait::Ready)
            return waitFailed(wait, Kind::Closed);
        const ssize_t n = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return failed(Kind::Closed); // a reset is no end of a body
        }
        if (n == 0)
            break;
        response.append(chunk, static_cast<std::size_t>(n));
        if (!bodyStart) {
            const std::size_t headEnd = response.find("\r\n\r\n");
            if (headEnd == std::string::npos) {
                if (response.size() > kMaxHeaderBytes)
                    return failed(Kind::TooLarge);
                continue;
            }
            const Head head = acceptedHead(response, headEnd);
            if (!head.bodyStart)
                return failed(head.failure.kind, head.failure.detail);
            bodyStart = head.bodyStart;
            length = contentLength(response.substr(0, headEnd + 2));
            if (length && *length > updates::kMaxDatabaseBytes)
                return failed(Kind::TooLarge);
        }
        const std::size_t got = response.size() - *bodyStart;
        if (got > updates::kMaxDatabaseBytes)
            return failed(Kind::TooLarge);
        if (length && got >= *length)
            break; // all that was announced; anything after it is not the body
    }
    if (!bodyStart)
        return failed(Kind::Closed); // closed before the headers ended
    std::string body = response.substr(*bodyStart);
    if (length) {
        if (body.size() < *length)
            return failed(Kind::Closed);
        body.resize(*length);
    }
    Fetched fetched;
    fetched.body = std::move(body);
    return fetched;
}
