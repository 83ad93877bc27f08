/*
 * Turns the lines of a profile into findings for a person to read. The lines are interpreted by
 * interpretProfileLines, the same rules that give the bits their meaning, and the resulting layout
 * is then searched for ignored lines, labels on hidden bits, long captions and repeated captions.
 * Findings are gathered by kind and put in line order only at the end.
 */
#include "ProfileCheck.h"

#include <algorithm>
#include <map>

#include "ProfileRules.h"
#include "ProfileView.h"
#include "TerminalText.h"

namespace tessarin {

namespace {

// The line as a terminal can show it in one message: control characters
// would garble the output, and a line of megabytes would bury the others.
std::string shownLine(const wxString& line)
{
    // The cut comes before the escaping, so terminalSafe gets at most 80 characters however long
    // the line is.
    constexpr std::size_t kShownChars = 80;
    return terminalSafe(line.Left(kShownChars)) + (line.length() > kShownChars ? "..." : "");
}

std::string ignoredMessage(IgnoredLine why, const wxString& line)
{
    const std::string text = shownLine(line);
    // There is no default case; Unrecognised leaves the switch and takes the return below it,
    // which also covers any value without a case of its own.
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

} // namespace

std::vector<Finding> checkProfileLines(const std::vector<wxString>& lines)
{
    const ProfileLayout layout = interpretProfileLines(lines);
    std::vector<Finding> findings;

    // Line numbers in the layout count from 1, the vector from 0.
    for (const IgnoredLineNote& note : layout.ignored)
        findings.push_back({note.lineNumber, FindingKind::IgnoredLine,
                            ignoredMessage(note.why, lines[note.lineNumber - 1])});

    // Filled in rising bit order, so the first entry of each list is its lowest bit number,
    // whatever order the file has.
    std::map<wxString, std::vector<int>> bitsByCaption;
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const BitDirective& d = layout.bits[static_cast<std::size_t>(bit)];
        if (!d.caption)
            continue;
        // A caption is text from the file as much as a stray line is.
        const std::string caption = shownLine(*d.caption);
        const std::string bitName = "bit " + std::to_string(bit);
        // Only an explicit hidden state counts; a label without any Enabled line leaves shown
        // unset and is treated as visible. Hidden bits stay out of bitsByCaption, so they cannot
        // cause a duplicate finding, but their caption length is still checked.
        if (d.shown == std::optional<bool>(false)) {
            findings.push_back({d.captionLine, FindingKind::LabelOnHiddenBit,
                                bitName + " is hidden but labelled \"" + caption + "\""});
        } else {
            bitsByCaption[*d.caption].push_back(bit);
        }
        if (d.caption->length() > kMaxCaptionChars)
            findings.push_back({d.captionLine, FindingKind::CaptionTooLong,
                                bitName + " caption \"" + caption + "\" is " +
                                    std::to_string(d.caption->length()) + " characters, a cell shows " +
                                    std::to_string(kMaxCaptionChars)});
    }

    // Reported at the later label, the one a reader would fix.
    for (const auto& [caption, bits] : bitsByCaption) {
        if (bits.size() < 2)
            continue;
        // Three bits with one caption give two findings, both naming bits[0].
        for (std::size_t i = 1; i < bits.size(); ++i) {
            const BitDirective& d = layout.bits[static_cast<std::size_t>(bits[i])];
            findings.push_back({d.captionLine, FindingKind::DuplicateCaption,
                                "bit " + std::to_string(bits[i]) + " caption \"" + shownLine(caption) +
                                    "\" is also the caption of bit " + std::to_string(bits[0])});
        }
    }

    // Stable, so findings with the same line number keep the order they were gathered in.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.lineNumber < b.lineNumber; });
    return findings;
}

} // namespace tessarin
