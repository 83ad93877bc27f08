#include "profile/ProfileCheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "profile/ProfileRules.h"
#include "text/RegisterValueParser.h"
#include "profile/ProfileView.h"
#include "text/TerminalText.h"

namespace tessarin {

namespace {

// The line as a terminal can show it in one message: control characters
// would garble the output, and a line of megabytes would bury the others.
std::string shownLine(const wxString& line)
{
    return terminalLine(line);
}

std::string ignoredMessage(IgnoredLine why, const wxString& line)
{
    const std::string text = shownLine(line);
    switch (why) {
    case IgnoredLine::BeforeFirstHeader:
        return "before the first [BitN] header, ignored: " + text;
    case IgnoredLine::HeaderWithoutBracket:
        return "header not ending in \"]\", ignored: " + text;
    case IgnoredLine::HeaderOutOfRange:
        return "header out of range (bits are 0..31): " + text;
    case IgnoredLine::UnknownKey:
        return "unknown key (keys are Label= and Enabled=, case-sensitive): " + text;
    case IgnoredLine::Unrecognised:
        break;
    }
    return "unrecognised line, ignored: " + text;
}

std::string bitRange(int lsb, int width)
{
    return width == 1 ? "bit " + std::to_string(lsb)
                      : "bits " + std::to_string(lsb) + "-" + std::to_string(lsb + width - 1);
}

std::string fieldName(const FieldDescription& field)
{
    return "field " + terminalLine(wxString::FromUTF8(field.name));
}

std::string enumText(const EnumeratedValue& e)
{
    return e.isDefault ? std::string("default") : std::to_string(e.value);
}

// Two entries clash only on a side both describe: a read meaning and a
// write meaning of the same value are what SVD's usage is for.
bool sameSide(EnumUsage a, EnumUsage b)
{
    return a == b || a == EnumUsage::ReadWrite || b == EnumUsage::ReadWrite;
}

std::string quotedName(const std::string& name)
{
    return "\"" + terminalLine(wxString::FromUTF8(name)) + "\"";
}

void addIgnoredLines(const ProfileLayout& layout, const std::vector<wxString>& lines, std::vector<Finding>& findings)
{
    for (const IgnoredLineNote& note : layout.ignored)
        findings.push_back({note.lineNumber, FindingKind::IgnoredLine,
                            ignoredMessage(note.why, lines[note.lineNumber - 1])});
}

// Captions on hidden bits, captions a cell cuts short, and one caption on
// two bits, reported at the later bit's caption, the one a reader would
// fix. A caption is what the cell shows: a one-bit field's name where the
// profile describes one, its label elsewhere.
void addCaptionFindings(const ProfileLayout& layout, std::vector<Finding>& findings)
{
    const ProfileView view = viewOf(layout);
    std::map<wxString, std::vector<int>> bitsByCaption;
    const int cells = layout.description.width > kRegisterBits ? kMaxRegisterBits : kRegisterBits;
    for (int bit = 0; bit < cells; ++bit) {
        const BitDirective& d = layout.bits[static_cast<std::size_t>(bit)];
        const BitView& cell = view[static_cast<std::size_t>(bit)];
        const std::string bitName = "bit " + std::to_string(bit);
        // A label is text from the file as much as a stray line is.
        if (d.caption && cell.hidden)
            findings.push_back({d.captionLine, FindingKind::LabelOnHiddenBit,
                                bitName + " is hidden but labelled \"" + shownLine(*d.caption) + "\""});
        if (!cell.labelled || (cell.fromField && cell.hidden))
            continue;
        if (!cell.hidden)
            bitsByCaption[cell.caption].push_back(bit);
        if (cell.caption.length() > kCaptionCharsShown)
            findings.push_back({cell.captionLine, FindingKind::CaptionTooLong,
                                bitName + (cell.fromField ? " caption (the name of its field) \"" : " caption \"") +
                                    shownLine(cell.caption) + "\" is " + std::to_string(cell.caption.length()) +
                                    " characters, a cell shows " + std::to_string(kCaptionCharsShown)});
    }
    for (const auto& [caption, bits] : bitsByCaption) {
        for (std::size_t i = 1; i < bits.size(); ++i) {
            const BitView& cell = view[static_cast<std::size_t>(bits[i])];
            findings.push_back({cell.captionLine, FindingKind::DuplicateCaption,
                                "bit " + std::to_string(bits[i]) + " caption \"" + shownLine(caption) +
                                    "\" is also the caption of bit " + std::to_string(bits[0])});
        }
    }
}

void addResetFindings(const RegisterDescription& reg, std::vector<Finding>& findings)
{
    const std::uint64_t inWidth = bitsOfWidth(reg.width);
    const std::string width = std::to_string(reg.width);
    auto hex = [](std::uint64_t value) { return formatHexBits(value, value >> 32 ? 64 : 32); };
    if (reg.resetValue && (*reg.resetValue & ~inWidth))
        findings.push_back({reg.resetLine, FindingKind::ResetTooWide,
                            "reset value " + hex(*reg.resetValue) + " is wider than the register's " + width +
                                " bits"});
    if (reg.resetMask && (*reg.resetMask & ~inWidth))
        findings.push_back({reg.line, FindingKind::ResetTooWide,
                            "reset mask " + hex(*reg.resetMask) + " is wider than the register's " + width +
                                " bits"});
}

// Where the fields sit against each other and the register. Each field is
// held against the first of its name and the first field on each of its
// bits: a profile of thousands of fields is still checked in one pass.
class FieldPlacement
{
public:
    FieldPlacement(const ProfileLayout& layout, std::vector<Finding>& findings)
        : m_layout(layout), m_findings(findings)
    {
    }

    void check(const FieldDescription& field)
    {
        const std::string name = fieldName(field);
        const std::string bits = bitRange(field.lsb, field.width);
        const int registerWidth = m_layout.description.width;
        if (field.lsb + field.width > registerWidth)
            m_findings.push_back({field.line, FindingKind::FieldPastWidth,
                                  name + " (" + bits + ") runs past the register's " +
                                      std::to_string(registerWidth) + " bits"});
        const auto named = m_byName.emplace(field.name, &field);
        if (!named.second)
            m_findings.push_back({field.line, FindingKind::DuplicateField,
                                  name + " is described twice (first at line " +
                                      std::to_string(named.first->second->line) + ")"});
        checkBits(field, name, bits);
    }

private:
    // Earlier fields on the same bits, and bits the profile hides.
    void checkBits(const FieldDescription& field, const std::string& name, const std::string& bits)
    {
        std::vector<const FieldDescription*> overlapped;
        std::vector<int> hidden;
        for (int bit = field.lsb; bit < field.lsb + field.width && bit < kMaxRegisterBits; ++bit) {
            const FieldDescription*& first = m_firstOnBit[static_cast<std::size_t>(bit)];
            if (!first)
                first = &field;
            else if (first->name != field.name &&
                     std::find(overlapped.begin(), overlapped.end(), first) == overlapped.end())
                overlapped.push_back(first);
            if (m_layout.bits[static_cast<std::size_t>(bit)].shown == std::optional<bool>(false))
                hidden.push_back(bit);
        }
        for (const FieldDescription* earlier : overlapped)
            m_findings.push_back({field.line, FindingKind::OverlappingFields,
                                  name + " (" + bits + ") overlaps " + fieldName(*earlier) + " (" +
                                      bitRange(earlier->lsb, earlier->width) + ")"});
        if (hidden.empty())
            return;
        std::string list;
        for (const int bit : hidden)
            list += (list.empty() ? "" : ", ") + std::to_string(bit);
        m_findings.push_back({field.line, FindingKind::HiddenFieldBit,
                              "hint: " + name + " covers " + (hidden.size() == 1 ? "bit " : "bits ") + list +
                                  ", which the profile hides"});
    }

    const ProfileLayout& m_layout;
    std::vector<Finding>& m_findings;
    std::map<std::string, const FieldDescription*> m_byName;
    std::array<const FieldDescription*, kMaxRegisterBits> m_firstOnBit{};
};

// A value that does not fit its field, and a name that reads as a number:
// both the window and tspr take such a text as the number, so the value can
// never be chosen by that name.
void addEnumValueFindings(const FieldDescription& field, const std::string& name, std::vector<Finding>& findings)
{
    for (const EnumeratedValue& e : field.enums) {
        if (!e.isDefault && field.width < kMaxRegisterBits && (e.value >> std::max(field.width, 0)) != 0)
            findings.push_back({e.line, FindingKind::EnumDoesNotFit,
                                "value " + std::to_string(e.value) + " of " + quotedName(e.name) + " does not fit " +
                                    name + " (" + std::to_string(field.width) +
                                    (field.width == 1 ? " bit" : " bits") + ")"});
        if (e.usage != EnumUsage::Read && parseRegisterValue(e.name, false, kMaxRegisterBits).ok)
            findings.push_back({e.line, FindingKind::NumericEnumName,
                                "value name " + quotedName(e.name) + " of " + name +
                                    " reads as a number, so it can never be chosen by name"});
    }
}

// A name or a value twice in one field, on the same side. Each value is held
// against the first of its name and of its number on each side.
void addDuplicateEnumFindings(const FieldDescription& field, const std::string& name,
                              std::vector<Finding>& findings)
{
    std::map<std::pair<EnumUsage, std::string>, const EnumeratedValue*> byName;
    // "default" is a value of its own, apart from every number.
    using Value = std::pair<bool, std::uint64_t>;
    std::map<std::pair<EnumUsage, Value>, const EnumeratedValue*> byValue;
    for (const EnumeratedValue& e : field.enums) {
        const Value value{e.isDefault, e.isDefault ? 0 : e.value};
        const EnumeratedValue* sameName = nullptr;
        const EnumeratedValue* sameValue = nullptr;
        for (const EnumUsage side : {EnumUsage::ReadWrite, EnumUsage::Read, EnumUsage::Write}) {
            if (!sameSide(e.usage, side))
                continue;
            const auto n = byName.find({side, e.name});
            if (n != byName.end() && (!sameName || n->second->line < sameName->line))
                sameName = n->second;
            const auto v = byValue.find({side, value});
            if (v != byValue.end() && (!sameValue || v->second->line < sameValue->line))
                sameValue = v->second;
        }
        if (sameName)
            findings.push_back({e.line, FindingKind::DuplicateEnum,
                                quotedName(e.name) + " names two values of " + name + " (first at line " +
                                    std::to_string(sameName->line) + ")"});
        else if (sameValue)
            findings.push_back({e.line, FindingKind::DuplicateEnum,
                                "value " + enumText(e) + " of " + name + " is named twice, " + quotedName(e.name) +
                                    " and " + quotedName(sameValue->name)});
        byName.emplace(std::make_pair(e.usage, e.name), &e);
        byValue.emplace(std::make_pair(e.usage, value), &e);
    }
}

void addDescriptionFindings(const ProfileLayout& layout, std::vector<Finding>& findings)
{
    for (const DescriptionNote& note : layout.descriptionNotes)
        findings.push_back({note.lineNumber, FindingKind::DescriptionLine, note.message});
    addResetFindings(layout.description, findings);
    FieldPlacement placement(layout, findings);
    for (const FieldDescription& field : layout.description.fields) {
        placement.check(field);
        const std::string name = fieldName(field);
        addEnumValueFindings(field, name, findings);
        addDuplicateEnumFindings(field, name, findings);
    }
}

} // namespace

std::vector<Finding> checkProfileLines(const std::vector<wxString>& lines)
{
    const ProfileLayout layout = interpretProfileLines(lines);
    std::vector<Finding> findings;
    addIgnoredLines(layout, lines, findings);
    addCaptionFindings(layout, findings);
    addDescriptionFindings(layout, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.lineNumber < b.lineNumber; });
    return findings;
}

} // namespace tessarin
