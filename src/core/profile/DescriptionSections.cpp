/*
 * Turns the lines of a profile's description sections into one register description, settings for
 * the upper bits, and notes on what could not be used. A line starting with "[" goes through
 * header(), which files the field still open and sets m_section; the lines after it reach
 * keyLine() or bitKeyLine(), which branch on that state. A field is gathered in m_field and joins
 * the register only when closeField() finds it complete. Problems become notes and reading goes
 * on. finish() has to come last, since the final field has no later header to close it.
 */
#include "profile/DescriptionSections.h"

#include <algorithm>
#include <utility>

#include "profile/DescriptionWords.h"
#include "text/RegisterValueParser.h"
#include "text/TerminalText.h"

namespace tessarin {

namespace {

const wxString kFieldPrefix = "[Field";
const wxString kCellPrefix = "[Cell";
constexpr int kFirstCell = kMaxRegisterBits / 2; // "[BitN]" names the bits below

std::string shown(const wxString& text)
{
    return terminalLine(text);
}

std::string fieldWhere(const FieldDescription& field)
{
    return "[Field " + terminalLine(wxString::FromUTF8(field.name)) + "]";
}

// The name of "[Field NAME]", or nothing when the header is not exactly that.
std::optional<std::string> fieldHeaderName(const wxString& line)
{
    if (!line.StartsWith(kFieldPrefix + " ") || !line.EndsWith("]"))
        return std::nullopt;
    // The length leaves out the prefix, one blank and the closing bracket: "[Field EN]" has 10
    // characters, so 2 are taken from position 7, giving "EN". "[Field ]" gives an empty name,
    // refused next.
    const wxString name = line.Mid(kFieldPrefix.length() + 1, line.length() - kFieldPrefix.length() - 2);
    if (name.empty())
        return std::nullopt;
    for (const wxUniChar c : name) {
        const auto code = c.GetValue();
        // The closing bracket is already cut off, so one found here sits inside the name, as in
        // "[Field A]B]".
        if (code <= ' ' || code == ']' || code == 0x7F)
            return std::nullopt;
    }
    return name.utf8_string();
}

} // namespace

void DescriptionSections::note(std::size_t lineNumber, DescriptionIssue issue, std::string message)
{
    m_notes.push_back({lineNumber, issue, std::move(message)});
}

bool DescriptionSections::header(const wxString& line, std::size_t lineNumber)
{
    // Any header ends the open field, even a malformed one or one this class does not take, so
    // this runs before the line is looked at. With None set here, a false return leaves no section
    // open.
    closeField();
    m_section = Section::None;
    if (line == "[Register]") {
        // m_registerKeys is kept from one [Register] section to the next, so a key given in both
        // is noted as repeated. The register's own line stays that of the first header.
        if (m_registerSeen)
            note(lineNumber, DescriptionIssue::RepeatedSection,
                 "a second [Register] section; its keys are read over the first one's");
        else
            m_register.line = lineNumber;
        m_registerSeen = true;
        m_section = Section::Register;
        return true;
    }
    if (line.StartsWith(kCellPrefix))
        return cellHeader(line, lineNumber);
    if (!line.StartsWith(kFieldPrefix))
        return false;
    const auto name = fieldHeaderName(line);
    if (!name) {
        note(lineNumber, DescriptionIssue::BadHeader,
             "not a field header \"[Field NAME]\" (one blank, a name without blanks or \"]\"); "
             "its section is passed over: " + shown(line));
        // Broken keeps inSection() true, and keyLine() then drops the lines below without a note
        // for each.
        m_section = Section::Broken;
        return true;
    }
    m_field = PendingField{}; // not emplace(): clang takes the type as not default-constructible here
    m_field->field.name = *name;
    // A missing Lsb= is known only when the section ends, yet it is reported at the header, so the
    // line is kept.
    m_field->field.line = lineNumber;
    m_section = Section::Field;
    return true;
}

bool DescriptionSections::cellHeader(const wxString& line, std::size_t lineNumber)
{
    // "[Cell N]" or "[Cell N-M]", decimal, no blanks but the one after "Cell".
    const wxString inside = line.EndsWith("]") && line.StartsWith(kCellPrefix + " ")
                                ? line.Mid(kCellPrefix.length() + 1, line.length() - kCellPrefix.length() - 2)
                                : wxString();
    // Returns -1 for text it does not take, and the range check below then refuses it: as low it
    // is under 32, as high it is under low. Two characters are enough for 63 and keep the
    // conversion far from overflow.
    auto bitNumber = [](const wxString& digits) -> int {
        if (digits.empty() || digits.length() > 2 || !digits.IsNumber())
            return -1;
        long n = -1;
        digits.ToLong(&n);
        return static_cast<int>(n);
    };
    // BeforeFirst() gives the whole text when there is no dash, so "40" makes low and high both
    // 40. "32-35" gives 32 and 35; "32-" has an empty second part, so high is -1 and the header is
    // refused.
    const int low = bitNumber(inside.BeforeFirst('-'));
    const int high = inside.Find('-') == wxNOT_FOUND ? low : bitNumber(inside.AfterFirst('-'));
    if (low < kFirstCell || high < low || high >= kMaxRegisterBits) {
        note(lineNumber, DescriptionIssue::BadHeader,
             "not a cell header \"[Cell N]\" or \"[Cell N-M]\" for bits 32 to 63 (bits 0 to 31 are "
             "\"[BitN]\"); its section is passed over: " + shown(line));
        m_section = Section::Broken;
        return true;
    }
    m_cellLow = low;
    m_cellHigh = high;
    // Repeats are tracked for one section at a time: two [Cell 40] sections can both give Caption=
    // without a note.
    m_cellKeys.clear();
    m_section = Section::Cell;
    return true;
}

// Writes straight into m_cells for the bits m_cellLow to m_cellHigh, so a cell section needs no
// closing step, and several sections naming the same bit add up.
void DescriptionSections::cellKey(const std::string& key, const wxString& value, std::size_t lineNumber)
{
    const std::string where = m_cellLow == m_cellHigh
                                  ? "[Cell " + std::to_string(m_cellLow) + "]"
                                  : "[Cell " + std::to_string(m_cellLow) + "-" + std::to_string(m_cellHigh) + "]";
    if (key != "Caption" && key != "Shown") {
        note(lineNumber, DescriptionIssue::UnknownKey,
             "unknown key in " + where + " (Caption, Shown): " + terminalLine(wxString::FromUTF8(key)));
        return;
    }
    firstTime(m_cellKeys, key, lineNumber);
    if (key == "Shown") {
        const wxString word = value.Lower();
        if (word != "true" && word != "false") {
            note(lineNumber, DescriptionIssue::BadValue, "Shown=" + terminalLine(value) + ": true or false");
            return;
        }
        for (int bit = m_cellLow; bit <= m_cellHigh; ++bit) {
            CellDirective& cell = m_cells[static_cast<std::size_t>(bit)];
            cell.shown = word == "true";
            // cleared only goes from false to true: Shown=false followed by Shown=true leaves the
            // bit shown and still cleared.
            cell.cleared = cell.cleared || word == "false";
        }
        return;
    }
    if (m_cellLow != m_cellHigh) {
        note(lineNumber, DescriptionIssue::BadValue,
             "Caption= names one bit; " + where + " names several, so it is passed over");
        return;
    }
    // An empty Caption= leaves an earlier caption and its line in place.
    if (!value.empty()) {
        CellDirective& cell = m_cells[static_cast<std::size_t>(m_cellLow)];
        cell.caption = value;
        cell.captionLine = lineNumber;
    }
}

// Does nothing when no field is open, so header() and finish() can call it unconditionally.
void DescriptionSections::closeField()
{
    if (!m_field)
        return;
    PendingField pending = std::move(*m_field);
    m_field.reset();
    // An unusable field goes without a further note, because fieldKey() wrote one at the bad line.
    // Testing this first also keeps a bad Lsb= from being reported again as a missing one.
    if (!pending.usable)
        return;
    if (!pending.lsbGiven) {
        note(pending.field.line, DescriptionIssue::MissingLsb,
             fieldWhere(pending.field) + " has no Lsb=, so it is left out");
        return;
    }
    m_register.fields.push_back(std::move(pending.field));
}

// The callers ignore the result and go on, which is how a later usable value replaces the earlier
// one. They call this before checking the value, so a key whose first value was bad still counts
// as given.
bool DescriptionSections::firstTime(std::vector<std::string>& keys, const std::string& key, std::size_t lineNumber)
{
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
        return true;
    }
    note(lineNumber, DescriptionIssue::RepeatedKey, key + "= given twice in the section; the later one counts");
    return false;
}

void DescriptionSections::keyLine(const wxString& line, std::size_t lineNumber)
{
    // With these two gone, the final else branches below can only mean Section::Field, and
    // header() fills m_field whenever it sets that section, so reading m_field is valid.
    if (m_section == Section::Broken || m_section == Section::None)
        return;
    // The first equals sign splits the line, so "Description=a=b" has the value "a=b". Blanks are
    // not trimmed: "Lsb =3" has the key "Lsb " and ends up as an unknown key.
    const auto equals = line.find('=');
    const std::string where = m_section == Section::Register ? std::string("[Register]")
                              : m_section == Section::Cell   ? std::string("[Cell]")
                                                             : fieldWhere(m_field->field);
    if (equals == wxString::npos || equals == 0) {
        note(lineNumber, DescriptionIssue::UnknownKey, "not a Key=value line in " + where + ": " + shown(line));
        return;
    }
    const std::string key = line.Left(equals).utf8_string();
    const wxString value = line.Mid(equals + 1);
    if (m_section == Section::Cell)
        cellKey(key, value, lineNumber);
    else if (m_section == Section::Register)
        registerKey(key, value, lineNumber);
    else
        fieldKey(key, value, lineNumber);
}

// Only leaves a note; the key's effect on the bit is not applied here.
void DescriptionSections::bitKeyLine(const wxString& line, std::size_t lineNumber, int selected)
{
    const std::string key = line.BeforeFirst('=').utf8_string();
    const std::string where = m_section == Section::Field ? fieldWhere(m_field->field)
                              : m_section == Section::Register ? std::string("[Register]")
                              : m_section == Section::Cell     ? std::string("[Cell]")
                                                               : std::string("a section");
    note(lineNumber, DescriptionIssue::BitKeyInSection,
         key + "= inside " + where + " acts on bit " + std::to_string(selected) + ", the bit selected before it");
}

namespace {

// A number of the profile's own forms, or a note saying why not.
template <typename Note>
std::optional<std::uint64_t> number(const wxString& value, const std::string& key, Note note)
{
    // A failure is noted here exactly once, so callers need only test the result. fieldKey()
    // relies on that note being the newest one.
    const ParsedValue parsed = parseRegisterValue(value.utf8_string(), false, kMaxRegisterBits);
    if (!parsed.ok)
        note(key + "=" + terminalLine(value) + ": " + parsed.error);
    return parsed.ok ? std::optional<std::uint64_t>(parsed.value) : std::nullopt;
}

template <typename Note>
std::optional<FieldAccess> access(const wxString& value, Note note)
{
    const auto kind = accessFromWord(value.utf8_string());
    if (!kind)
        note("Access=" + terminalLine(value) +
             ": not an access word (read-only, write-only, read-write, writeOnce, read-writeOnce)");
    return kind;
}

} // namespace

void DescriptionSections::registerKey(const std::string& key, const wxString& value, std::size_t lineNumber)
{
    auto bad = [&](std::string why) { note(lineNumber, DescriptionIssue::BadValue, std::move(why)); };
    // Unknown keys leave before firstTime() records them, and the last branch of the chain below
    // can then only be Access.
    const bool known = key == "Name" || key == "Description" || key == "Address" || key == "Width" ||
                       key == "Reset" || key == "ResetMask" || key == "Access";
    if (!known) {
        const bool fieldKey = key == "Enum" || key == "EnumRead" || key == "EnumWrite" || key == "Lsb";
        note(lineNumber, DescriptionIssue::UnknownKey,
             fieldKey ? key + "= belongs in a [Field NAME] section, not in [Register]"
                      : "unknown key in [Register] (Name, Description, Address, Width, Reset, ResetMask, Access): " +
                            terminalLine(wxString::FromUTF8(key)));
        return;
    }
    firstTime(m_registerKeys, key, lineNumber);

    if (key == "Name") {
        m_register.name = value.utf8_string();
    } else if (key == "Description") {
        m_register.description = value.utf8_string();
    } else if (key == "Address") {
        const ParsedWideValue parsed = parseWideValue(value.utf8_string());
        if (parsed.ok)
            m_register.address = parsed.value;
        else
            bad("Address=" + terminalLine(value) + ": " + parsed.error);
    } else if (key == "Width") {
        const auto width = number(value, key, bad);
        // A number that parses but is no register width, such as 24, gets its note below; text
        // that does not parse already has one from number(). Both leave the earlier width as it
        // was.
        if (width && (*width == 8 || *width == 16 || *width == 32 || *width == 64)) {
            m_register.width = static_cast<int>(*width);
            m_register.widthGiven = true;
        } else if (width) {
            bad("Width=" + terminalLine(value) + ": a register is 8, 16, 32 or 64 bits wide");
        }
    } else if (key == "Reset") {
        if (const auto reset = number(value, key, bad)) {
            m_register.resetValue = reset;
            m_register.resetLine = lineNumber;
        }
    } else if (key == "ResetMask") {
        if (const auto mask = number(value, key, bad))
            m_register.resetMask = mask;
    } else if (const auto kind = access(value, bad)) {
        m_register.access = *kind;
    }
}

void DescriptionSections::fieldKey(const std::string& key, const wxString& value, std::size_t lineNumber)
{
    PendingField& pending = *m_field;
    FieldDescription& field = pending.field;
    auto bad = [&](std::string why) { note(lineNumber, DescriptionIssue::BadValue, std::move(why)); };

    // A field lists its values one per line, so these keys may repeat and skip firstTime().
    if (key == "Enum" || key == "EnumRead" || key == "EnumWrite") {
        enumLine(key, value, lineNumber);
        return;
    }
    const bool known = key == "Lsb" || key == "Width" || key == "Access" || key == "ModifiedWriteValues" ||
                       key == "ReadAction" || key == "Description";
    if (!known) {
        note(lineNumber, DescriptionIssue::UnknownKey,
             "unknown key in " + fieldWhere(field) +
                 " (Lsb, Width, Access, ModifiedWriteValues, ReadAction, Description, Enum, EnumRead, "
                 "EnumWrite): " + terminalLine(wxString::FromUTF8(key)));
        return;
    }
    firstTime(pending.keys, key, lineNumber);

    if (key == "Lsb" || key == "Width") {
        const bool lsb = key == "Lsb";
        const auto n = number(value, key, bad);
        // Each key is checked by itself. Lsb=60 with Width=8 passes here although it would end at
        // bit 67; how a field sits in its register is left to the profile check.
        const std::uint64_t low = lsb ? 0 : 1;
        const std::uint64_t high = lsb ? kMaxRegisterBits - 1 : kMaxRegisterBits;
        if (n && *n >= low && *n <= high) {
            (lsb ? field.lsb : field.width) = static_cast<int>(*n);
            pending.lsbGiven = pending.lsbGiven || lsb;
            return;
        }
        // With n set, the text was a number out of range and a note is still owed. Otherwise
        // number() has just added one, and the ending goes onto it; a note added in between would
        // receive the ending instead.
        if (n)
            bad(key + "=" + terminalLine(value) + ": " + (lsb ? "the lowest bit is 0..63" : "a field is 1..64 bits wide") +
                "; the field is left out");
        else
            m_notes.back().message += "; the field is left out";
        // Nothing sets this back, so a good Lsb= or Width= further down does not bring the field
        // back.
        pending.usable = false;
    } else if (key == "Access") {
        if (const auto kind = access(value, bad))
            field.access = *kind;
    } else if (key == "ModifiedWriteValues" || key == "ReadAction") {
        const std::string word = value.utf8_string();
        const bool write = key == "ModifiedWriteValues";
        // A wrong word leaves the earlier one in place and the field usable, since its position is
        // still known.
        if (write ? isModifiedWriteValuesWord(word) : isReadActionWord(word))
            (write ? field.modifiedWriteValues : field.readAction) = word;
        else
            bad(key + "=" + terminalLine(value) +
                (write ? ": not one of oneToClear, oneToSet, oneToToggle, zeroToClear, zeroToSet, zeroToToggle, "
                         "clear, set, modify"
                       : ": not one of clear, set, modify, modifyExternal"));
    } else {
        field.description = value.utf8_string();
    }
}

void DescriptionSections::enumLine(const std::string& key, const wxString& value, std::size_t lineNumber)
{
    const std::string text = value.utf8_string();
    auto bad = [&](const std::string& why) {
        note(lineNumber, DescriptionIssue::BadEnum,
             key + "=" + terminalLine(value) + ": " + why + " (\"" + key + "=<value> <NAME>[ <description>]\")");
    };
    // For "3 FAST Full speed" the blanks are at 1 and 6, so the name is the 4 characters from
    // position 2 and the rest is the description. Two blanks after the value make the name empty,
    // and the line is refused.
    const auto nameStart = text.find(' ');
    if (nameStart == std::string::npos || nameStart == 0)
        return bad("no value and name");
    const auto nameEnd = text.find(' ', nameStart + 1);
    EnumeratedValue e;
    e.name = text.substr(nameStart + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - nameStart - 1);
    if (e.name.empty())
        return bad("no name after the value");
    if (nameEnd != std::string::npos)
        e.description = text.substr(nameEnd + 1);
    const std::string number = text.substr(0, nameStart);
    if (number == "default") {
        e.isDefault = true;
    } else {
        const ParsedValue parsed = parseRegisterValue(number, false, kMaxRegisterBits);
        if (!parsed.ok)
            return bad(parsed.error);
        e.value = parsed.value;
    }
    e.usage = key == "EnumRead" ? EnumUsage::Read : key == "EnumWrite" ? EnumUsage::Write : EnumUsage::ReadWrite;
    e.line = lineNumber;
    // Reached only once the whole line is accepted, so a bad one adds nothing and costs the field
    // only that value. Repeated names or values are kept here, in file order.
    m_field->field.enums.push_back(std::move(e));
}

DescriptionSections::Result DescriptionSections::finish() &&
{
    closeField();
    m_section = Section::None;
    // closeField() notes a missing Lsb= at the header's line after the notes of the lines below
    // it, so the list is not yet in line order. The stable sort keeps notes on the same line in
    // the order they arose.
    std::stable_sort(m_notes.begin(), m_notes.end(),
                     [](const DescriptionNote& a, const DescriptionNote& b) { return a.lineNumber < b.lineNumber; });
    return {std::move(m_register), m_cells, std::move(m_notes)};
}

} // namespace tessarin
