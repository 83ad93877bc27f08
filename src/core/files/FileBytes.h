#pragma once
// A whole file as bytes, for readers that decode it themselves, read with a
// bound and without ever blocking on something that is not a plain file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

namespace tessarin {

enum class ReadFailure { None, CannotOpen, NotRegularFile, TooLarge, ReadError };

struct FileContents {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    explicit operator bool() const { return failure == ReadFailure::None; }
};

// Opens first (O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_NOCTTY, so a FIFO or device never blocks), then checks type and
// size on the open descriptor (fstat), and reads from that descriptor at most maxBytes (refusing a file that
// grows past maxBytes while being read). The toolkit's log stays quiet.
FileContents readFileBytes(const wxString& path, std::uint64_t maxBytes);

// The same opening, checks and limit, with the bytes handed to SINK piece by
// piece as they are read, for a reader that need not hold the whole file
// (a description of tens of megabytes parsed as it streams). SINK returns
// false to stop reading early; that is no failure.
ReadFailure readFileChunks(const wxString& path, std::uint64_t maxBytes,
                           const std::function<bool(const char* data, std::size_t size)>& sink);

// One-line English reason naming the file and, for a file too large, the
// limit ("PATH: larger than 4 MiB, ..."). Empty for ReadFailure::None.
wxString describeReadFailure(const wxString& path, ReadFailure failure, std::uint64_t maxBytes);

// A size as people read it: "4 MiB", "64 KiB", "10 bytes".
wxString sizeText(std::uint64_t bytes);

} // namespace tessarin
