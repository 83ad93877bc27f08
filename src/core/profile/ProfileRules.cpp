#include "profile/ProfileRules.h"

#include "text/LeadingSign.h"

#include <climits>

#include <wx/convauto.h>

namespace tessarin {

namespace {

const wxString kCommentPrefix = "#";
const wxString kHeaderPrefix = "[Bit";
const wxString kEnabledPrefix = "Enabled=";
const wxString kLabelPrefix = "Label=";

// atoi over a wide string, except that a number too large for int saturates
// instead of wrapping: a huge header must not alias a real bit.
long long atoiSaturating(const wxString& text)
{
    const auto [start, negative] = skipBlanksAndSign(text);
    const auto end = text.end();
    long long value = 0;
    for (auto it = start; it != end; ++it) {
        const auto c = wxUniChar(*it).GetValue();
        if (c < '0' || c > '9')
            break;
        if (value <= LLONG_MAX / 20)
            value = value * 10 + static_cast<long long>(c - '0');
    }
    return negative ? -value : value;
}

// The toolkit's conversion gives nothing for text it cannot decode, just as
// for an empty file. Loading that would wipe every caption without a word,
// so tell the two apart: an empty file (or one that is only a byte-order
// mark) decodes.
bool decodesToNothing(const std::string& bytes)
{
    if (bytes.empty())
        return true;
    const wxBOM bom = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
    if (bom == wxBOM_Unknown) // too short to be more than the start of a mark
        return true;
    size_t bomLength = 0;
    if (bom != wxBOM_None)
        wxConvAuto::GetBOMChars(bom, &bomLength);
    return bytes.size() <= bomLength ||
           wxConvAuto().ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED;
}

// UTF-32 is copied into wide characters unchecked; a code unit beyond
// Unicode or a lone surrogate would trip the toolkit's conversion to UTF-8
// as soon as it reached a caption.
bool isValidText(const wxString& line)
{
    for (const wxUniChar c : line) {
        const auto value = c.GetValue();
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

// A misspelt key ("label=", "Caption=") is the likeliest mistake in a
// hand-written profile, so it is told apart from stray text: a key is a
// word of letters, digits and '_' before the first '='.
bool looksLikeKey(const wxString& line)
{
    const auto equals = line.find('=');
    if (equals == wxString::npos || equals == 0)
        return false;
    for (std::size_t i = 0; i < equals; ++i) {
        const auto c = line[i].GetValue();
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word)
            return false;
    }
    return true;
}

} // namespace

std::optional<long long> bitHeaderNumber(const wxString& line)
{
    wxString lineEnd;
    if (!line.StartsWith(kHeaderPrefix, &lineEnd) || !lineEnd.EndsWith("]"))
        return std::nullopt;
    lineEnd.RemoveLast();
    return atoiSaturating(lineEnd);
}

ProfileLayout interpretProfileLines(const std::vector<wxString>& lines)
{
    ProfileLayout layout;
    DescriptionSections sections;
    std::optional<int> selected;
    std::size_t lineNumber = 0;

    for (const wxString& line : lines) {
        ++lineNumber;
        auto ignore = [&](IgnoredLine why) { layout.ignored.push_back({lineNumber, why}); };
        wxString value;

        if (line.StartsWith(kCommentPrefix))
            continue;

        // A section of the description ends at any line that opens with "[".
        if (line.StartsWith("[") && sections.header(line, lineNumber))
            continue;

        if (line.StartsWith(kHeaderPrefix)) {
            const auto number = bitHeaderNumber(line);
            if (!number)
                ignore(IgnoredLine::HeaderWithoutBracket);
            else if (*number >= 0 && *number < kRegisterBits)
                selected = static_cast<int>(*number);
            else
                ignore(IgnoredLine::HeaderOutOfRange);
            continue;
        }

        if (line.StartsWith(kEnabledPrefix, &value) && selected) {
            BitDirective& bit = layout.bits[static_cast<std::size_t>(*selected)];
            const bool shown = value.Lower() == "true";
            bit.shown = shown;
            if (!shown)
                bit.cleared = true;
            if (sections.inSection())
                sections.bitKeyLine(line, lineNumber, *selected);
            continue;
        }

        if (line.StartsWith(kLabelPrefix, &value) && selected) {
            if (!value.empty()) {
                BitDirective& bit = layout.bits[static_cast<std::size_t>(*selected)];
                bit.caption = value;
                bit.captionLine = lineNumber;
            }
            if (sections.inSection())
                sections.bitKeyLine(line, lineNumber, *selected);
            continue;
        }

        if (sections.inSection() && !line.empty() && !line.StartsWith(kEnabledPrefix) &&
            !line.StartsWith(kLabelPrefix)) {
            sections.keyLine(line, lineNumber);
            continue;
        }

        if (line.StartsWith(kEnabledPrefix) || line.StartsWith(kLabelPrefix))
            ignore(IgnoredLine::BeforeFirstHeader);
        else if (looksLikeKey(line))
            ignore(IgnoredLine::UnknownKey);
        else if (!line.empty())
            ignore(IgnoredLine::Unrecognised);
    }
    auto read = std::move(sections).finish();
    layout.description = std::move(read.description);
    for (int bit = kRegisterBits; bit < kMaxRegisterBits; ++bit) {
        const CellDirective& cell = read.cells[static_cast<std::size_t>(bit)];
        BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        directive.caption = cell.caption;
        directive.shown = cell.shown;
        directive.cleared = cell.cleared;
        directive.captionLine = cell.captionLine;
    }
    layout.descriptionNotes = std::move(read.notes);
    return layout;
}

ProfileLines readProfileLines(const wxString& path)
{
    ProfileLines read;
    const FileContents file = readFileBytes(path, limits::kProfileBytes);
    if (!file) {
        read.readFailure = file.failure;
        return read;
    }
    // Decoded whole, then split, as the toolkit's text file does: a fresh
    // automatic conversion per file, and LF, CR LF or CR each end a line.
    const wxString text(file.bytes.data(), wxConvAuto(), file.bytes.size());
    if (text.empty()) {
        read.undecodable = !decodesToNothing(file.bytes);
        return read;
    }

    const wxStringCharType* const chars = text.wx_str();
    const std::size_t length = text.length();
    std::size_t lineStart = 0;
    auto addLine = [&](std::size_t end) {
        if (end - lineStart > limits::kProfileLineChars) {
            read.overlongLine = read.lines.size() + 1;
            return false;
        }
        wxString line(chars + lineStart, end - lineStart);
        if (!isValidText(line)) {
            read.undecodable = true;
            return false;
        }
        read.lines.push_back(std::move(line));
        return true;
    };
    for (std::size_t i = 0; i < length; ++i) {
        const wxStringCharType c = chars[i];
        if (c != '\r' && c != '\n')
            continue;
        if (!addLine(i))
            break;
        if (c == '\r' && i + 1 < length && chars[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (read && lineStart < length)
        addLine(length);
    if (!read)
        read.lines.clear();
    return read;
}

wxString describeProfileFailure(const wxString& path, const ProfileLines& read)
{
    if (read.readFailure != ReadFailure::None)
        return describeReadFailure(path, read.readFailure, limits::kProfileBytes);
    if (read.overlongLine != 0)
        return wxString::Format("%s:%zu: line longer than %zu characters, the most a profile line may hold", path,
                                read.overlongLine, limits::kProfileLineChars);
    if (read.undecodable)
        return path + ": cannot decode: its bytes do not match its byte-order mark";
    return wxString();
}

} // namespace tessarin
