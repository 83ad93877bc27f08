#pragma once
// The notes of a header import, one line per macro family: a field's
// position, mask and values that could not be placed are one finding, and
// a header with hundreds of them must stay readable.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tessarin {

class HeaderNotes
{
public:
    explicit HeaderNotes(std::string fileName) : fileName_(std::move(fileName)) {}

    // MACRO of FAMILY was not placed, for REASON. The family's note names
    // its first macro's line and reason, and how many macros it holds.
    void add(const std::string& family, std::size_t line, const std::string& macro, const std::string& reason);

    // A note of its own about a line; ALWAYS: shown however many came first.
    void add(const std::string& text, std::size_t line, bool always = false);
    // A note about the whole file, after the others.
    void add(const std::string& text);

    // "file:line: ..." in line order, within the bounds every import keeps
    // (ImportNotes).
    std::vector<std::string> take() const;

private:
    struct Group {
        std::size_t line = 0;
        std::vector<std::pair<std::size_t, std::string>> macros; // with their lines
        std::string reason;                                      // the first macro's
    };
    struct Single {
        std::size_t line;
        std::string text;
        bool always;
    };

    std::string fileName_;
    std::map<std::string, Group> groups_;
    std::vector<Single> single_;
    std::vector<std::string> whole_;
};

} // namespace tessarin
