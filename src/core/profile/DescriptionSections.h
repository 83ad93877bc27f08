#pragma once
// The [Register] and [Field NAME] sections of a profile: what they say about
// the register, and what in them could not be used. The bit rules never see
// these lines as anything but lines to pass over, so reading them changes
// no caption and no hidden bit.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/RegisterDescription.h"

namespace tessarin {

enum class DescriptionIssue {
    BadHeader,       // "[Field" not followed by one blank, a name and "]", or a "[Cell" header not "[Cell N]"/"[Cell N-M]" with 32 <= N <= M <= 63
    RepeatedSection, // a second [Register]
    UnknownKey,      // a key the section does not have, or a line that is no Key=value
    BadValue,        // a number, width or word the key does not take
    RepeatedKey,     // the same key twice in one section; the later one counts
    BadEnum,         // an Enum= line that is not "<value> <NAME>[ <description>]"
    MissingLsb,      // a field without Lsb=, left out of the description
    BitKeyInSection, // Label= or Enabled= inside a section still acts on the bit selected before it
};

struct DescriptionNote {
    std::size_t lineNumber; // 1-based
    DescriptionIssue issue;
    std::string message;    // one line, UTF-8, safe for a terminal
};

// What [Cell N] sections say of one of the bits 32..63, which "[BitN]"
// headers never select.
struct CellDirective {
    std::optional<wxString> caption; // last non-empty Caption= wins
    std::optional<bool> shown;       // last Shown= wins
    bool cleared = false;            // any Shown=false zeroes the bit, as Enabled=false does
    std::size_t captionLine = 0;
};

class DescriptionSections
{
public:
    // Called with every line that starts with "[": it ends the section read
    // so far and may open a new one. True when the line is a section header
    // of the description (well-formed or not).
    bool header(const wxString& line, std::size_t lineNumber);
    bool inSection() const { return m_section != Section::None; }
    // A line inside a section that is no comment, no empty line and neither
    // a Label= nor an Enabled= line.
    void keyLine(const wxString& line, std::size_t lineNumber);
    // A Label= or Enabled= line inside a section, acting on bit SELECTED.
    void bitKeyLine(const wxString& line, std::size_t lineNumber, int selected);

    struct Result {
        RegisterDescription description;
        std::array<CellDirective, kMaxRegisterBits> cells; // by bit; only 32..63 are ever set
        std::vector<DescriptionNote> notes; // by line
    };
    // After the last line.
    Result finish() &&;

private:
    enum class Section { None, Register, Field, Cell, Broken };

    struct PendingField {
        FieldDescription field;
        bool lsbGiven = false;
        bool usable = true; // false once Lsb= or Width= was unusable
        std::vector<std::string> keys;
    };

    void note(std::size_t lineNumber, DescriptionIssue issue, std::string message);
    bool firstTime(std::vector<std::string>& keys, const std::string& key, std::size_t lineNumber);
    void registerKey(const std::string& key, const wxString& value, std::size_t lineNumber);
    void fieldKey(const std::string& key, const wxString& value, std::size_t lineNumber);
    void enumLine(const std::string& key, const wxString& value, std::size_t lineNumber);
    void closeField();
    bool cellHeader(const wxString& line, std::size_t lineNumber);
    void cellKey(const std::string& key, const wxString& value, std::size_t lineNumber);

    Section m_section = Section::None;
    RegisterDescription m_register;
    bool m_registerSeen = false;
    std::vector<std::string> m_registerKeys;
    std::optional<PendingField> m_field;
    std::array<CellDirective, kMaxRegisterBits> m_cells;
    int m_cellLow = 0, m_cellHigh = -1; // the bits the open [Cell] section names
    std::vector<std::string> m_cellKeys;
    std::vector<DescriptionNote> m_notes;
};

} // namespace tessarin
