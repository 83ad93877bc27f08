// The findings of `tspr check`: each one a line the window would pass over
// or a caption that would mislead, reported at the line to fix.

#include <gtest/gtest.h>

#include "ProfileCheck.h"

#include <string>
#include <utility>
#include <vector>

using tessarin::FindingKind;

namespace {

struct CheckCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<std::pair<std::size_t, FindingKind>> findings; // line, kind, in order
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileFindings : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(ProfileFindings, AreReportedAtTheirLine)
{
    const CheckCase& c = GetParam();
    std::vector<wxString> lines;
    for (const char* line : c.lines)
        lines.push_back(wxString::FromUTF8(line));
    const auto findings = tessarin::checkProfileLines(lines);
    std::vector<std::pair<std::size_t, FindingKind>> got;
    for (const auto& f : findings) {
        got.emplace_back(f.lineNumber, f.kind);
        EXPECT_FALSE(f.message.empty());
        EXPECT_EQ(f.message.find('\n'), std::string::npos);
    }
    EXPECT_EQ(got, c.findings);
}

constexpr auto kIgnored = FindingKind::IgnoredLine;

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileFindings,
    ::testing::Values(
        CheckCase{"clean", {"# comment", "", "[Bit0]", "Label=EN", "[Bit1]", "Enabled=false"}, {}},
        CheckCase{"before the first header", {"Label=EN", "Enabled=false", "[Bit0]"}, {{1, kIgnored}, {2, kIgnored}}},
        CheckCase{"headers the loader skips",
                  {"[Bit0]", "[Bit32]", "[Bit-1]", "[Bit5] ", "[bit5]", "[Bit99999999999999999999]"},
                  {{2, kIgnored}, {3, kIgnored}, {4, kIgnored}, {5, kIgnored}, {6, kIgnored}}},
        CheckCase{"unknown keys and stray text",
                  {"[Bit0]", "label=EN", "Caption=X", " # not a comment", "just words"},
                  {{2, kIgnored}, {3, kIgnored}, {4, kIgnored}, {5, kIgnored}}},
        CheckCase{"duplicate captions, at the later one",
                  {"[Bit0]", "Label=EN", "[Bit3]", "Label=TX", "[Bit9]", "Label=EN"},
                  {{6, FindingKind::DuplicateCaption}}},
        // A hidden bit's caption is never seen, so it collides with nothing.
        CheckCase{"hidden duplicate",
                  {"[Bit0]", "Label=EN", "[Bit1]", "Label=EN", "Enabled=false"},
                  {{4, FindingKind::LabelOnHiddenBit}}},
        CheckCase{"caption length counts characters, not bytes",
                  {"[Bit0]", "Label=ABCDEFGHIJ", "[Bit1]", "Label=ABCDEFGHIJK", "[Bit2]",
                   "Label=\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
                  {{4, FindingKind::CaptionTooLong}}},
        CheckCase{"the caption that counts is the last one",
                  {"[Bit0]", "Label=FAR_TOO_LONG_NAME", "Label=OK"}, {}},
        CheckCase{"the demo device's stray label",
                  {"[Bit7]", "Enabled=false", "[Bit40]", "Label=SPARE"},
                  {{3, kIgnored}, {4, FindingKind::LabelOnHiddenBit}}}));

TEST(ProfileFindingText, NamesTheLineAsWritten)
{
    const auto findings = tessarin::checkProfileLines({"[Bit0]", "[Bit40]"});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "header out of range (bits are 0..31): [Bit40]");

    // Shown so a terminal survives it: no control characters, no megabytes.
    const auto stray = tessarin::checkProfileLines({"\x1b[2Jx\ty", wxString('z', 5000)});
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].message, "unrecognised line, ignored: ?[2Jx?y");
    EXPECT_EQ(stray[1].message, "unrecognised line, ignored: " + std::string(80, 'z') + "...");

    // The same for captions, in every finding that quotes one.
    const auto captions = tessarin::checkProfileLines(
        {"[Bit0]", "Label=\x1b[2J\tEN", "[Bit1]", "Label=\x1b[2J\tEN", "Enabled=false", "[Bit2]", "Label=\x1b[2J\tEN"});
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].message, "bit 1 is hidden but labelled \"?[2J?EN\"");
    EXPECT_EQ(captions[1].message, "bit 2 caption \"?[2J?EN\" is also the caption of bit 0");
}

} // namespace
