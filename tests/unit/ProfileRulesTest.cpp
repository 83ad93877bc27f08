// The line rules of .tspr profiles, and reading profile files in every
// encoding and line-end style a user's editor may have saved them in.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileRules.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/log.h>

using tessarin::BitDirective;
using tessarin::interpretProfileLines;
using testing_support::profileLines;
using tessarin::ProfileLayout;
using tessarin::readProfileLines;

namespace {


// A bit missing from captions or shown is still checked: its directive must then be unset. A case
// therefore describes all 32 cells, and a rule that touches one bit too many fails it.
struct RuleCase {
    // Used unchanged as the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;                      // lines separated by '\n'
    std::map<int, std::string> captions;   // every other bit keeps its default caption
    std::map<int, bool> shown;             // every other bit keeps its visibility
    std::set<int> cleared;                 // every other bit keeps its value
};

// Has to share the namespace of RuleCase for GoogleTest to find it. It keeps failure output to the
// case name.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameterised runs are registered as Cases/ProfileLineRules. The plain tests further down
// that use the same suite name therefore do not clash with this fixture class.
class ProfileLineRules : public ::testing::TestWithParam<RuleCase>
{
};

// Interprets the text once and then holds each bit against the three tables of the case.
// Expectations rather than assertions are used, so one run lists every wrong bit.
TEST_P(ProfileLineRules, LeaveExactlyTheExpectedCells)
{
    const RuleCase& c = GetParam();
    const ProfileLayout layout = interpretProfileLines(profileLines(c.text));
    for (int bit = 0; bit < tessarin::kRegisterBits; ++bit) {
        SCOPED_TRACE(::testing::Message() << "bit " << bit);
        const BitDirective& d = layout.bits[static_cast<std::size_t>(bit)];

        // Where no caption is expected, the failure message reads the caption through the
        // optional. That is sound because the message is built only if a caption is there. In the
        // other branch value_or stands in for a missing caption.
        const auto caption = c.captions.find(bit);
        if (caption == c.captions.end())
            EXPECT_FALSE(d.caption.has_value()) << d.caption->utf8_string();
        else
            EXPECT_EQ(d.caption.value_or("<none>").utf8_string(), caption->second);

        // Visibility has three states: shown, hidden and unstated. Unstated must stay distinct
        // from shown, because it leaves the cell as it was.
        const auto shown = c.shown.find(bit);
        if (shown == c.shown.end())
            EXPECT_FALSE(d.shown.has_value());
        else
            EXPECT_EQ(d.shown, std::optional<bool>(shown->second));

        // Clearing is a plain flag and is compared for each bit, so an unexpected clear fails as
        // well.
        EXPECT_EQ(d.cleared, c.cleared.count(bit) == 1);
    }
}

// In DemoDevice, Enabled=false hides and clears bit 7. [Bit40] is out of range and leaves bit 7
// selected, so SPARE lands there, while bit 0 gets a caption but no stated visibility. In
// HugeNumbersOutOfRange none of the headers moves the selection, so all five labels go to bit 2
// and the last one, E, remains. ReEnabledStaysCleared shows that a later Enabled=true brings back
// the cell but not its value.
const RuleCase kRuleCases[] = {
    {"EmptyProfile", "", {}, {}, {}},
    {"DemoDevice",
     "# Control register of the demo device\n[Bit0]\nLabel=ENABLE\n[Bit1]\nLabel=RESET\n"
     "Enabled=TRUE\n[Bit7]\nEnabled=false\n[Bit40]\nLabel=SPARE",
     {{0, "ENABLE"}, {1, "RESET"}, {7, "SPARE"}}, {{1, true}, {7, false}}, {7}},

    // Header forms.
    {"HighestBit", "[Bit31]\nLabel=TOP", {{31, "TOP"}}, {}, {}},
    {"Bit32KeepsPreviousSelection", "[Bit3]\n[Bit32]\nLabel=A", {{3, "A"}}, {}, {}},
    {"BitMinus1KeepsPreviousSelection", "[Bit4]\n[Bit-1]\nEnabled=false", {}, {{4, false}}, {4}},
    {"OutOfRangeFirstSelectsNothing", "[Bit32]\nLabel=A\n[Bit-1]\nEnabled=false", {}, {}, {}},
    {"NoDigitsIsBit0", "[Bit]\nLabel=Z", {{0, "Z"}}, {}, {}},
    {"LettersAreBit0", "[Bit9]\n[BitX]\nLabel=Z", {{0, "Z"}}, {}, {}},
    {"BlankBeforeNumber", "[Bit 5]\nLabel=A", {{5, "A"}}, {}, {}},
    {"TabAndPlusBeforeNumber", "[Bit\t+6]\nLabel=A", {{6, "A"}}, {}, {}},
    {"LeadingZero", "[Bit05]\nLabel=A", {{5, "A"}}, {}, {}},
    {"TrailingLetters", "[Bit5x]\nLabel=A", {{5, "A"}}, {}, {}},
    {"DoubleClosingBracket", "[Bit5]]\nLabel=A", {{5, "A"}}, {}, {}},
    {"BlankAfterBracketIgnored", "[Bit2]\n[Bit5] \nLabel=A", {{2, "A"}}, {}, {}},
    {"MissingBracketIgnored", "[Bit2]\n[Bit5\nLabel=A", {{2, "A"}}, {}, {}},
    {"LowerCaseHeaderIgnored", "[Bit2]\n[bit5]\nLabel=A", {{2, "A"}}, {}, {}},
    {"BlankBeforeHeaderIgnored", "[Bit2]\n [Bit5]\nLabel=A", {{2, "A"}}, {}, {}},
    // A 32-bit conversion would wrap these onto real bits (0, 5, 1).
    {"HugeNumbersOutOfRange",
     "[Bit2]\n[Bit99999999999]\nLabel=A\n[Bit4294967296]\nLabel=B\n[Bit4294967301]\nLabel=C\n"
     "[Bit-4294967295]\nLabel=D\n[Bit99999999999999999999999999999]\nLabel=E",
     {{2, "E"}}, {}, {}},

    // Enabled= values and keys.
    {"TrueInAnyCase", "[Bit1]\nEnabled=TRUE\n[Bit2]\nEnabled=True\n[Bit3]\nEnabled=tRuE",
     {}, {{1, true}, {2, true}, {3, true}}, {}},
    {"KeyIsCaseSensitive", "[Bit1]\nenabled=false\nENABLED=false\nlabel=x\nLABEL=y", {}, {}, {}},
    {"AnythingButTrueDisables",
     "[Bit1]\nEnabled=1\n[Bit2]\nEnabled= true\n[Bit3]\nEnabled=true \n[Bit4]\nEnabled=\n"
     "[Bit5]\nEnabled=yes\n[Bit6]\nEnabled=false",
     {}, {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}},
     {1, 2, 3, 4, 5, 6}},
    {"ReEnabledStaysCleared", "[Bit8]\nEnabled=false\nEnabled=true", {}, {{8, true}}, {8}},
    {"DisabledAfterEnabled", "[Bit8]\nEnabled=true\nEnabled=false", {}, {{8, false}}, {8}},

    // Label= values, taken verbatim.
    {"EmptyLabelKeepsCaption", "[Bit1]\nLabel=\n[Bit2]\nLabel=KEEP\nLabel=", {{2, "KEEP"}}, {}, {}},
    {"BlanksKept", "[Bit1]\nLabel= lead\n[Bit2]\nLabel=trail \n[Bit3]\nLabel= ", {{1, " lead"}, {2, "trail "}, {3, " "}}, {}, {}},
    {"EqualsAndHashInValue", "[Bit1]\nLabel=a=b #c\n[Bit2]\nLabel==", {{1, "a=b #c"}, {2, "="}}, {}, {}},
    {"NonAsciiCaption", "[Bit1]\nLabel=Gr\xc3\xbc\xc3\x9f \xe2\x86\x92 \xce\xbc", {{1, "Gr\xc3\xbc\xc3\x9f \xe2\x86\x92 \xce\xbc"}}, {}, {}},
    {"LaterLabelWins", "[Bit1]\nLabel=A\nLabel=B\n[Bit2]\n[Bit1]\nLabel=C", {{1, "C"}}, {}, {}},

    // Comments and stray lines.
    {"CommentedHeader", "[Bit1]\n#[Bit2]\nLabel=A\n#Label=B", {{1, "A"}}, {}, {}},
    {"IndentedHashIsJustIgnored", "[Bit1]\n #Label=B\nLabel=A\n # Enabled=false", {{1, "A"}}, {}, {}},
    {"LinesBeforeFirstHeaderIgnored", "Label=A\nEnabled=false\n\ngarbage\n[Bit2]", {}, {}, {}},
    {"UnknownKeysIgnored", "[Bit1]\nName=A\nLabel =B\n Label=C\nEnabled = false", {}, {}, {}},
};

// The names go in without any cleaning, unlike names that contain blanks, so a new case needs a
// plain identifier.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileLineRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A header must start with "[Bit" and end with "]"; otherwise there is no number at all. Inside,
// conversion skips blanks, takes a sign and stops at the first character that is not a digit.
TEST(ProfileLineRules, HeaderNumberFollowsAtoiAndSaturates)
{
    using tessarin::bitHeaderNumber;
    EXPECT_EQ(bitHeaderNumber("[Bit17]"), 17);
    // No digits gives 0, as atoi does, so "[Bit]" selects bit 0 and is not an error.
    EXPECT_EQ(bitHeaderNumber("[Bit]"), 0);
    EXPECT_EQ(bitHeaderNumber("[Bit-1]"), -1);
    // Conversion stops at the blank after the 3, and the rest up to the bracket is ignored.
    EXPECT_EQ(bitHeaderNumber("[Bit 3 4]"), 3);
    // An empty result means "not a header", which callers must keep apart from a header whose
    // number is out of range. A blank after the bracket is enough to lose the header.
    EXPECT_EQ(bitHeaderNumber("[Bit17"), std::nullopt);
    EXPECT_EQ(bitHeaderNumber("[Bit17] "), std::nullopt);
    EXPECT_EQ(bitHeaderNumber("Bit17]"), std::nullopt);
    // This is 2^32, which a 32-bit conversion would turn into 0, a real bit.
    EXPECT_GT(*bitHeaderNumber("[Bit4294967296]"), 31);
    // Four hundred digits overflow 64 bits too, so the number has to stick at a large value
    // instead of wrapping.
    EXPECT_GT(*bitHeaderNumber(wxString("[Bit") + wxString('9', 400) + "]"), 31);
    // The same in the other direction: the result must stay negative.
    EXPECT_LT(*bitHeaderNumber(wxString("[Bit-") + wxString('9', 400) + "]"), 0);
}

// Nine lines go in and five are noted. The comment, the empty line, the valid header and the used
// label leave no trace, yet they count towards the line numbers.
TEST(ProfileLineRules, IgnoredLinesAreNotedWithTheirReason)
{
    using tessarin::IgnoredLine;
    const ProfileLayout layout =
        interpretProfileLines(profileLines("Label=A\n# note\n\n[Bit1\n[Bit40]\n[Bit2]\nfoo=bar\nLabel=ok\nstray text"));
    // Asserted, because the checks below index all five entries.
    ASSERT_EQ(layout.ignored.size(), 5u);
    // Label=A is a known key, but no bit is selected yet, so there is nothing it could apply to.
    EXPECT_EQ(layout.ignored[0].lineNumber, 1u);
    EXPECT_EQ(layout.ignored[0].why, IgnoredLine::BeforeFirstHeader);
    EXPECT_EQ(layout.ignored[1].lineNumber, 4u);
    EXPECT_EQ(layout.ignored[1].why, IgnoredLine::HeaderWithoutBracket);
    EXPECT_EQ(layout.ignored[2].lineNumber, 5u);
    // [Bit40] is well formed but names no bit the rules accept, which is a different reason from
    // the missing bracket above.
    EXPECT_EQ(layout.ignored[2].why, IgnoredLine::HeaderOutOfRange);
    EXPECT_EQ(layout.ignored[3].lineNumber, 7u);
    // foo=bar has the form of a key and value. The last line has no equals sign and is reported as
    // unrecognised instead.
    EXPECT_EQ(layout.ignored[3].why, IgnoredLine::UnknownKey);
    EXPECT_EQ(layout.ignored[4].lineNumber, 9u);
    EXPECT_EQ(layout.ignored[4].why, IgnoredLine::Unrecognised);
}

// --- Reading files -------------------------------------------------------

class ProfileFiles : public ::testing::Test
{
protected:
    // GoogleTest has set the current test before it constructs the fixture, so its name can be
    // used here. Process id and test name together keep parallel runs out of each other's files.
    ProfileFiles()
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("tessarin-rules-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    ~ProfileFiles() override
    {
        // The overload with an error code reports a failed removal through that code. A filesystem
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Writes the bytes as given and returns the path for the reader. An existing file of the same
    // name is replaced, so loops can reuse one name. The stream closes on return, before the
    // caller opens the file.
    wxString write(const std::string& name, const std::string& bytes) const
    {
        const auto path = m_dir / name;
        // Binary mode keeps line ends from being translated, which the tests of line-end styles
        // depend on.
        std::ofstream out(path, std::ios::binary);
        // Written by length, since some inputs contain zero bytes.
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return wxString::FromUTF8(path.string());
    }
    // Names a file without creating it. An empty name gives the test folder itself.
    wxString path(const std::string& name) const { return wxString::FromUTF8((m_dir / name).string()); }

    std::filesystem::path m_dir;
    // Failed reads are expected here; the toolkit's complaint is noise.
    wxLogNull m_quiet;
};

// Encodes text of code points below 0x10000 as UTF-16 or UTF-32, with a BOM.
std::string encodeWide(const std::wstring& text, int unitBytes, bool bigEndian)
{
    std::string out;
    // Emits one code unit, lowest byte first or highest byte first. For 0x00FC in two bytes,
    // big-endian shifts by 8 and then 0 and writes 00 FC, while little-endian writes FC 00.
    auto put = [&](std::uint32_t unit) {
        for (int i = 0; i < unitBytes; ++i) {
            const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
            out.push_back(static_cast<char>((unit >> shift) & 0xff));
        }
    };
    // The mark goes through the same lambda as the text, so its bytes always announce the order
    // that follows: FF FE or FE FF for UTF-16.
    put(0xFEFF);
    for (const wchar_t c : text)
        put(static_cast<std::uint32_t>(c));
    return out;
}

// Two ends in a row give one empty line, and the end after the last line adds none. "\r\n" has to
// count as one end, or an empty line would appear after every line.
TEST_F(ProfileFiles, EveryLineEndStyleSplitsTheSameWay)
{
    const auto expected = profileLines<const char*>({"[Bit1]", "Label=A", "", "Enabled=false"});
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(eol)));
        const std::string text =
            std::string("[Bit1]") + eol + "Label=A" + eol + eol + "Enabled=false" + eol;
        const auto lines = readProfileLines(write("eol.tspr", text));
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines.lines, expected);
    }
    // A file edited on several systems, last line without an end.
    const auto mixed = readProfileLines(write("mixed.tspr", "[Bit1]\r\nLabel=A\rEnabled=false\nLabel=B"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed.lines, profileLines<const char*>({"[Bit1]", "Label=A", "Enabled=false", "Label=B"}));
}

// Runs one text through six encodings. UTF-32 little-endian begins with FF FE 00 00, whose first
// two bytes are also the UTF-16 mark, so the reader has to tell the longer mark from the shorter.
TEST_F(ProfileFiles, EncodingsDecodeToTheSameLines)
{
    const std::wstring text = L"[Bit1]\nLabel=Gr\u00fc\u00df \u2192 \u03bc\n";
    const auto expected = profileLines<const char*>({"[Bit1]", "Label=Gr\xc3\xbc\xc3\x9f \xe2\x86\x92 \xce\xbc"});
    const std::string utf8 = "[Bit1]\nLabel=Gr\xc3\xbc\xc3\x9f \xe2\x86\x92 \xce\xbc\n";
    const std::pair<const char*, std::string> files[] = {
        {"utf8", utf8},
        {"utf8-bom", "\xef\xbb\xbf" + utf8},
        {"utf16le", encodeWide(text, 2, false)},
        {"utf16be", encodeWide(text, 2, true)},
        {"utf32le", encodeWide(text, 4, false)},
        {"utf32be", encodeWide(text, 4, true)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto lines = readProfileLines(write(std::string(name) + ".tspr", bytes));
        ASSERT_TRUE(lines);
        // The BOM must not stick to the first header, or bit 1 would be lost.
        EXPECT_EQ(lines.lines, expected);
        // Mid(6) drops "Label=" and leaves the caption.
        EXPECT_EQ(interpretProfileLines(lines.lines).bits[1].caption, expected[1].Mid(6));
    }
}

// The byte FC cannot occur in UTF-8, so the file falls back to ISO-8859-1, where each byte is its
// own code point: FC becomes U+00FC and DF becomes U+00DF.
TEST_F(ProfileFiles, BytesThatAreNotUtf8ReadAsLatin1)
{
    const auto lines = readProfileLines(write("latin1.tspr", "[Bit3]\nLabel=Gr\xfc\xdf\n"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(interpretProfileLines(lines.lines).bits[3].caption, wxString(L"Gr\u00fc\u00df"));
}

// The broken inputs are built with an explicit length because they contain zero bytes. Without it
// the UTF-16 one would end after its mark and count as an empty profile, which is accepted.
TEST_F(ProfileFiles, MissingOrUndecodableFilesGiveNothing)
{
    EXPECT_FALSE(readProfileLines(path("absent.tspr")));
    // The empty name resolves to the folder of the test, so this covers a directory just as the
    // folder created below does.
    EXPECT_FALSE(readProfileLines(path("")));
    std::filesystem::create_directory(m_dir / "folder.tspr");
    EXPECT_FALSE(readProfileLines(path("folder.tspr")));
    // A UTF-16 byte-order mark promises text that never comes: a lone high
    // surrogate cannot be decoded, so the file exists but cannot be read.
    EXPECT_FALSE(readProfileLines(write("broken16.tspr", std::string("\xff\xfe\x00\xd8\x41\x00", 6))));
    // Likewise a UTF-32 code unit beyond Unicode.
    EXPECT_FALSE(readProfileLines(write("broken32.tspr", std::string("\xff\xfe\x00\x00\x00\x00\x00\x7f", 8))));
    // A UTF-8 byte-order mark in front of ISO-8859-1 text: the mark rules
    // out the fallback, and the toolkit alone would call this an empty file.
    EXPECT_FALSE(readProfileLines(write("bom-latin1.tspr", "\xef\xbb\xbf[Bit1]\nLabel=Gr\xfc\xdf\n")));
    // An empty file, or one that is only a mark, is a profile with no lines.
    for (const std::string& bytes : {std::string(), std::string("\xef\xbb\xbf"), std::string("\xff\xfe")}) {
        const auto empty = readProfileLines(write("empty.tspr", bytes));
        // Success with no lines differs from failure, so the result is tested before its lines.
        // The byte count in the message, 0, 3 or 2, tells which input failed.
        ASSERT_TRUE(empty) << bytes.size();
        EXPECT_TRUE(empty.lines.empty());
    }
}

// A profile over either limit is refused before any line is interpreted,
// and the description says which limit, so a user can tell it from a file
// that merely cannot be read.
TEST_F(ProfileFiles, OverTheSizeOrLineLimitIsRefusedAndNamed)
{
    namespace limits = tessarin::limits;
    const std::string row = "#" + std::string(62, 'x') + "\n"; // 64 bytes
    std::string full;
    while (full.size() < limits::kProfileBytes)
        full += row;
    // Rows of 64 bytes reach the limit exactly only if it is a multiple of 64. Should the limit
    // change to something else, this stops the test before the checks at the boundary lose their
    // meaning.
    ASSERT_EQ(full.size(), limits::kProfileBytes);
    EXPECT_TRUE(readProfileLines(write("full.tspr", full)));

    // The extra byte only adds an empty line, so nothing but the size can be the reason for the
    // refusal.
    const wxString big = write("big.tspr", full + "\n");
    const auto refused = readProfileLines(big);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.overLimit());
    EXPECT_EQ(tessarin::describeProfileFailure(big, refused), big + ": larger than 4 MiB, the most read from a file of this kind");

    const std::string longest(limits::kProfileLineChars, 'L');
    std::string umlauts; // two bytes each: the limit counts characters
    for (std::size_t i = 0; i < limits::kProfileLineChars; ++i)
        umlauts += "\xc3\xbc";
    // Each text sits right at the line limit. The second is twice as many bytes as characters. The
    // third has as many bare CRs as a line may have characters: if they did not end lines, the
    // whole text would count as one overlong line.
    const std::pair<const char*, std::string> fits[] = {
        {"longest line", "[Bit1]\n" + longest + "\n"},
        {"longest in UTF-8", "[Bit1]\n" + umlauts},
        {"short lines ended by CR", "[Bit1]\r" + std::string(limits::kProfileLineChars, '\r') + longest},
    };
    for (const auto& [name, text] : fits) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readProfileLines(write("fits.tspr", text)));
    }

    const wxString overlong = write("overlong.tspr", "[Bit1]\r\nLabel=A\r\n" + longest + "L\r\nLabel=B\r\n");
    const auto cut = readProfileLines(overlong);
    EXPECT_FALSE(cut);
    EXPECT_TRUE(cut.overLimit());
    // Not even the two good lines ahead of the overlong one are handed out, so a refused profile
    // cannot be applied in part.
    EXPECT_TRUE(cut.lines.empty());
    // This limit is reported with the number of the line, whereas the size limit names just the
    // file.
    EXPECT_EQ(tessarin::describeProfileFailure(overlong, cut),
              overlong + ":3: line longer than 65536 characters, the most a profile line may hold");

    // What cannot be read or decoded is no limit's fault.
    EXPECT_FALSE(readProfileLines(path("absent.tspr")).overLimit());
    // Bytes that cannot be decoded after a UTF-8 mark count as a failed read, and overLimit() must
    // stay false so that the user is not told about a size.
    EXPECT_FALSE(readProfileLines(write("bom.tspr", "\xef\xbb\xbf\xfc")).overLimit());
}

} // namespace
