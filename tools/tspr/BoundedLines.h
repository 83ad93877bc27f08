#pragma once
// Lines of a stream of any length, each held only up to a limit: a longer
// line is skipped to its end, so reading needs no more memory than one line
// however the stream is shaped.

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace tspr {

class BoundedLines
{
public:
    enum class Next { Line, TooLong, End };

    BoundedLines(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

    // The next line without its '\n' (a last line needs none). For a line of
    // more than maxBytes bytes, TooLong and an empty LINE.
    Next next(std::string& line);
    // The same, but a longer line is handed to PASS in pieces, whole, as it
    // comes: a filter passes on what it does not read.
    Next next(std::string& line, const std::function<void(std::string_view)>& pass);
    // 1-based number of the line next() returned last.
    std::size_t lineNumber() const { return lineNumber_; }
    // Whether that line ended in '\n' (a last line may not).
    bool lineEnded() const { return lineEnded_; }

private:
    std::istream& in_;
    std::size_t maxBytes_;
    std::size_t lineNumber_ = 0;
    bool lineEnded_ = false;
};

} // namespace tspr
