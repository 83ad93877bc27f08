// The findings of `tspr check`: each one a line the window would pass over
// or a caption that would mislead, reported at the line to fix.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileCheck.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using tessarin::FindingKind;

namespace {

// One row of the table: a profile given as its lines, and the findings that checkProfileLines must
// return for it. The name serves only to identify the row when a test reports it.
struct CheckCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<std::pair<std::size_t, FindingKind>> findings; // line, kind, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CheckCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries no state of its own; it only ties the parameter type to the suite name that TEST_P and
// the instantiation below both use.
class ProfileFindings : public ::testing::TestWithParam<CheckCase>
{
};

// Runs once for each row. Kind and line are compared exactly, while the message only has to be
// non-empty and free of line breaks; the exact wording is left to the ProfileFindingText tests, so
// rewording a message does not touch the table.
TEST_P(ProfileFindings, AreReportedAtTheirLine)
{
    const CheckCase& c = GetParam();
    const auto findings = tessarin::checkProfileLines(testing_support::profileLinesOf(c.lines));
    std::vector<std::pair<std::size_t, FindingKind>> got;
    for (const auto& f : findings) {
        got.emplace_back(f.lineNumber, f.kind);
        EXPECT_FALSE(f.message.empty());
        EXPECT_EQ(f.message.find('\n'), std::string::npos);
    }
    EXPECT_EQ(got, c.findings);
}

constexpr auto kIgnored = FindingKind::IgnoredLine;

// Some rows turn on small sums. Captions of 15 characters pass and 16 are too long; the third
// caption there is 15 characters in 30 bytes. With Width=8, field B starts at bit 3, inside A's
// bits 0-3, and C covers bits 6-8, one past the last bit, 7. A two-bit field holds 0 to 3, so
// Enum=4 does not fit; "Enum=2 ON" repeats a name, and EnumRead=3 repeats a value that Enum=3
// already gives for reading. EnumWrite=0 and EnumRead=0 do not clash, being for different
// directions.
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
                  {"[Bit0]", "Label=ABCDEFGHIJKLMNO", "[Bit1]", "Label=ABCDEFGHIJKLMNOP", "[Bit2]",
                   "Label=\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"
                   "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
                  {{4, FindingKind::CaptionTooLong}}},
        // A one-bit field's name is the caption its cell shows; the bit's
        // label then shows nowhere in the window.
        CheckCase{"a one-bit field's name is the caption that counts",
                  {"[Register]", "[Field SECUREFAULTPENDED]", "Lsb=20", "Width=1", "[Bit20]", "Label=SECFLTPEND",
                   "[Bit0]", "Label=A_LABEL_FAR_TOO_LONG", "[Field EN]", "Lsb=0", "Width=1"},
                  {{2, FindingKind::CaptionTooLong}}},
        CheckCase{"a field's name shared with another bit's label",
                  {"[Register]", "[Field EN]", "Lsb=0", "Width=1", "[Bit3]", "Label=EN"},
                  {{6, FindingKind::DuplicateCaption}}},
        CheckCase{"the caption that counts is the last one",
                  {"[Bit0]", "Label=FAR_TOO_LONG_NAME", "Label=OK"}, {}},
        CheckCase{"the demo device's stray label",
                  {"[Bit7]", "Enabled=false", "[Bit40]", "Label=SPARE"},
                  {{3, kIgnored}, {4, FindingKind::LabelOnHiddenBit}}},

        // The register description.
        CheckCase{"a clean description, its lines not taken for stray ones",
                  {"[Register]", "Width=16", "Reset=0xFFFF", "[Field MODE]", "Lsb=0", "Width=2", "Enum=3 ON",
                   "EnumRead=1 A", "EnumWrite=1 B", "Enum=default OTHER", "[Bit0]", "Label=MODE[0]"},
                  {}},
        CheckCase{"a line the description cannot use", {"[Register]", "Widht=16"}, {{2, FindingKind::DescriptionLine}}},
        CheckCase{"fields overlapping, past the width, twice",
                  {"[Register]", "Width=8", "[Field A]", "Lsb=0", "Width=4", "[Field B]", "Lsb=3", "Width=2",
                   "[Field C]", "Lsb=6", "Width=3", "[Field A]", "Lsb=20"},
                  {{6, FindingKind::OverlappingFields},
                   {9, FindingKind::FieldPastWidth},
                   {12, FindingKind::FieldPastWidth},
                   {12, FindingKind::DuplicateField}}},
        CheckCase{"past 32 bits without a Width=", {"[Field TOP]", "Lsb=31", "Width=2"}, {{1, FindingKind::FieldPastWidth}}},
        CheckCase{"enumerations that do not fit or repeat",
                  {"[Field M]", "Lsb=4", "Width=2", "Enum=4 BIG", "Enum=3 ON", "Enum=2 ON", "EnumRead=3 UP",
                   "EnumWrite=0 OFF", "EnumRead=0 IDLE", "Enum=default X", "EnumWrite=default Y"},
                  {{4, FindingKind::EnumDoesNotFit},
                   {6, FindingKind::DuplicateEnum},
                   {7, FindingKind::DuplicateEnum},
                   {11, FindingKind::DuplicateEnum}}},
        CheckCase{"a reset value wider than the register",
                  {"[Register]", "Width=16", "ResetMask=0x1FFFF", "Reset=0x10000"},
                  {{1, FindingKind::ResetTooWide}, {4, FindingKind::ResetTooWide}}},
        CheckCase{"a field over a hidden bit",
                  {"[Field F]", "Lsb=1", "Width=2", "[Bit2]", "Enabled=false"},
                  {{1, FindingKind::HiddenFieldBit}}},
        CheckCase{"64 bits: cells above 31 only where the register has them, captions of every cell checked",
                  {"[Register]", "Width=64", "[Field F]", "Lsb=40", "Width=24", "[Cell 44]",
                   "Caption=A_CAPTION_TOO_LONG", "[Cell 45]", "Caption=F[0]", "[Field G]", "Lsb=64"},
                  {{7, FindingKind::CaptionTooLong}, {9, FindingKind::DuplicateCaption},
                   {11, FindingKind::DescriptionLine}}},
        CheckCase{"a cell section in a 32-bit register",
                  {"[Register]", "Width=32", "[Cell 40]", "Caption=X"},
                  {{3, FindingKind::DescriptionLine}}}));

// Field A covers bits 0-3, and four bits hold at most 15, so the value 16 does not fit. Field B
// starts at bit 2 and is 7 wide, so it covers bits 2-8: past bit 7, over A's bits 2 and 3, and
// over hidden bit 3. Its three findings all belong to its header line.
TEST(ProfileFindingText, DescriptionFindingsNameFieldsAndBits)
{
    const auto findings = tessarin::checkProfileLines(
        {"[Register]", "Width=8", "Reset=0x100", "[Field A]", "Lsb=0", "Width=4", "Enum=16 \x1b[2J", "[Field B]",
         "Lsb=2", "Width=7", "[Bit3]", "Enabled=false"});
    std::vector<std::string> messages;
    for (const auto& f : findings)
        messages.push_back(f.message);
    // The order is part of the check: findings follow the line they belong to, with the reset
    // value first, then field A, its value, and field B. The escape character in the value's name
    // must come out as a question mark.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "reset value 0x00000100 is wider than the register's 8 bits",
                            "hint: field A covers bit 3, which the profile hides",
                            "value 16 of \"?[2J\" does not fit field A (4 bits)",
                            "field B (bits 2-8) runs past the register's 8 bits",
                            "field B (bits 2-8) overlaps field A (bits 0-3)",
                            "hint: field B covers bit 3, which the profile hides",
                        }));
}

// Each repeat is reported once, against the first: thousands of fields or
// values give thousands of findings, not millions.
TEST(ProfileFindingText, RepeatsAreHeldAgainstTheFirstOnly)
{
    constexpr int kCopies = 3000;
    std::vector<wxString> lines;
    for (int i = 0; i < kCopies; ++i) {
        // Even copies are all named F0 and odd ones get a name of their own, so 3000 sections give
        // 1500 repeats of one name and 1500 distinct others, all lying on bits 0-1.
        lines.push_back(wxString::Format("[Field F%d]", i % 2 == 0 ? 0 : i));
        lines.push_back("Lsb=0");
        lines.push_back("Width=2");
        lines.push_back("Enum=1 ONE");
        lines.push_back("Enum=1 ONE");
    }
    std::map<FindingKind, int> counts;
    for (const auto& f : tessarin::checkProfileLines(lines))
        ++counts[f.kind];
    // The first F0 repeats nothing, which leaves 1499 duplicates. Each of the 1500 odd fields
    // overlaps F0 and is reported once, not again for every other odd field; the repeated F0
    // sections add no overlaps. Each section's second enum line repeats its first, giving 3000, so
    // values are not compared across sections.
    EXPECT_EQ(counts[FindingKind::DuplicateField], kCopies / 2 - 1);
    EXPECT_EQ(counts[FindingKind::OverlappingFields], kCopies / 2);
    EXPECT_EQ(counts[FindingKind::DuplicateEnum], kCopies);
}

TEST(ProfileFindingText, NamesTheLineAsWritten)
{
    const auto findings = tessarin::checkProfileLines({"[Bit0]", "[Bit40]"});
    // An ASSERT, because the next line reads element 0 and would run past an empty vector.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].message, "header out of range (bits are 0..31): [Bit40]");

    // Shown so a terminal survives it: no control characters, no megabytes.
    const auto stray = tessarin::checkProfileLines({"\x1b[2Jx\ty", wxString('z', 5000)});
    // Both lines must be reported in full count before they are indexed. Control characters each
    // become one question mark with the text around them kept, and the 5000 characters are cut to
    // 80 plus three dots.
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].message, "unrecognised line, ignored: ?[2Jx?y");
    EXPECT_EQ(stray[1].message, "unrecognised line, ignored: " + std::string(80, 'z') + "...");

    // The same for captions, in every finding that quotes one.
    const auto captions = tessarin::checkProfileLines(
        {"[Bit0]", "Label=\x1b[2J\tEN", "[Bit1]", "Label=\x1b[2J\tEN", "Enabled=false", "[Bit2]", "Label=\x1b[2J\tEN"});
    // All three bits carry the same seven-character caption, short enough to raise no length
    // finding. Bit 1 is hidden, so it gets only the hidden-label finding and takes no part in the
    // duplicate check; bit 2 is therefore held against bit 0.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].message, "bit 1 is hidden but labelled \"?[2J?EN\"");
    EXPECT_EQ(captions[1].message, "bit 2 caption \"?[2J?EN\" is also the caption of bit 0");
}

} // namespace
