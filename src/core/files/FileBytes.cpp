#include "files/FileBytes.h"

#include "files/Descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/log.h>

namespace tessarin {

namespace {

int openWithoutBlocking(const char* name)
{
    int fd = -1;
    do
        fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens PATH, checks it, calls START with its size, then hands every piece
// read to SINK until the end, a failure, or SINK saying stop.
template <typename Start, typename Sink>
ReadFailure readPieces(const wxString& path, std::uint64_t maxBytes, Start start, Sink sink)
{
    wxLogNull quiet;
    // The toolkit's own file-name conversion, so that a path it produced
    // (from a dialog, the recent list) names the same bytes on disk.
    const wxCharBuffer name = path.fn_str();
    if (path.empty() || !name.data() || name.length() == 0)
        return ReadFailure::CannotOpen;

    // Open before looking: a check on the path and a later open of it could
    // meet two different files, and an open that blocks (a FIFO with no
    // writer) would freeze the caller before any check ran.
    const Descriptor file(openWithoutBlocking(name.data()));
    if (file.get() < 0)
        return ReadFailure::CannotOpen;

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return ReadFailure::ReadError;
    if (!S_ISREG(status.st_mode))
        return ReadFailure::NotRegularFile;
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return ReadFailure::TooLarge;

    start(static_cast<std::size_t>(status.st_size));
    // Read up to one byte past the limit: a file that grew meanwhile (or one
    // whose size fstat does not know, as under /proc) is caught by the read.
    std::uint64_t total = 0;
    char buffer[65536];
    for (;;) {
        const std::uint64_t left = maxBytes - total;
        const std::size_t want = left < sizeof buffer ? static_cast<std::size_t>(left) + 1 : sizeof buffer;
        const ssize_t got = ::read(file.get(), buffer, want);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ReadFailure::ReadError;
        }
        if (got == 0)
            break;
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes)
            return ReadFailure::TooLarge;
        if (!sink(buffer, static_cast<std::size_t>(got)))
            break;
    }
    return ReadFailure::None;
}

} // namespace

FileContents readFileBytes(const wxString& path, std::uint64_t maxBytes)
{
    FileContents contents;
    contents.failure = readPieces(
        path, maxBytes, [&](std::size_t size) { contents.bytes.reserve(size); },
        [&](const char* data, std::size_t size) {
            contents.bytes.append(data, size);
            return true;
        });
    if (!contents)
        contents.bytes.clear();
    return contents;
}

ReadFailure readFileChunks(const wxString& path, std::uint64_t maxBytes,
                           const std::function<bool(const char* data, std::size_t size)>& sink)
{
    return readPieces(path, maxBytes, [](std::size_t) {}, sink);
}

wxString sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kKiB = 1024;
    constexpr std::uint64_t kMiB = 1024 * kKiB;
    constexpr std::uint64_t kGiB = 1024 * kMiB;
    const auto count = [](std::uint64_t n) { return wxString::Format("%llu", static_cast<unsigned long long>(n)); };
    if (bytes >= kGiB && bytes % kGiB == 0)
        return count(bytes / kGiB) + " GiB";
    if (bytes >= kMiB && bytes % kMiB == 0)
        return count(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return count(bytes / kKiB) + " KiB";
    return count(bytes) + (bytes == 1 ? " byte" : " bytes");
}

wxString describeReadFailure(const wxString& path, ReadFailure failure, std::uint64_t maxBytes)
{
    switch (failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::CannotOpen:
        return path + ": cannot open or read";
    case ReadFailure::NotRegularFile:
        return path + ": cannot open or read: not a regular file";
    case ReadFailure::TooLarge:
        return path + ": larger than " + sizeText(maxBytes) + ", the most read from a file of this kind";
    case ReadFailure::ReadError:
        return path + ": cannot open or read: a read failed";
    }
    return wxString();
}

} // namespace tessarin
