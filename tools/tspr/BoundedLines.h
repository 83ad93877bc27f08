#pragma once
// Lines of a stream of any length, each held only up to a limit: a longer
// line is skipped to its end, so reading needs no more memory than one line
// however the stream is shaped.

#include <cstddef>
#include <istream>
#include <string>

namespace tspr {

class BoundedLines
{
public:
    enum class Next { Line, TooLong, End };

    BoundedLines(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

    // The next line without its '\n' (a last line needs none). For a line of
    // more than maxBytes bytes, TooLong and an empty LINE.
    Next next(std::string& line);
    // 1-based number of the line next() returned last.
    std::size_t lineNumber() const { return lineNumber_; }

private:
    std::istream& in_;
    std::size_t maxBytes_;
    std::size_t lineNumber_ = 0;
};

} // namespace tspr
