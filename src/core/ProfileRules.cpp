/*
 * Reads profile lines into a per-bit layout, forgiving whatever it does not understand.
 * readProfileLines loads the text, and interpretProfileLines walks it once, remembering the bit
 * selected by the last valid header and applying the Enabled and Label lines that follow to it.
 * Lines without effect are recorded with their number and a reason instead of stopping the read.
 */
#include "ProfileRules.h"

#include <climits>

#include <wx/convauto.h>
#include <wx/textfile.h>

namespace tessarin {

namespace {

const wxString kCommentPrefix = "#";
const wxString kHeaderPrefix = "[Bit";
const wxString kEnabledPrefix = "Enabled=";
const wxString kLabelPrefix = "Label=";

bool isCWhiteSpace(wxUniChar uc)
{
    const auto c = uc.GetValue();
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi over a wide string, except that a number too large for int saturates
// instead of wrapping: a huge header must not alias a real bit.
long long atoiSaturating(const wxString& text)
{
    auto it = text.begin();
    const auto end = text.end();
    while (it != end && isCWhiteSpace(*it))
        ++it;
    bool negative = false;
    if (it != end && (wxUniChar(*it) == '+' || wxUniChar(*it) == '-')) {
        negative = wxUniChar(*it) == '-';
        ++it;
    }
    // Text without leading digits gives 0, as atoi does, and digits followed by other text count
    // up to that text: "5x" is 5.
    long long value = 0;
    for (; it != end; ++it) {
        const auto c = wxUniChar(*it).GetValue();
        if (c < '0' || c > '9')
            break;
        // Past LLONG_MAX / 20 further digits are dropped; below it, times ten plus nine still
        // fits. The result is then no exact number, only one far too large to be a bit.
        if (value <= LLONG_MAX / 20)
            value = value * 10 + static_cast<long long>(c - '0');
    }
    return negative ? -value : value;
}

} // namespace

std::optional<long long> bitHeaderNumber(const wxString& line)
{
    wxString lineEnd;
    if (!line.StartsWith(kHeaderPrefix, &lineEnd) || !lineEnd.EndsWith("]"))
        return std::nullopt;
    // "[Bit7]" leaves "7". "[Bit]" leaves nothing, which reads as 0 and so selects bit 0.
    lineEnd.RemoveLast();
    return atoiSaturating(lineEnd);
}

ProfileLayout interpretProfileLines(const std::vector<wxString>& lines)
{
    ProfileLayout layout;
    std::optional<int> selected;
    std::size_t lineNumber = 0;

    for (const wxString& line : lines) {
        ++lineNumber;
        auto ignore = [&](IgnoredLine why) { layout.ignored.push_back({lineNumber, why}); };
        wxString value;

        if (line.StartsWith(kCommentPrefix))
            continue;

        if (line.StartsWith(kHeaderPrefix)) {
            // A rejected header leaves selected as it was, so the lines after it still apply to
            // the bit chosen before.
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
            // Any value but "true", in whatever case, hides the bit, "1" and "yes" included. Once
            // set, cleared stays set even if a later Enabled=true shows the bit again.
            const bool shown = value.Lower() == "true";
            bit.shown = shown;
            if (!shown)
                bit.cleared = true;
            continue;
        }

        if (line.StartsWith(kLabelPrefix, &value) && selected) {
            // An empty label is accepted but changes nothing; an earlier caption stays. A later
            // non-empty one replaces it.
            if (!value.empty())
                layout.bits[static_cast<std::size_t>(*selected)].caption = value;
            continue;
        }

        // A line with a known key gets here only while no bit is selected.
        if (line.StartsWith(kEnabledPrefix) || line.StartsWith(kLabelPrefix))
            ignore(IgnoredLine::BeforeFirstHeader);
        else if (!line.empty())
            ignore(IgnoredLine::Unrecognised);
    }
    return layout;
}

std::optional<std::vector<wxString>> readProfileLines(const wxString& path)
{
    wxTextFile file(path);
    if (!file.Open(wxConvAuto()))
        return std::nullopt;

    std::vector<wxString> lines;
    lines.reserve(file.GetLineCount());
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        lines.push_back(line);
    return lines;
}

} // namespace tessarin
