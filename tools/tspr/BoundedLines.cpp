#include "BoundedLines.h"

namespace tspr {

BoundedLines::Next BoundedLines::next(std::string& line)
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
        if (line.size() < maxBytes_)
            line.push_back(Traits::to_char_type(c));
        else
            tooLong = true;
    }
    if (!tooLong)
        return Next::Line;
    line.clear();
    line.shrink_to_fit();
    return Next::TooLong;
}

} // namespace tspr
