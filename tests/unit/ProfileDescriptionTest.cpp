// The [Register] and [Field NAME] sections of a profile: written by the
// importers' writer and read back as the same description, read from hand-
// written files with a note for every line that cannot be used, and never
// changing what the bit rules make of a file.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "ImportTestSupport.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileWriter.h"

#include <string>
#include <utility>
#include <vector>

using tessarin::DescriptionIssue;
using tessarin::EnumUsage;
using tessarin::FieldAccess;
using tessarin::FieldDescription;
using tessarin::interpretProfileLines;
using testing_support::profileLines;
using tessarin::ProfileLayout;
using tessarin::RegisterDescription;

namespace {


// Only the name, the low bit and the width are set. The other members keep the defaults of
// FieldDescription, so a test that leaves them alone compares those defaults too.
FieldDescription field(std::string name, int lsb, int width)
{
    FieldDescription f;
    f.name = std::move(name);
    f.lsb = lsb;
    f.width = width;
    return f;
}

// Everything a description says, line numbers aside, as one comparable text.
std::string summary(const RegisterDescription& r)
{
    // An absent optional prints as "-", so a missing reset value and a reset value of 0 give
    // different texts. The "!" after the width does the same for a width the profile stated
    // against one that was merely assumed.
    std::string s = "name=" + r.name + "|desc=" + r.description + "|width=" + std::to_string(r.width) +
                    (r.widthGiven ? "!" : "") + "|addr=" + (r.address ? std::to_string(*r.address) : "-") +
                    "|reset=" + (r.resetValue ? std::to_string(*r.resetValue) : "-") +
                    "|mask=" + (r.resetMask ? std::to_string(*r.resetMask) : "-") +
                    "|access=" + std::to_string(static_cast<int>(r.access));
    // Fields are printed in the order of the vector, so comparing two summaries also compares
    // their order. The newline in front of each field lets a caller cut off the register part at
    // the first '\n'.
    for (const auto& f : r.fields) {
        s += "\n" + f.name + "@" + std::to_string(f.lsb) + "+" + std::to_string(f.width) +
             "|access=" + std::to_string(static_cast<int>(f.access)) + "|mwv=" + f.modifiedWriteValues +
             "|ra=" + f.readAction + "|desc=" + f.description;
        // A default entry prints the word in place of its value, so its numeric value takes no
        // part in a comparison. Usage and access print as enumerator numbers, which ties the
        // literal texts further down to the order of those enums.
        for (const auto& e : f.enums)
            s += "\n  " + (e.isDefault ? std::string("default") : std::to_string(e.value)) + " " + e.name + " [" +
                 e.description + "] usage=" + std::to_string(static_cast<int>(e.usage));
    }
    return s;
}

// Sends a full description through the writer and the reader and compares both ends: the
// description through summary(), then the captions and visibility that the bit rules give for the
// same text.
TEST(ProfileDescription, WrittenTextReadsBackAsTheSameDescriptionAndCells)
{
    tessarin::ImportedProfile profile;
    profile.name = "pllcfgr";
    profile.comments = {"PLLCFGR of RCC", "at 0x40023804"};
    RegisterDescription& reg = profile.reg;
    reg.name = "PLLCFGR";
    reg.description = "RCC PLL configuration register";
    // Cut to 32 bits this would come back as 0x40023804, and the comparison would fail.
    reg.address = 0x1'4002'3804ull; // above 32 bits: an address is not a register value
    reg.width = 32;
    reg.widthGiven = true;
    reg.resetValue = 0x24003010;
    // The mask leaves out bits 8 to 15, where the reset value has 0x3000 set. Both must come back
    // unchanged, so neither the writer nor the reader may apply the mask to the value.
    reg.resetMask = 0xFFFF00FF;
    reg.access = FieldAccess::ReadWrite;
    // File order differs from bit order; the writer sorts by the low bit.
    auto src = field("PLLSRC", 22, 1);
    src.description = "Main PLL entry clock source";
    // HSE has no description, which covers an enum line that ends right after the name.
    src.enums = {{0, false, "HSI", "HSI clock selected", EnumUsage::ReadWrite, 0},
                 {1, false, "HSE", "", EnumUsage::ReadWrite, 0}};
    auto pllm = field("PLLM", 0, 6);
    pllm.access = FieldAccess::ReadOnly;
    auto flag = field("OVR", 31, 1);
    flag.access = FieldAccess::ReadWriteOnce;
    flag.modifiedWriteValues = "oneToClear";
    flag.readAction = "modifyExternal";
    // The equals sign inside the description must not split the line a second time. In the next
    // entry the value 0 carries no meaning, because isDefault is set.
    flag.enums = {{1, false, "SET", "overrun = lost data", EnumUsage::Read, 0},
                  {0, true, "OTHER", "", EnumUsage::Write, 0}};
    // The low bits come in the order 22, 0, 31, so text written in vector order would fail against
    // the expected order below.
    reg.fields = {src, pllm, flag};

    const ProfileLayout read = import_test::readBack(profile);
    EXPECT_TRUE(read.ignored.empty());
    // The streamed part runs only when the check fails, and then there is a first note, so front()
    // is not reached on an empty list.
    EXPECT_TRUE(read.descriptionNotes.empty()) << read.descriptionNotes.front().message;
    RegisterDescription expected = reg;
    // Sorted by low bit: 0, 22, 31. Summaries keep vector order, so this line is what pins the
    // writer's sorting.
    expected.fields = {pllm, src, flag};
    EXPECT_EQ(summary(read.description), summary(expected));

    // A field one bit wide gives its bit the bare name, while a wider field adds an index. PLLM
    // starts at bit 0, so here the index equals the bit number.
    auto cells = import_test::expectCells({{22, "PLLSRC"}, {31, "OVR"}});
    for (int bit = 0; bit < 6; ++bit)
        cells[static_cast<std::size_t>(bit)] = "PLLM[" + std::to_string(bit) + "]";
    EXPECT_EQ(import_test::cells(read), cells);
    // Shown outright, so the profile shows its own layout after another one.
    for (const int bit : {0, 5, 22, 31})
        EXPECT_EQ(read.bits[static_cast<std::size_t>(bit)].shown, std::optional<bool>(true)) << bit;
}

// Names and texts that would break the line format are changed on writing, so the description read
// back differs from the one put in. The expected strings below are the changed forms.
TEST(ProfileDescription, TextTheReaderCouldMistakeIsMadeSafe)
{
    tessarin::ImportedProfile profile;
    profile.name = "odd";
    // A raw line break would start a new profile line. Each run of white space becomes one blank
    // and the end is trimmed, which gives "wrapped over lines".
    profile.reg.description = "wrapped\n   over\tlines  ";
    // The blank and the closing bracket both have a role in a [Field NAME] header, so each becomes
    // an underscore. The field covers bits 3 and 4, and the captions still count from 0, so the
    // index is relative to the low bit.
    auto f = field("TWO WORDS]", 3, 2);
    f.description = " lead\r\nand trail ";
    // On an enum line the name ends at the first blank. Written as it stands, "A B" would read
    // back as the name A with a description starting with B.
    f.enums = {{2, false, "A B", "x\ny", EnumUsage::ReadWrite, 0}};
    profile.reg.fields = {f};

    const ProfileLayout read = import_test::readBack(profile);
    EXPECT_TRUE(read.ignored.empty());
    EXPECT_TRUE(read.descriptionNotes.empty());
    EXPECT_EQ(read.description.description, "wrapped over lines");
    // An assertion, not an expectation, since the next line indexes the first field and must not
    // run on an empty list. The enum count below is asserted for the same reason.
    ASSERT_EQ(read.description.fields.size(), 1u);
    const auto& back = read.description.fields[0];
    EXPECT_EQ(back.name, "TWO_WORDS_");
    EXPECT_EQ(back.description, "lead and trail");
    ASSERT_EQ(back.enums.size(), 1u);
    EXPECT_EQ(back.enums[0].name, "A_B");
    EXPECT_EQ(back.enums[0].description, "x y");
    // The bits carry the name the header was written with.
    EXPECT_EQ(import_test::cells(read), import_test::expectCells({{3, "TWO_WORDS_[0]"}, {4, "TWO_WORDS_[1]"}}));
}

// A register without fields or captions still has to state the visibility of its bits: 0 to 15
// shown and the rest hidden, all without captions.
TEST(ProfileDescription, PlainRegisterShowsItsBitsBelowItsWidth)
{
    tessarin::ImportedProfile profile;
    profile.name = "plain";
    profile.reg.name = "DATA";
    profile.reg.width = 16;
    profile.reg.widthGiven = true;
    const ProfileLayout read = import_test::readBack(profile);
    EXPECT_EQ(read.description.width, 16);
    for (int bit = 0; bit < tessarin::kRegisterBits; ++bit) {
        const auto& d = read.bits[static_cast<std::size_t>(bit)];
        EXPECT_FALSE(d.caption) << bit;
        // Comparing with a filled optional makes an unstated bit fail in both halves. Bits from 16
        // up must be hidden outright, not just left unsaid.
        EXPECT_EQ(d.shown, std::optional<bool>(bit < 16)) << bit;
    }

    // Captions without fields, as a header of single bits gives: the
    // uncaptioned bits are reserved, not plain.
    profile.captions[3] = "RDY";
    // The same profile is written again with one caption added and the width still 16, so that
    // caption alone accounts for the different result.
    const auto cells = import_test::cells(import_test::readBack(profile));
    EXPECT_EQ(cells, import_test::expectCells({{3, "RDY"}}));
}

// --- Reading hand-written sections ---------------------------------------

struct NoteCase {
    // Becomes part of the test name once characters other than letters and digits are turned into
    // underscores, so two names may not differ in punctuation alone.
    const char* name;
    // Lines are separated by '\n' and counted from 1, comments and empty lines included.
    std::string text;
    std::vector<std::pair<std::size_t, DescriptionIssue>> notes; // line, issue, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoteCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const NoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class DescriptionNotes : public ::testing::TestWithParam<NoteCase>
{
};

// The whole list of notes is compared, so a surplus note fails just as a missing one does, and an
// empty expected list demands a description read without complaint.
TEST_P(DescriptionNotes, NameEachLineThatCannotBeUsed)
{
    const NoteCase& c = GetParam();
    const ProfileLayout layout = interpretProfileLines(profileLines(c.text));
    std::vector<std::pair<std::size_t, DescriptionIssue>> got;
    for (const auto& n : layout.descriptionNotes) {
        got.emplace_back(n.lineNumber, n.issue);
        EXPECT_FALSE(n.message.empty());
        // Messages must be free of control characters. The cast matters where char is signed: a
        // UTF-8 byte of 0x80 or more would be negative there and fail the lower bound.
        for (const char ch : n.message)
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) << n.message;
    }
    EXPECT_EQ(got, c.notes);
    // What the sections claim is never also an ignored line of the bit rules.
    for (const auto& ignored : layout.ignored)
        for (const auto& n : layout.descriptionNotes)
            EXPECT_NE(ignored.lineNumber, n.lineNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionNotes,
    ::testing::Values(
        NoteCase{"clean, with comments and empty lines inside",
                 "[Register]\n# c\n\nWidth=16\nReset=0x1_0\n[Field A]\nLsb=0\n\nEnum=default OTHER\n[Bit0]", {}},
        NoteCase{"unknown keys and lines without a key",
                 "[Register]\nname=X\nLsb=3\n[Field A]\nLsb=0\nMsb=3\nstray words\nWidth =2",
                 {{2, DescriptionIssue::UnknownKey},
                  {3, DescriptionIssue::UnknownKey},
                  {6, DescriptionIssue::UnknownKey},
                  {7, DescriptionIssue::UnknownKey},
                  {8, DescriptionIssue::UnknownKey}}},
        NoteCase{"values the keys do not take",
                 "[Register]\nWidth=24\nReset=0x1_0000_0000_0000_0000\nAccess=rw\nAddress=0x1G\n"
                 "[Field A]\nLsb=0\nAccess=read-only \nModifiedWriteValues=oneToclear\nReadAction=toggle",
                 {{2, DescriptionIssue::BadValue},
                  {3, DescriptionIssue::BadValue},
                  {4, DescriptionIssue::BadValue},
                  {5, DescriptionIssue::BadValue},
                  {8, DescriptionIssue::BadValue},
                  {9, DescriptionIssue::BadValue},
                  {10, DescriptionIssue::BadValue}}},
        NoteCase{"a field without a usable low bit is left out",
                 "[Field A]\nWidth=2\n[Field B]\nLsb=64\n[Field C]\nLsb=1\nWidth=0\n[Field D]\nLsb=x",
                 {{1, DescriptionIssue::MissingLsb},
                  {4, DescriptionIssue::BadValue},
                  {7, DescriptionIssue::BadValue},
                  {9, DescriptionIssue::BadValue}}},
        NoteCase{"enum lines",
                 "[Field A]\nLsb=0\nWidth=2\nEnum=1\nEnum= X\nEnum=1 \nEnum=x Y\nEnum=18446744073709551616 Z\n"
                 "Enum=2  two blanks\nEnum=3 OK fine words",
                 {{4, DescriptionIssue::BadEnum},
                  {5, DescriptionIssue::BadEnum},
                  {6, DescriptionIssue::BadEnum},
                  {7, DescriptionIssue::BadEnum},
                  {8, DescriptionIssue::BadEnum},
                  {9, DescriptionIssue::BadEnum}}},
        NoteCase{"bad field headers pass their section over",
                 "[Field]\nLsb=0\n[Field  A]\n[FieldA]\n[Field A B]\n[Field A]x\n[Field A]\nLsb=1",
                 {{1, DescriptionIssue::BadHeader},
                  {3, DescriptionIssue::BadHeader},
                  {4, DescriptionIssue::BadHeader},
                  {5, DescriptionIssue::BadHeader},
                  {6, DescriptionIssue::BadHeader}}},
        NoteCase{"repeats",
                 "[Register]\nWidth=8\nWidth=16\n[Register]\n[Field A]\nLsb=0\nLsb=1",
                 {{3, DescriptionIssue::RepeatedKey},
                  {4, DescriptionIssue::RepeatedSection},
                  {7, DescriptionIssue::RepeatedKey}}},
        NoteCase{"bit keys inside a section act on the bit before it",
                 "Label=X\n[Field A]\nLsb=0\nLabel=A\n[Bit2]\n[Register]\nEnabled=false\nLabel=B",
                 {{7, DescriptionIssue::BitKeyInSection}, {8, DescriptionIssue::BitKeyInSection}}}),
    [](const auto& info) {
        std::string name;
        // std::isalnum is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Covers the accepted spellings in one text without a note: binary and hexadecimal numbers,
// underscores between digits, the three enum keys and a field that states nothing but its low bit.
TEST(ProfileDescription, SectionsReadAsWritten)
{
    const ProfileLayout layout = interpretProfileLines(profileLines(
        "[Register]\nName=CR1\nDescription= kept as written \nWidth=16\nReset=0b1010\nResetMask=0xFF\n"
        "Address=0xFFFF_FFFF_0000_0000\nAccess=read-write\n"
        "[Field MODE]\nLsb=4\nWidth=2\nAccess=write-only\nEnumWrite=0 OFF switched off\nEnumRead=3 ON\n"
        "Enum=default RSVD reserved\n[Field EN]\nLsb=0\n[Bit0]"));
    const RegisterDescription& r = layout.description;
    EXPECT_EQ(r.name, "CR1");
    // The reader keeps the blanks at both ends. Trimming and joining white space is the writer's
    // work, so hand-written text comes through verbatim.
    EXPECT_EQ(r.description, " kept as written ");
    EXPECT_EQ(r.width, 16);
    EXPECT_EQ(r.resetValue, 10u);
    EXPECT_EQ(r.resetMask, 0xFFu);
    // The underscores drop out of the number and the upper 32 bits survive.
    EXPECT_EQ(r.address, 0xFFFFFFFF00000000ull);
    EXPECT_EQ(r.line, 1u);
    EXPECT_EQ(r.resetLine, 5u);
    ASSERT_EQ(r.fields.size(), 2u);
    // Everything after the first newline is the field part of the summary. Enum gives usage 0,
    // EnumRead 1 and EnumWrite 2. EN has no Width line and reads as one bit wide, hence "EN@0+1".
    EXPECT_EQ(summary(r).substr(summary(r).find('\n') + 1),
              "MODE@4+2|access=2|mwv=|ra=|desc=\n"
              "  0 OFF [switched off] usage=2\n"
              "  3 ON [] usage=1\n"
              "  default RSVD [reserved] usage=0\n"
              "EN@0+1|access=0|mwv=|ra=|desc=");
    EXPECT_EQ(r.fields[0].line, 9u);
    EXPECT_EQ(r.fields[0].enums[1].line, 14u);
    EXPECT_TRUE(layout.descriptionNotes.empty());
}

// --- The bit rules are blind to the sections ------------------------------

// Lines marked "+" belong to the description; the bit rules must give the
// same cells with or without them.
struct MixedFile {
    const char* name;
    // The mark is stripped before the text is read, and it counts only as the first character of a
    // line.
    std::string text;
};

class MixedFiles : public ::testing::TestWithParam<MixedFile>
{
};

// Builds two files from one marked text: full keeps every line without its mark, reduced drops the
// marked lines altogether. Both go through the same reader and must agree on caption, visibility
// and clearing for every bit.
TEST_P(MixedFiles, GiveTheCellsOfTheFileWithoutTheirSections)
{
    std::string full;
    std::string reduced;
    for (const wxString& marked : profileLines(GetParam().text)) {
        const std::string line = marked.utf8_string();
        const bool described = !line.empty() && line[0] == '+';
        full += (described ? line.substr(1) : line) + "\n";
        if (!described)
            reduced += line + "\n";
    }
    // Dropped lines shift the numbering, so line numbers cannot be compared between the two
    // layouts. That is why only the count of ignored lines is held against the other at the end.
    const ProfileLayout a = interpretProfileLines(profileLines(full));
    const ProfileLayout b = interpretProfileLines(profileLines(reduced));
    for (std::size_t bit = 0; bit < a.bits.size(); ++bit) {
        SCOPED_TRACE(::testing::Message() << "bit " << bit);
        EXPECT_EQ(a.bits[bit].caption, b.bits[bit].caption);
        EXPECT_EQ(a.bits[bit].shown, b.bits[bit].shown);
        EXPECT_EQ(a.bits[bit].cleared, b.bits[bit].cleared);
    }
    // The sections' lines are not taken for stray lines either.
    EXPECT_EQ(a.ignored.size(), b.ignored.size());
}

// In the out-of-range case [Bit40] leaves bit 7 selected, so SPARE becomes the caption of bit 7,
// and Enabled=false hides and clears that bit although [Field Y] stands in between. In the last
// case [Other] carries no mark: it ends the register section, so the Lsb=1 below it is left to the
// bit rules in both files.
INSTANTIATE_TEST_SUITE_P(
    Table, MixedFiles,
    ::testing::Values(
        MixedFile{"sections first", "+[Register]\n+Width=8\n+[Field A]\n+Lsb=0\n[Bit0]\nLabel=A\nEnabled=TRUE"},
        MixedFile{"bit keys inside sections still apply",
                  "[Bit3]\n+[Field A]\n+Lsb=3\nLabel=INSIDE\nEnabled=false\n+[Register]\nEnabled=true"},
        MixedFile{"bit keys inside a section before any header",
                  "+[Register]\nLabel=A\nEnabled=false\n[Bit1]\nLabel=B"},
        MixedFile{"an out-of-range header keeps the selection across sections",
                  "[Bit7]\n+[Field X]\n+Lsb=7\n[Bit40]\nLabel=SPARE\n+[Field Y]\nEnabled=false"},
        MixedFile{"names and texts that look like bit lines",
                  "+[Field Bit5]\n+Lsb=5\n+Description=[Bit6] Label=x Enabled=false\n+Enum=1 Label=y [Bit7]\n"
                  "[Bit5]\nLabel=Bit5\n+[Register]\n+Name=[Bit9]\nLabel=LATER"},
        MixedFile{"broken headers and their sections",
                  "[Bit2]\n+[Field]\n+Lsb=1\nLabel=TWO\n+[FieldA]\n+Lsb=1\nEnabled=false"},
        MixedFile{"comments and unknown sections end nothing they should not",
                  "[Bit1]\n+[Register]\n# Label=NOT\n+Reset=1\n[Other]\nLsb=1\nLabel=ONE\n[Bit2]\nstray"}),
    [](const auto& info) {
        // The case names hold blanks and hyphens, which GoogleTest does not accept in a test name.
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
