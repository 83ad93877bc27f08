#pragma once
// A header's bytes as UTF-8: as they are when they are UTF-8, else read as
// ISO-8859-1 (older headers write "\xB5s" or "\xA9" so), the rule the
// profile reader follows too. Descriptions taken from comments go into
// profiles, which must stay one encoding throughout.

#include <string>
#include <string_view>

namespace tessarin {

std::string utf8Text(std::string bytes);

// Whether bytes handed over a piece at a time are UTF-8, pieces cut
// anywhere, inside a character too: a large header is checked as it is
// read, never held whole for it.
class Utf8Check
{
public:
    void feed(std::string_view piece);
    // After the last piece: whether all of them were, none left unfinished.
    bool finish() const;

private:
    bool valid_ = true;
    std::string carry_; // the start of a character the last piece cut
};

// Each byte as the ISO-8859-1 character it is, in UTF-8.
std::string latin1AsUtf8(std::string_view bytes);

} // namespace tessarin
