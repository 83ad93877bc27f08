/*
 * Takes bytes straight from the stream's buffer and keeps no more than the limit of them; both
 * overloads run the same loop, where a null callback means the excess is dropped instead of handed
 * on.
 */
#include "BoundedLines.h"

namespace tspr {

BoundedLines::Next BoundedLines::next(std::string& line)
{
    return next(line, nullptr);
}

BoundedLines::Next BoundedLines::next(std::string& line, const std::function<void(std::string_view)>& pass)
{
    line.clear();
    std::streambuf* const buffer = in_.rdbuf();
    using Traits = std::char_traits<char>;
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
        in_.setstate(std::ios::eofbit);
        return Next::End;
    }
    ++lineNumber_;
    bool tooLong = false;
    for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = buffer->sbumpc()) {
        if (line.size() < maxBytes_) {
            line.push_back(Traits::to_char_type(c));
            continue;
        }
        tooLong = true;
        if (!pass)
            continue;
        // With a limit of 4, "abcdefghi" is handed on as "abcd", "efgh" and, after the loop, "i".
        pass(line);
        line.clear();
        line.push_back(Traits::to_char_type(c));
    }
    lineEnded_ = c == '\n';
    if (tooLong && pass)
        pass(line);
    if (!tooLong)
        return Next::Line;
    line.clear();
    line.shrink_to_fit();
    return Next::TooLong;
}

} // namespace tspr
