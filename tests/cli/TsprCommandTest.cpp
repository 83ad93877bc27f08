// The built tspr as a script or a CI job runs it: arguments, standard input,
// output, messages and exit status, per subcommand; then an import read back
// through decode and encode, and the shipped profiles held to check.

#include <gtest/gtest.h>

#include "JsonReader.h"
#include "ProcessRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The strings and tables further down are built from these two, which works because objects at
// namespace scope in one file are initialised in the order they are defined. The trailing slash
// lets a file name be appended directly.
const std::string kData = std::string(TESSARIN_TEST_DATA) + "/tspr/";
const std::string kDemo = std::string(TESSARIN_PROFILES_DIR) + "/examples/demo-device.tspr";

// Runs the tool once and returns what it printed and its exit status. The timeout is checked here,
// so a hang fails the calling test without a check of its own; being an EXPECT, it still lets the
// caller go on and report the output.
e2e::RunResult tspr(std::vector<std::string> args, std::optional<std::string> input = std::nullopt)
{
    args.insert(args.begin(), TSPR_BINARY);
    e2e::RunOptions options;
    options.input = std::move(input);
    options.env["DISPLAY"] = ""; // no display: the tool must not want one
    options.env["WAYLAND_DISPLAY"] = "";
    const auto result = e2e::runProgram(args, options);
    EXPECT_FALSE(result.timedOut);
    return result;
}

// A scratch folder per test, removed with it.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer that lives until the
        // name is copied into path_.
        std::string pattern = (fs::temp_directory_path() / "tspr-cli-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    // The name may contain a folder, as in "inc/plat.h", but that folder must exist already. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // a tspr process opens the file.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }
    // A file of that size that takes no room on disk.
    std::string sparse(const std::string& name, std::uintmax_t size) const
    {
        // resize_file needs an existing file, so an empty one is made first; growing it then
        // leaves a hole instead of written bytes.
        std::ofstream(path_ / name, std::ios::binary).close();
        fs::resize_file(path_ / name, size);
        return (path_ / name).string();
    }
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever. A
    // tool that looks at the file type too late shows up as a timeout in tspr().
    std::string fifo(const std::string& name) const
    {
        const std::string path = (path_ / name).string();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }

private:
    fs::path path_;
};

// One run of the tool and what it must give. The tables fill it by position, so a new field has to
// go at the end or be added to each row. An input written as {} means that none is given, which is
// not the same as an empty string.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> input;
    int status;
    std::string out;      // exact stdout, unless it starts with '~': then a part of it
    std::string errPart;  // a part of stderr; "" means stderr must be empty
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const CliCase& c, std::ostream* os)
{
    *os << c.name;
}

// Has no state of its own. It ties the parameter type to the one test body below, which the tables
// all share; each table's prefix (Decode, Encode and so on) keeps its cases apart in the test
// names.
class TsprCases : public ::testing::TestWithParam<CliCase>
{
};

TEST_P(TsprCases, PrintAndExitAsDocumented)
{
    const CliCase& c = GetParam();
    const auto r = tspr(c.args, c.input);
    EXPECT_EQ(r.exitStatus, c.status) << r.err;
    // The emptiness check must come first, since c.out[0] is read next. An empty expectation
    // therefore takes the exact branch and demands an empty stdout, whereas "~" followed by text
    // accepts anything around that text.
    if (!c.out.empty() && c.out[0] == '~')
        EXPECT_NE(r.out.find(c.out.substr(1)), std::string::npos) << r.out;
    else
        EXPECT_EQ(r.out, c.out);
    // An empty part would be found in any string, so it is handled apart and made to mean silence.
    // A run that should only succeed thus also fails on an unexpected warning.
    if (c.errPart.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
}

// 261 is 256 + 4 + 1, so bits 8, 2 and 0 are set. The profile labels only bit 0 of these; the
// other two show the default caption "1 << N".
const std::string kValue261 = "value 0x00000105 = 261 = 0b0000_0000_0000_0000_0000_0001_0000_0101\n"
                              "  bit 0   ENABLE\n"
                              "  bit 2   1 << 2\n"
                              "  bit 8   1 << 8\n";
// 131 is 128 + 2 + 1. Bit 7 is the hidden one, and its presence is what turns an otherwise
// successful decode into exit status 1.
const std::string kValue131 = "value 0x00000083 = 131 = 0b0000_0000_0000_0000_0000_0000_1000_0011\n"
                              "  bit 0   ENABLE\n"
                              "  bit 1   RESET\n"
                              "  bit 7   SPARE (hidden by the profile)\n";

INSTANTIATE_TEST_SUITE_P(
    Decode, TsprCases,
    ::testing::Values(
        CliCase{"values as arguments", {"decode", kDemo, "261", "0b1000_0011"}, {}, 1, kValue261 + kValue131, ""},
        CliCase{"values from a pipe", {"decode", kDemo}, "0x105\r\n\n   \n1'000'000\n", 0,
                "~" + kValue261 + "value 0x000F4240 = 1000000", ""},
        CliCase{"zero has no bits", {"decode", kDemo, "0"}, {}, 0,
                "value 0x00000000 = 0 = 0b0000_0000_0000_0000_0000_0000_0000_0000\n", ""},
        CliCase{"json", {"decode", "--json", kDemo, "0x81"}, {}, 1,
                "{\"value\":129,\"hex\":\"0x00000081\",\"binary\":\"0b0000_0000_0000_0000_0000_0000_1000_0001\","
                "\"bits\":[{\"bit\":0,\"caption\":\"ENABLE\",\"hidden\":false},"
                "{\"bit\":7,\"caption\":\"SPARE\",\"hidden\":true}]}\n",
                ""},
        CliCase{"a bad value is named, the rest still decoded", {"decode", kDemo, "0x1G", "261"}, {}, 2, kValue261,
                "value 1: not a hex digit: 'G': 0x1G"},
        CliCase{"a bad line is named by its number", {"decode", kDemo}, "1\n\n99999999999\n", 2,
                "~value 0x00000001", "<stdin>:3: larger than 32 bits"},
        // One byte over the line limit, then a line exactly at it.
        CliCase{"an over-long line is skipped, the rest decoded", {"decode", kDemo},
                "1\n" + std::string(4097, '9') + "\n" + std::string(4095, ' ') + "2\n", 2,
                "value 0x00000001 = 1 = 0b0000_0000_0000_0000_0000_0000_0000_0001\n  bit 0   ENABLE\n"
                "value 0x00000002 = 2 = 0b0000_0000_0000_0000_0000_0000_0000_0010\n  bit 1   RESET\n",
                "<stdin>:2: line longer than 4 KiB"},
        CliCase{"missing profile", {"decode", "/no/such.tspr", "1"}, {}, 2, "", "/no/such.tspr: cannot open or read"},
        CliCase{"a folder is no profile", {"decode", TESSARIN_TEST_DATA, "1"}, {}, 2, "", "cannot open or read"},
        CliCase{"no profile", {"decode"}, {}, 2, "", "tspr decode: no PROFILE given"},
        CliCase{"unknown option", {"decode", "--jsn", kDemo}, {}, 2, "", "unknown option --jsn"},
        CliCase{"help", {"decode", "--help"}, {}, 0, "~usage: tspr decode [--json] [--base dec|hex] PROFILE [VALUE...]", ""}));

// A bare number names a bit, not a value: ENABLE, "1 << 2" and "8" give 1 + 4 + 256 = 261. A
// hidden bit is still encoded and printed, with status 1 and a message; an unknown name gives
// status 2 and no value at all, even when the names before it were good.
INSTANTIATE_TEST_SUITE_P(
    Encode, TsprCases,
    ::testing::Values(
        CliCase{"captions, default captions and numbers", {"encode", kDemo, "ENABLE", "1 << 2", "8"}, {}, 0,
                "value 0x00000105 = 261 = 0b0000_0000_0000_0000_0000_0001_0000_0101\n", ""},
        CliCase{"json", {"encode", "--json", kDemo, "RESET"}, {}, 0,
                "{\"value\":2,\"hex\":\"0x00000002\",\"binary\":\"0b0000_0000_0000_0000_0000_0000_0000_0010\"}\n",
                ""},
        CliCase{"a hidden bit is a finding", {"encode", kDemo, "SPARE"}, {}, 1, "~value 0x00000080",
                "bit 7 (SPARE) is hidden by the profile"},
        CliCase{"an unknown name is named with the nearest one", {"encode", kDemo, "ENABLE", "ENABLED"}, {}, 2, "",
                "unknown bit name \"ENABLED\"; did you mean ENABLE?"},
        CliCase{"a name far from all of a few is told them", {"encode", kDemo, "XYZZY"}, {}, 2, "",
                "unknown bit name \"XYZZY\"; the profile names ENABLE, RESET, SPARE"},
        CliCase{"no name", {"encode", kDemo}, {}, 2, "", "no NAME given"},
        CliCase{"help", {"encode", "-h"}, {}, 0, "~usage: tspr encode", ""}));

// Findings go to stdout and trouble with reading a file goes to stderr. With both in one run the
// status is 2, so the unreadable file outranks the finding, yet the findings of the remaining
// profile are still printed. The demo device's two faults are matched exactly, line numbers
// included, so editing that profile means editing this table.
INSTANTIATE_TEST_SUITE_P(
    Check, TsprCases,
    ::testing::Values(
        CliCase{"the demo device's deliberate faults", {"check", kDemo}, {}, 1,
                kDemo + ":9: header out of range (bits are 0..31): [Bit40]\n" + kDemo +
                    ":10: bit 7 is hidden but labelled \"SPARE\"\n",
                ""},
        CliCase{"clean prints nothing", {"check", std::string(TESSARIN_PROFILES_DIR) + "/library/x86/cr0.tspr"}, {},
                0, "", ""},
        CliCase{"an unreadable profile does not stop the others", {"check", "/no/such.tspr", kDemo}, {}, 2,
                "~:9: header out of range", "/no/such.tspr: cannot open or read"},
        CliCase{"help", {"check", "--help"}, {}, 0, "~usage: tspr check PROFILE...", ""}));

// The unknown command in the second case ends in a look-alike of the Latin letter e; typed plainly
// it would be the real decode command and fail with another message. The import cases name sources
// that need not exist, because the expected complaints concern the arguments. The version case
// joins the build's own version into the expected text, so a release does not break it.
INSTANTIATE_TEST_SUITE_P(
    Usage, TsprCases,
    ::testing::Values(CliCase{"no command", {}, {}, 2, "", "usage: tspr COMMAND"},
                      CliCase{"unknown command", {"decodе"}, {}, 2, "", "unknown command"},
                      CliCase{"a mistyped command is named", {"encdoe"}, {}, 2, "",
                              "unknown command 'encdoe'; did you mean encode?"},
                      CliCase{"version", {"--version"}, {}, 0, "tspr (Tessarin) " TESSARIN_PROJECT_VERSION "\n", ""},
                      CliCase{"version takes nothing", {"--version", "x"}, {}, 2, "", "--version takes no arguments"},
                      CliCase{"help", {"--help"}, {}, 0, "~  import  profiles from a CMSIS-SVD file", ""},
                      CliCase{"import needs one source", {"import", "-o", "/tmp/x"}, {}, 2, "",
                              "give one of --svd FILE or --header FILE"},
                      CliCase{"import needs a folder", {"import", "--svd", "a.svd"}, {}, 2, "", "-o DIR"},
                      CliCase{"an option once", {"import", "--svd", "a", "--svd", "b", "-o", "x"}, {}, 2, "",
                              "--svd given twice"},
                      CliCase{"import help", {"import", "--help"}, {}, 0, "~usage: tspr import", ""}));

TEST(TsprDecode, JsonEscapesCaptions)
{
    TempFolder folder;
    const std::string profile = folder.write("odd.tspr", "[Bit0]\nLabel=a\"b\\c\td\x01\n");
    const auto r = tspr({"decode", "--json", profile, "1"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find("\"caption\":\"a\\\"b\\\\c\\td\\u0001\""), std::string::npos) << r.out;
}

TEST(TsprDecode, TextOutputKeepsControlCharactersOffTheTerminal)
{
    TempFolder folder;
    // The escape character followed by "[2J" tells a terminal to clear its screen. The hex escape
    // in this literal ends at the bracket, which is no hex digit. Only the control character is
    // replaced by "?", so the rest stays readable in the output.
    const std::string profile = folder.write("esc.tspr", "[Bit0]\nLabel=\x1b[2JWIPE\n");
    const auto r = tspr({"decode", profile, "1"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_NE(r.out.find("?[2JWIPE"), std::string::npos) << r.out;

    // A rejected line from standard input is echoed in the error, as text.
    const auto bad = tspr({"decode", profile}, std::string("0x\x1b[2J\n"));
    // Any failing status will do here, since the point is the message: it quotes the bad line,
    // which is a second way for input to reach the terminal.
    EXPECT_NE(bad.exitStatus, 0);
    EXPECT_EQ(bad.err.find('\x1b'), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("?[2J"), std::string::npos) << bad.err;
}

// Nothing that is not a plain file is waited on or read without end, and
// nothing over a limit is read at all: each gives up at once with exit 2.
// Sizes are one byte over the documented limits.
TEST(TsprInputLimits, DevicesFifosAndOversizedFilesAreRefusedAtOnce)
{
    TempFolder folder;
    // Only a path: the folder is not created here, so its absence at the end proves that no
    // refused import had begun to write.
    const std::string out = (folder.path() / "out").string();
    const std::string fifo = folder.fifo("fifo");
    // The three sparse files are each one byte over a limit of 256, 64 and 4 MiB, and being holes
    // they cost neither disk space nor time to write.
    const std::string bigSvd = folder.sparse("big.svd", 256u * 1024 * 1024 + 1);
    const std::string bigHeader = folder.sparse("big.h", 64u * 1024 * 1024 + 1);
    const std::string bigProfile = folder.sparse("big.tspr", 4u * 1024 * 1024 + 1);
    // "Label=" is 6 characters and 65536 - 5 is 65531, so the line has 65537, one more than
    // allowed.
    const std::string longLine = folder.write("long.tspr", "[Bit0]\nLabel=" + std::string(65536 - 5, 'x') + "\n");

    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"import", "--svd", "/dev/zero", "-o", out}, "/dev/zero: cannot open or read: not a regular file"},
        {{"import", "--header", fifo, "-o", out}, fifo + ": cannot open or read: not a regular file"},
        {{"import", "--svd", bigSvd, "-o", out}, bigSvd + ": larger than 256 MiB"},
        {{"import", "--header", bigHeader, "-o", out}, bigHeader + ": larger than 64 MiB"},
        {{"decode", fifo, "1"}, fifo + ": cannot open or read: not a regular file"},
        {{"check", bigProfile}, bigProfile + ": larger than 4 MiB"},
        {{"decode", longLine, "1"}, longLine + ":2: line longer than 65536 characters"},
    };
    for (const auto& [args, why] : cases) {
        // The file in question is the third argument of the import rows, which have five
        // arguments, and the second of the decode and check rows, which have two or three.
        SCOPED_TRACE(args[0] + " " + args[args.size() > 3 ? 2 : 1]);
        const auto r = tspr(args);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
    // Checked once after the loop, which is enough because the import rows share this output
    // folder.
    EXPECT_FALSE(fs::exists(out));
}

TEST(TsprImport, SvdWritesOneProfilePerRegisterAndRefusesToOverwrite)
{
    TempFolder folder;
    const std::string out = (folder.path() / "out").string();
    auto r = tspr({"import", "--svd", kData + "device.svd", "-o", out});
    // An ASSERT, because the steps below edit and delete files this first import must have made.
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "wrote 10 profiles to " + out + "\n");
    EXPECT_TRUE(fs::is_regular_file(fs::path(out) / "UART1" / "CR2.tspr"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(out) / "TIM" / "OUTB.tspr"));

    // A hand edit survives a second import without --force, and nothing
    // else is written either.
    const fs::path edited = fs::path(out) / "UART0" / "CR.tspr";
    std::ofstream(edited, std::ios::binary) << "[Bit0]\nLabel=MINE\n";
    // This missing file is the probe: a second import that wrote profiles until it met the edited
    // one could bring CCR0.tspr back. Its continued absence below shows that the conflict is found
    // before anything is written.
    fs::remove(fs::path(out) / "TIM" / "CCR0.tspr");
    r = tspr({"import", "--svd", kData + "device.svd", "-o", out});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find(edited.string() + " exists already"), std::string::npos) << r.err;
    EXPECT_EQ(e2e::readText(edited.string()), "[Bit0]\nLabel=MINE\n");
    EXPECT_FALSE(fs::exists(fs::path(out) / "TIM" / "CCR0.tspr"));

    // A peripheral's folder gone since is made again beside the ones kept,
    // with no hidden folder left behind.
    fs::remove_all(fs::path(out) / "TIM");
    r = tspr({"import", "--force", "--svd", kData + "device.svd", "-o", out});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // With --force the hand edit is replaced: the label is the imported EN again, not MINE.
    EXPECT_NE(e2e::readText(edited.string()).find("Label=EN\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(fs::path(out) / "TIM" / "OUTB.tspr"));
    // Only the top level is listed, which is where a temporary folder for a peripheral would lie.
    // A leading dot marks such a leftover.
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(TsprImport, HostileNamesStayInsideTheFolderAndTroublesAreNamed)
{
    TempFolder folder;
    // The depth matters. Followed literally from here, "../../escape" would lead to a/escape,
    // which is still inside the scratch folder, so the listing below would catch an escaped file
    // and the test could not litter the machine.
    const fs::path out = folder.path() / "a" / "b" / "out";
    const auto r = tspr({"import", "--svd", kData + "troubles.svd", "-o", out.string()});
    // Status 1 means that the profiles were written but something had to be reported, unlike 2,
    // which the tests expect for input that is refused.
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_NE(r.err.find("troubles.svd:26: field ODD.OVER.B: overlaps field A"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"../../escape\" written as folder _._.._escape"), std::string::npos) << r.err;

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder.path()).string());
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    // Comparing it whole also fails on a file too many, which checks for single names would miss.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a/b/out/ODD/EMPTY.tspr", "a/b/out/ODD/GRP_INNER.tspr",
                                               "a/b/out/ODD/OVER.tspr", "a/b/out/_._.._escape/_abs_CTRL.tspr"}));
}

// Registers of 64 bits, from an SVD and from an arm64 header, written as
// 64-bit profiles that tspr check finds nothing in.
TEST(TsprImport, SixtyFourBitRegistersAreWrittenWhole)
{
    TempFolder folder;
    const std::string data = TESSARIN_TEST_DATA;
    const std::string svdOut = (folder.path() / "svd").string();
    auto r = tspr({"import", "--svd", data + "/svd/wide64.svd", "-o", svdOut});
    EXPECT_EQ(r.exitStatus, 1) << r.err; // with notes
    EXPECT_EQ(r.out, "wrote 9 profiles to " + svdOut + "\n");
    EXPECT_NE(r.err.find("wide64.svd:92: register XDMA.KEY128: 128 bits; a profile holds its low 64"),
              std::string::npos)
        << r.err;
    const std::string count = e2e::readText((fs::path(svdOut) / "XDMA" / "COUNT48.tspr").string());
    // The newline in front pins the match to the start of a line and the one behind it to the end,
    // so neither a longer key nor a longer number can satisfy it.
    EXPECT_NE(count.find("\nWidth=64\n"), std::string::npos) << count;
    // The two hidden ranges leave out bit 47, so this also checks that a single visible bit
    // between them splits the range instead of being swallowed by it.
    EXPECT_NE(count.find("\n[Cell 40-46]\nShown=false\n[Cell 48-63]\nShown=false\n"), std::string::npos) << count;

    const std::string headerOut = (folder.path() / "header").string();
    r = tspr({"import", "--header", data + "/headers/arm64_sysregx.h", "-o", headerOut});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_EQ(r.out, "wrote 2 profiles to " + headerOut + "\n");
    const std::string esr = e2e::readText((fs::path(headerOut) / "ESR_ELx.tspr").string());
    // Starting at bit 32 and 24 bits wide, the field covers bits 32 to 55, wholly in the upper
    // half of the register. A 32-bit path through the header import would lose it.
    EXPECT_NE(esr.find("[Field ISS2]\nLsb=32\nWidth=24\n"), std::string::npos) << esr;
    EXPECT_NE(esr.find("Enum=36 DABT_LOW\n"), std::string::npos) << esr;

    // Both imports wrote below this one folder, so the walk covers the profiles from the SVD and
    // from the header. Each file gets its own run, which lets the trace name the one that fails.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        const auto checked = tspr({"check", entry.path().string()});
        EXPECT_EQ(checked.exitStatus, 0) << checked.out << checked.err;
    }
}

TEST(TsprImport, HeaderGroupsByRegisterAndNamesTheRest)
{
    TempFolder folder;
    // Here the output folder exists already; the import accepts that because no profile it would
    // write is there yet.
    const auto r = tspr({"import", "--header", kData + "regs.h", "-o", folder.path().string()});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "UARTX_CR.tspr"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "UARTX_SR.tspr"));
    // A definition that belongs to no register's bits is reported with its line instead of
    // becoming a profile or vanishing.
    EXPECT_NE(r.err.find("regs.h:6: UARTX_BASE"), std::string::npos) << r.err;
}

// Names in a description reach the terminal as text (no forged lines, no
// C1 control), and --force never writes through a link out of its folder.
TEST(TsprImport, OutputStaysTextAndWritesStayInTheFolder)
{
    TempFolder folder;
    // The character references put a carriage return, a line feed and the code 0x9B into the
    // register's name. Printed raw, the line feed would start a line that looks like a message of
    // the tool, and 0x9B opens a terminal control sequence in one character.
    const std::string svd = folder.write(
        "odd.svd",
        "<device><name>D</name><peripherals><peripheral><name>P</name><baseAddress>0</baseAddress>"
        "<registers><register><name>R&#13;&#10;tspr import: forged&#x9b;2J</name><addressOffset>0</addressOffset>"
        "<size>32</size><fields><field><name>F</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth></field>"
        "</fields></register></registers></peripheral></peripherals></device>\n");
    const fs::path out = folder.path() / "out";
    auto r = tspr({"import", "--svd", svd, "-o", out.string()});
    EXPECT_LE(r.exitStatus, 1) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\ntspr import: forged"), std::string::npos) << r.err;
    // These two bytes are the UTF-8 form of 0x9B, so a filter that looks only at bytes below 0x20
    // would let them through.
    EXPECT_EQ(r.err.find("\xC2\x9B"), std::string::npos) << r.err;

    // A folder of the output replaced by a link to somewhere else.
    const fs::path outside = folder.path() / "outside";
    fs::create_directories(outside);
    // The description has a single peripheral, so the first entry found is its folder, whatever
    // name the import gave it.
    const fs::path peripheral = *fs::directory_iterator(out);
    fs::remove_all(peripheral);
    fs::create_directory_symlink(outside, peripheral);
    r = tspr({"import", "--force", "--svd", svd, "-o", out.string()});
    EXPECT_EQ(r.exitStatus, 2) << r.err;
    EXPECT_NE(r.err.find("leads out of"), std::string::npos) << r.err;
    // The message alone would not prove enough: the folder behind the link must also have received
    // nothing before the run gave up.
    EXPECT_TRUE(fs::is_empty(outside));

    // Inside the folder, --force replaces files whole and leaves no temporary ones.
    fs::remove(peripheral);
    r = tspr({"import", "--svd", svd, "-o", out.string()});
    // The run before this one put the files back; this one has something to replace, which is when
    // temporary files come into play.
    r = tspr({"import", "--force", "--svd", svd, "-o", out.string()});
    EXPECT_LE(r.exitStatus, 1) << r.err;
    for (const auto& entry : fs::recursive_directory_iterator(out))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(TsprImport, BrokenDescriptionsAreBadInput)
{
    TempFolder folder;
    const std::string broken = folder.write("broken.svd", "<device>\n<peripherals>\n</device>\n");
    const std::string out = (folder.path() / "out").string();
    auto r = tspr({"import", "--svd", broken, "-o", out});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find(broken + ": not well-formed XML"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));

    r = tspr({"import", "--header", "/no/such.h", "-o", out});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("/no/such.h: cannot open or read"), std::string::npos) << r.err;

    // A file where a peripheral's folder must go.
    folder.write("blocked", "");
    // The description is a good one, so the failure can only come from the output side, where a
    // plain file stands in the folder's place.
    r = tspr({"import", "--svd", kData + "device.svd", "-o", (folder.path() / "blocked").string()});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// import, decode a value against a produced profile, encode the printed
// names: the same value comes back.
TEST(TsprRoundTrip, ImportDecodeEncodeGivesTheSameValue)
{
    TempFolder folder;
    const std::string out = (folder.path() / "out").string();
    ASSERT_EQ(tspr({"import", "--svd", kData + "device.svd", "-o", out}).exitStatus, 0);
    const std::string profile = out + "/UART0/CR.tspr";

    // The list holds plain literals; declaring value as a string makes one of each, ready for the
    // argument list and the trace.
    for (const std::string value : {"0xA0000219", "0x00000001", "0xF0000318"}) {
        SCOPED_TRACE(value);
        const auto decoded = tspr({"decode", profile, value});
        ASSERT_EQ(decoded.exitStatus, 0) << decoded.err;
        std::vector<std::string> args = {"encode", profile};
        // Group 2 is the field's name and group 3 its decimal value, so "bits 28-31 BAUD = 10
        // (0xA)" becomes the operand "BAUD=10". The hexadecimal form and any meaning behind it are
        // left to the final wildcard.
        const std::regex fieldLine("  bits? \\d+(-\\d+)? +(\\S+) = (\\d+) .*");
        // Takes the rest of the line as the caption, since a caption such as "1 << 2" contains
        // spaces and must be passed on as one argument.
        const std::regex bitLine("  bit \\d+ +(.+)");
        std::istringstream lines(decoded.out);
        std::string line;
        std::getline(lines, line);
        // The first line is the value in its three notations, which encode prints in the same
        // form. getline drops the newline, so it is put back for the exact comparison.
        const std::string valueLine = line + "\n";
        while (std::getline(lines, line)) {
            std::smatch m;
            // The field pattern goes first because it asks for more. A line that it rejects must
            // then be a plain bit, and a line that is neither stops the test instead of being left
            // out of the round trip.
            if (std::regex_match(line, m, fieldLine)) {
                args.push_back(m[2].str() + "=" + m[3].str());
                continue;
            }
            ASSERT_TRUE(std::regex_match(line, m, bitLine)) << line;
            args.push_back(m[1]);
        }
        const auto encoded = tspr(args);
        EXPECT_EQ(encoded.exitStatus, 0) << encoded.err;
        EXPECT_EQ(encoded.out, valueLine);
    }
    // The names are the imported fields and captions, not default ones.
    EXPECT_NE(tspr({"decode", profile, "0xA0000219"}).out.find("bits 28-31 BAUD = 10 (0xA)"), std::string::npos);
}

// --- Profiles with fields -------------------------------------------------

const std::string kFields = kData + "fields.tspr";
// 0x8A25 has bits 15, 11, 9, 5, 2 and 0 set. Bits 4-5 read as binary 10, which is MODE 2, and bits
// 8-11 as 1010, which is DIV 10. A wide field is listed even at zero, but a single bit only when
// it is set.
const std::string kFieldsValue = "value 0x00008A25 = 35365 = 0b0000_0000_0000_0000_1000_1010_0010_0101\n"
                                 "  bit 0   EN\n"
                                 "  bit 2   IRQ\n"
                                 "  bits 4-5  MODE = 2 (0x2) LOOP\n"
                                 "  bits 8-11 DIV = 10 (0xA)\n"
                                 "  bit 15  1 << 15 (hidden by the profile, set as at reset)\n";

// Two things make a finding in the third case: 0x4030 puts 3 into MODE, which has no meaning
// listed for it, and sets hidden bit 14, which is clear at reset. The JSON case shows that set
// bits are listed a second time under "bits" even when a field covers them: bit 4 appears as
// MODE[0].
INSTANTIATE_TEST_SUITE_P(
    DecodeFields, TsprCases,
    ::testing::Values(
        // Bit 15 is hidden but set as at reset: shown as such, no finding.
        CliCase{"fields, meanings and a reset bit", {"decode", kFields, "0x8A25"}, {}, 0, kFieldsValue, ""},
        CliCase{"hex without a prefix", {"decode", "--base", "hex", kFields}, "8a25\n0x8A25\n", 0,
                kFieldsValue + kFieldsValue, ""},
        CliCase{"a value no meaning lists and a hidden bit are findings", {"decode", kFields, "0x4030"}, {}, 1,
                "value 0x00004030 = 16432 = 0b0000_0000_0000_0000_0100_0000_0011_0000\n"
                "  bits 4-5  MODE = 3 (0x3) (none of the listed values)\n"
                "  bits 8-11 DIV = 0 (0x0)\n"
                "  bit 14  1 << 14 (hidden by the profile)\n",
                ""},
        CliCase{"json", {"decode", "--json", kFields, "0x8011"}, {}, 0,
                "{\"value\":32785,\"hex\":\"0x00008011\",\"binary\":\"0b0000_0000_0000_0000_1000_0000_0001_0001\","
                "\"fields\":[{\"name\":\"MODE\",\"lsb\":4,\"width\":2,\"value\":1,\"hex\":\"0x1\","
                "\"enum\":{\"name\":\"ONCE\",\"description\":\"one shot, then stop\"},\"unlisted\":false},"
                "{\"name\":\"DIV\",\"lsb\":8,\"width\":4,\"value\":0,\"hex\":\"0x0\",\"enum\":null,\"unlisted\":false}],"
                "\"bits\":[{\"bit\":0,\"caption\":\"EN\",\"hidden\":false,\"asReset\":false},"
                "{\"bit\":4,\"caption\":\"MODE[0]\",\"hidden\":false,\"asReset\":false},"
                "{\"bit\":15,\"caption\":\"1 << 15\",\"hidden\":true,\"asReset\":true}]}\n",
                ""},
        CliCase{"a base decode does not know", {"decode", "--base", "oct", kFields, "1"}, {}, 2, "",
                "--base takes dec or hex"}));

// The first case adds up to 0xA00 for DIV, 0x20 for MODE and 1 for EN, or 0xA21. The second starts
// from the reset value 0x8001: MODE=3 is overwritten by ONCE, leaving 0x10, and EN=0 clears bit 0,
// which gives 0x8010. Ignoring case is a convenience that must not guess: "irq" fits both IRQ and
// Irq, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    EncodeFields, TsprCases,
    ::testing::Values(
        CliCase{"field values by number and by meaning, any case", {"encode", kFields, "DIV=0xA", "mode=loop", "en"},
                {}, 0, "value 0x00000A21 = 2593 = 0b0000_0000_0000_0000_0000_1010_0010_0001\n", ""},
        CliCase{"from the reset value, later operands win", {"encode", "--from-reset", kFields, "MODE=3", "MODE=ONCE",
                "EN=0"}, {}, 0, "value 0x00008010 = 32784 = 0b0000_0000_0000_0000_1000_0000_0001_0000\n", ""},
        CliCase{"a value that does not fit", {"encode", kFields, "DIV=16"}, {}, 2, "",
                "field DIV (bits 8-11): 16 does not fit; it takes 0..15"},
        CliCase{"an ambiguous name lists the candidates", {"encode", kFields, "irq"}, {}, 2, "",
                "\"irq\" could be bit 2 (IRQ), bit 3 (Irq); give the name exactly"},
        CliCase{"an unknown meaning lists the field's", {"encode", kFields, "MODE=FAST"}, {}, 2, "",
                "nor a value name of MODE (STOP, ONCE, LOOP)"},
        CliCase{"a wide field needs a value", {"encode", kFields, "DIV"}, {}, 2, "", "give DIV=VALUE"},
        CliCase{"a field value over a hidden bit", {"encode", kFields, "14=1"}, {}, 1, "~value 0x00004000",
                "bit 14 (1 << 14) is hidden by the profile"},
        CliCase{"no reset value to start from", {"encode", "--from-reset", kDemo, "ENABLE"}, {}, 2, "",
                "the profile gives no reset value"}));

// Side A of two cases below; kept apart so that both are compared with the same text.
const std::string kA8011 = "A 0x00008011 = 32785 = 0b0000_0000_0000_0000_1000_0000_0001_0001\n";

// The statuses follow the usual diff tools: 0 for equal values, 1 for a difference, 2 for an
// error. From 0x8011 to 0x8121, MODE goes from 1 to 2 and DIV from 0 to 1. The word reset stands
// for 0x8001, so 0x8015 differs from it in bit 2 and in MODE. Equality is judged by value: 0x8011
// and 32785 are the same.
INSTANTIATE_TEST_SUITE_P(
    Diff, TsprCases,
    ::testing::Values(
        // Unchanged fields (EN, bit 15) are left out; meanings on both sides.
        CliCase{"fields that differ, with both meanings", {"diff", kFields, "0x8011", "0x8121"}, {}, 1,
                kA8011 + "B 0x00008121 = 33057 = 0b0000_0000_0000_0000_1000_0001_0010_0001\n"
                         "  bits 4-5  MODE = 1 (0x1) ONCE: one shot, then stop -> 2 (0x2) LOOP\n"
                         "  bits 8-11 DIV = 0 (0x0) -> 1 (0x1)\n",
                ""},
        CliCase{"bits outside fields, hidden ones marked, against reset", {"diff", kFields, "0x8015", "reset"}, {},
                1,
                "A 0x00008015 = 32789 = 0b0000_0000_0000_0000_1000_0000_0001_0101\n"
                "B 0x00008001 = 32769 = 0b0000_0000_0000_0000_1000_0000_0000_0001\n"
                "  bit 2     IRQ = 1 -> 0\n"
                "  bits 4-5  MODE = 1 (0x1) ONCE: one shot, then stop -> 0 (0x0) STOP: stopped\n",
                ""},
        CliCase{"a hidden bit inside no field", {"diff", "--base", "hex", kFields, "0", "4000"}, {}, 1,
                "~  bit 14    1 << 14 (hidden by the profile) = 0 -> 1\n", ""},
        CliCase{"the same value in two forms", {"diff", kFields, "0x8011", "32785"}, {}, 0,
                kA8011 + "B 0x00008011 = 32785 = 0b0000_0000_0000_0000_1000_0000_0001_0001\n", ""},
        CliCase{"one value only", {"diff", kFields, "1"}, {}, 2, "", "diff takes two values"},
        CliCase{"not a value", {"diff", kFields, "1", "0xG"}, {}, 2, "", "tspr diff: B: "},
        CliCase{"no reset value to compare with", {"diff", kDemo, "1", "reset"}, {}, 2, "",
                "the profile gives no reset value"}));

// --- 64-bit profiles ------------------------------------------------------

const std::string kWide = kData + "wide.tspr";
const std::string kEsr = kData + "esr-el1.tspr";
// Starts with the word "value", five characters long, which the diff table cuts off with substr(5)
// to put "A" or "B" in its place. Changing that first word means changing the cut.
const std::string kAllOnes64 = "value 0xFFFFFFFFFFFFFFFF = 18446744073709551615 = "
                               "0b1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111_1111\n";
// ESR_EL1 of an arm64 kernel's "Unable to handle kernel paging request":
// a data abort at the same EL, a write, translation fault at level 1.
const std::string kEsrValue = "value 0x0000000096000045 = 2516582469 = "
                              "0b0000_0000_0000_0000_0000_0000_0000_0000_1001_0110_0000_0000_0000_0000_0100_0101\n";
// In 0x96000045 the low six bits are 5, bit 6 is set, and the top byte 0x96 is binary 10010110:
// its upper six bits give EC 37 and the next one IL. Zero fields are printed too, in as many hex
// digits as their width needs, so 24 bits take six.
const std::string kEsrDecoded = kEsrValue +
                                "  bits 0-5  DFSC = 5 (0x05) TF_L1: Translation fault, level 1\n"
                                "  bit 6   WnR\n"
                                "  bits 11-12 SET = 0 (0x0)\n"
                                "  bits 16-20 SRT = 0 (0x00)\n"
                                "  bits 22-23 SAS = 0 (0x0)\n"
                                "  bit 25  IL\n"
                                "  bits 26-31 EC = 37 (0x25) DABT_CUR: Data Abort without a change in Exception level\n"
                                "  bits 32-55 ISS2 = 0 (0x000000)\n";

// ADDR is 56 bits wide, so all ones read as 2^56 - 1 in 14 hex digits. The refused inputs are
// exactly 2^64 and 2^32, the first values that no longer fit, and the zero after the two oversized
// values must still be decoded. A 16-bit profile takes input of up to 32 bits, so its limit is the
// same as that of a 32-bit one.
INSTANTIATE_TEST_SUITE_P(
    Decode64, TsprCases,
    ::testing::Values(
        // Bit 62 is hidden and set at reset: no finding.
        CliCase{"all ones", {"decode", kWide, "0xFFFF_FFFF_FFFF_FFFF"}, {}, 0,
                kAllOnes64 + "  bit 0   EN\n"
                             "  bits 1-3  LOW = 7 (0x7)\n"
                             "  bits 4-59 ADDR = 72057594037927935 (0xFFFFFFFFFFFFFF)\n"
                             "  bits 60-61 MODE = 3 (0x3) TURBO\n"
                             "  bit 62  1 << 62 (hidden by the profile, set as at reset)\n"
                             "  bit 63  TOP\n",
                ""},
        CliCase{"an ESR from a crash report", {"decode", kEsr, "0x0000000096000045"}, {}, 0, kEsrDecoded, ""},
        CliCase{"a dump's 16 hex digits from a pipe", {"decode", "--base", "hex", kEsr}, "0000000096000045\n", 0,
                kEsrDecoded, ""},
        CliCase{"a small value in 16 digits", {"decode", kWide, "1"}, {}, 0,
                "value 0x0000000000000001 = 1 = "
                "0b0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0001\n"
                "  bit 0   EN\n"
                "  bits 1-3  LOW = 0 (0x0)\n"
                "  bits 4-59 ADDR = 0 (0x00000000000000)\n"
                "  bits 60-61 MODE = 0 (0x0) OFF\n",
                ""},
        CliCase{"past 64 bits is refused, naming the width", {"decode", kWide, "0x1_0000_0000_0000_0000",
                "18446744073709551616", "0"}, {}, 2, "~value 0x0000000000000000",
                "value 2: larger than 64 bits (above 0xFFFFFFFFFFFFFFFF): 18446744073709551616"},
        CliCase{"a 32-bit profile refuses 33 bits as always", {"decode", kDemo, "0x100000000"}, {}, 2, "",
                "tspr decode: value 1: larger than 32 bits (above 0xFFFFFFFF): 0x100000000\n"},
        CliCase{"so does a 16-bit one", {"decode", "--base", "hex", kFields}, "100000000\n", 2, "",
                "tspr decode: <stdin>:1: larger than 32 bits (above 0xFFFFFFFF): 100000000\n"}));

// The reset value has bits 63, 62 and 0 set; LOW, ADDR and MODE fill in the rest to give all ones.
// In the second case ADDR starts at bit 4, so 0x1234567 becomes 0x12345670, while FAST is 2 at bit
// 60 and, with bit 63, makes the leading hex digit A. The refused ADDR value is 2^56, one more
// than the field holds.
INSTANTIATE_TEST_SUITE_P(
    Encode64, TsprCases,
    ::testing::Values(
        CliCase{"all ones from the reset value", {"encode", "--from-reset", kWide, "LOW=7", "ADDR=0xFF_FFFF_FFFF_FFFF",
                "mode=turbo"}, {}, 0, kAllOnes64, ""},
        CliCase{"fields above bit 31 and bit 63 by number", {"encode", kWide, "ADDR=0x1234567", "MODE=FAST", "63"},
                {}, 0,
                "value 0xA000000012345670 = 11529215046373889648 = "
                "0b1010_0000_0000_0000_0000_0000_0000_0000_0001_0010_0011_0100_0101_0110_0111_0000\n",
                ""},
        CliCase{"the ESR back from its decoded names", {"encode", kEsr, "EC=DABT_CUR", "IL", "WnR", "DFSC=TF_L1"}, {},
                0, kEsrValue, ""},
        CliCase{"a 64-bit reset value", {"encode", "--json", "--from-reset", kWide, "EN=0"}, {}, 0,
                "{\"value\":\"13835058055282163712\",\"hex\":\"0xC000000000000000\",\"binary\":\"0b1100_0000_0000_"
                "0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000\"}\n",
                ""},
        CliCase{"a hidden bit above 31", {"encode", kWide, "62"}, {}, 1, "~value 0x4000000000000000",
                "bit 62 (1 << 62) is hidden by the profile"},
        CliCase{"a value past a 56-bit field", {"encode", kWide, "ADDR=0x100000000000000"}, {}, 2, "",
                "field ADDR (bits 4-59): 72057594037927936 does not fit; it takes 0..72057594037927935"},
        CliCase{"no bit 64", {"encode", kWide, "64"}, {}, 2, "", "unknown bit or field name \"64\""},
        CliCase{"no bit 32 in a 32-bit profile", {"encode", kDemo, "32"}, {}, 2, "",
                "unknown bit name \"32\""}));

// The top hex digit of 0x1234567800000001 is 1, so MODE is 1 and bits 62 and 63 are clear; in the
// reset value it is C, so MODE is 0 and both are set. EN is set on both sides and is left out. The
// last two cases check that a width error names the side it is on, A or B.
INSTANTIATE_TEST_SUITE_P(
    Diff64, TsprCases,
    ::testing::Values(
        CliCase{"fields above bit 31 against a 64-bit reset", {"diff", kWide, "0x1234567800000001", "reset"}, {}, 1,
                "A 0x1234567800000001 = 1311768464867721217 = "
                "0b0001_0010_0011_0100_0101_0110_0111_1000_0000_0000_0000_0000_0000_0000_0000_0001\n"
                "B 0xC000000000000001 = 13835058055282163713 = "
                "0b1100_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0000_0001\n"
                "  bits 4-59 ADDR = 9927935016304640 (0x23456780000000) -> 0 (0x00000000000000)\n"
                "  bits 60-61 MODE = 1 (0x1) SLOW -> 0 (0x0) OFF\n"
                "  bit 62    1 << 62 (hidden by the profile) = 0 -> 1\n"
                "  bit 63    TOP = 0 -> 1\n",
                ""},
        CliCase{"the top bits in hex dumps", {"diff", "--base", "hex", kWide, "8000000000000000", "C000000000000000"},
                {}, 1, "~  bit 62    1 << 62 (hidden by the profile) = 0 -> 1\n", ""},
        CliCase{"all ones in two forms", {"diff", kWide, "0xFFFFFFFFFFFFFFFF", "18446744073709551615"}, {}, 0,
                "A" + kAllOnes64.substr(5) + "B" + kAllOnes64.substr(5), ""},
        CliCase{"past 64 bits", {"diff", kWide, "1", "0x10000000000000000"}, {}, 2, "",
                "tspr diff: B: larger than 64 bits (above 0xFFFFFFFFFFFFFFFF)"},
        CliCase{"past 32 bits of a 16-bit profile", {"diff", kFields, "0x100000000", "1"}, {}, 2, "",
                "tspr diff: A: larger than 32 bits (above 0xFFFFFFFF)"}));

// A value past 2^53 - 1 is a string, so that a reader holding JSON numbers
// in doubles still gets every digit; below it a number, as it always was.
TEST(TsprJson, SixtyFourBitValuesReadBackExactly)
{
    const struct {
        std::vector<std::string> args;
        std::uint64_t value;
        // The encode rows have 0 here as a filler, since the loop leaves them before it looks at
        // fields.
        std::uint64_t addr; // the 56-bit field, in decode's output
        bool valueIsNumber;
    } cases[] = {
        {{"decode", "--json", kWide, "0xFFFFFFFFFFFFFFFF"}, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFull, false},
        {{"decode", "--json", kWide, "9007199254740991"}, 9007199254740991ull, 562949953421311ull, true},
        {{"decode", "--json", kWide, "9007199254740993"}, 9007199254740993ull, 562949953421312ull, false},
        {{"decode", "--json", kWide, "0x0FFFFFFFFFFFFFF0"}, 0x0FFFFFFFFFFFFFF0ull, 0xFFFFFFFFFFFFFFull, false},
        {{"encode", "--json", kWide, "ADDR=72057594037927935", "TOP"}, 0x8FFFFFFFFFFFFFF0ull, 0, false},
        {{"encode", "--json", kWide, "ADDR=0x1FFFFFFFFFFFFF"}, 0x1FFFFFFFFFFFFF0ull, 0, false},
        {{"encode", "--json", kWide, "ADDR=0x1FFFFFFFFFFFF"}, 0x1FFFFFFFFFFFF0ull, 0, true},
    };
    // The rows sit on both sides of the limit: 2^53 - 1 is still a number, while 2^53 + 1 is a
    // string. The encoded ADDR values are shifted left by 4, so 0x1FFFFFFFFFFFF gives 2^53 - 16, a
    // number again, and one more hex digit makes it a string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r = tspr(c.args);
        ASSERT_LE(r.exitStatus, 1) << r.err;
        // Exactly one newline means one JSON text on one line, which a script can read line by
        // line.
        ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        jsonreader::Value object;
        try {
            // Parsing throws on malformed output; caught here, the failure can show that output
            // beside the reason.
            object = jsonreader::parse(r.out);
        } catch (const std::exception& e) {
            FAIL() << e.what() << ": " << r.out;
        }
        // An empty result compares unequal to the number, so a value the reader cannot take also
        // fails here.
        EXPECT_EQ(jsonreader::readAsDoubleReader(object["value"]), c.value) << r.out;
        EXPECT_EQ(object["value"].kind == jsonreader::Value::Kind::Number, c.valueIsNumber) << r.out;
        // The hex form is a string in either case, which makes it an independent check on the same
        // digits.
        EXPECT_EQ(std::stoull(object["hex"].text, nullptr, 16), c.value);
        if (c.args[0] != "decode")
            continue;
        // Without this flag a missing ADDR field would pass unnoticed, since the loop would simply
        // compare nothing.
        bool sawAddr = false;
        for (const jsonreader::Value& field : object["fields"].items) {
            if (field["name"].text != "ADDR")
                continue;
            sawAddr = true;
            EXPECT_EQ(jsonreader::readAsDoubleReader(field["value"]), c.addr) << r.out;
            EXPECT_EQ(std::stoull(field["hex"].text, nullptr, 16), c.addr);
        }
        EXPECT_TRUE(sawAddr) << r.out;
        // Bits above 31 are listed like the others.
        const auto& bits = object["bits"].items;
        // The list has one entry for each set bit, so its length must equal the count of ones in
        // the value.
        EXPECT_EQ(bits.size(), static_cast<std::size_t>(__builtin_popcountll(c.value)));
        if (c.value >> 63) {
            // Stops the row before back() is called on an empty list, which would be undefined.
            ASSERT_FALSE(bits.empty());
            // TOP is the label of bit 63, so finding it last also shows that the bits are listed
            // in ascending order.
            EXPECT_EQ(bits.back()["caption"].text, "TOP");
        }
    }
}

// A log of an arm64 oops: each number is annotated by the 64-bit ESR profile,
// those past 32 bits included; a number past 64 bits stays as it is.
TEST(TsprDecode, ScanAnnotatesNumbersPastThirtyTwoBitsOnA64BitProfile)
{
    // 4294967296 is 2^32, which is bit 32 and so ISS2=1. The last two numbers need more than 64
    // bits: the hex one has 17 digits, and the decimal one is 2^64. The decimal fractions in the
    // time stamps must also come through without a note.
    const std::string log = "[  123.456789] Mem abort info:\n"
                            "[  123.456790]   ESR = 0x0000000096000045\n"
                            "[  123.456791]   wide 0x8000000000000000 4294967296 0x1FFFFFFFFFFFFFFFF "
                            "18446744073709551616\n";
    const auto r = tspr({"decode", "--scan", kEsr}, log);
    // The hidden bit 63 in the log does not raise the status: with --scan it is part of the note,
    // whereas a plain decode would count it as a finding.
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "[  123.456789] Mem abort info:\n"
                     "[  123.456790]   ESR = 0x0000000096000045 [DFSC=5 TF_L1, WnR, IL, EC=37 DABT_CUR]\n"
                     "[  123.456791]   wide 0x8000000000000000 [DFSC=0 ASF_L0, EC=0 UNKNOWN, 1 << 63 (hidden)] "
                     "4294967296 [DFSC=0 ASF_L0, EC=0 UNKNOWN, ISS2=1] 0x1FFFFFFFFFFFFFFFF 18446744073709551616\n");
    EXPECT_EQ(r.err, "");
}

// A field a 32-bit profile puts past bit 31 (check reports it) never makes
// encode print a value wider than the profile's.
TEST(TsprEncode, NeverMakesAValueWiderThanTheProfile)
{
    TempFolder folder;
    // Without a Width= line the values have 32 bits. HI lies wholly above them and A straddles the
    // edge, from bit 28 to bit 35.
    const std::string profile = folder.write("past.tspr", "[Register]\n"
                                                          "[Field HI]\nLsb=40\nWidth=4\n"
                                                          "[Field A]\nLsb=28\nWidth=8\n");
    // What counts is the bits an operand sets, not how far its field reaches. A=0x10 sets the
    // field's fifth bit, which is bit 32, and is refused; A=15 stays within bits 28 to 31 and is
    // encoded.
    const struct {
        std::string operand;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"HI=3", 2, "", "field HI (bits 40-43) sets bits 40, 41, past the 32 bits of the profile's values\n"},
        {"A=0x10", 2, "", "field A (bits 28-35) sets bit 32, past the 32 bits of the profile's values\n"},
        {"A=15", 0, "value 0xF0000000 = 4026531840 = 0b1111_0000_0000_0000_0000_0000_0000_0000\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand);
        const auto r = tspr({"encode", profile, c.operand});
        EXPECT_EQ(r.exitStatus, c.status);
        EXPECT_EQ(r.out, c.out);
        // The whole message is compared, with the program name and profile path put in front, so a
        // second complaint would fail the test as well.
        EXPECT_EQ(r.err, c.err.empty() ? "" : "tspr encode: " + profile + ": " + c.err);
    }
}

// check holds a 64-bit profile to the same rules, at 64 bits.
TEST(TsprCheck64, FindsFieldsPastBit63AndCellHeadersOutOfRange)
{
    // Two sound 64-bit profiles come first, so that the findings below cannot come from rules that
    // object to 64 bits as such.
    auto r = tspr({"check", kWide, kEsr});
    EXPECT_EQ(r.exitStatus, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    TempFolder folder;
    const std::string profile = folder.write("bad64.tspr", "[Register]\n"
                                                           "Width=64\n"
                                                           "[Field HI]\n"
                                                           "Lsb=60\n"
                                                           "Width=8\n"
                                                           "[Field FAR]\n"
                                                           "Lsb=64\n"
                                                           "[Field MID]\n"
                                                           "Lsb=32\n"
                                                           "Width=16\n"
                                                           "Enum=0x1_0000 BIG\n"
                                                           "[Cell 12]\n"
                                                           "Caption=LOW\n"
                                                           "[Cell 40]\n"
                                                           "Caption=SIXTEEN_CHARS_XY\n");
    r = tspr({"check", profile});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_EQ(r.out, profile + ":3: field HI (bits 60-67) runs past the register's 64 bits\n" + profile +
                         ":7: Lsb=64: the lowest bit is 0..63; the field is left out\n" + profile +
                         ":11: value 65536 of \"BIG\" does not fit field MID (16 bits)\n" + profile +
                         ":12: not a cell header \"[Cell N]\" or \"[Cell N-M]\" for bits 32 to 63 (bits 0 to 31 are "
                         "\"[BitN]\"); its section is passed over: [Cell 12]\n" +
                         profile + ":15: bit 40 caption \"SIXTEEN_CHARS_XY\" is 16 characters, a cell shows 15\n");
    EXPECT_EQ(r.err, "");
}

TEST(TsprCheckFields, EveryFindingNamesItsLine)
{
    TempFolder folder;
    const std::string profile = folder.write("bad.tspr", "[Register]\n"
                                                         "Width=8\n"
                                                         "Reset=0x100\n"
                                                         "Colour=red\n"
                                                         "[Field A]\n"
                                                         "Lsb=0\n"
                                                         "Width=4\n"
                                                         "Enum=16 BIG\n"
                                                         "[Field B]\n"
                                                         "Lsb=2\n"
                                                         "Width=7\n");
    const auto r = tspr({"check", profile});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, profile + ":3: reset value 0x00000100 is wider than the register's 8 bits\n" + profile +
                         ":4: unknown key in [Register] (Name, Description, Address, Width, Reset, ResetMask, "
                         "Access): Colour\n" +
                         profile + ":8: value 16 of \"BIG\" does not fit field A (4 bits)\n" + profile +
                         ":9: field B (bits 2-8) runs past the register's 8 bits\n" + profile +
                         ":9: field B (bits 2-8) overlaps field A (bits 0-3)\n");
    EXPECT_EQ(r.err, "");
}

// Captions count as a cell shows them: 15 characters whole, and a one-bit
// field's name in place of its bit's label.
TEST(TsprCheckCaptions, CountWhatACellShows)
{
    TempFolder folder;
    // Bit 0's long label is no finding because the name EN is shown in its place, and bit 20's
    // short label does not help because its long field name is shown. Bit 2 has no field, so its
    // own 16 characters count, while the 14 of bit 1 fit.
    const std::string profile = folder.write("captions.tspr", "[Register]\n"
                                                              "[Field SECUREFAULTPENDED]\n"
                                                              "Lsb=20\nWidth=1\n"
                                                              "[Field EN]\n"
                                                              "Lsb=0\nWidth=1\n"
                                                              "[Bit0]\n"
                                                              "Label=A_LABEL_THE_CELL_NEVER_SHOWS\n"
                                                              "[Bit1]\n"
                                                              "Label=FOURTEEN_CHARS\n"
                                                              "[Bit2]\n"
                                                              "Label=SIXTEEN_CHARS_XY\n"
                                                              "[Bit20]\n"
                                                              "Label=SECFLTPEND\n");
    const auto r = tspr({"check", profile});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_EQ(r.out, profile + ":2: bit 20 caption (the name of its field) \"SECUREFAULTPENDED\" is 17 characters, "
                               "a cell shows 15\n" +
                         profile + ":13: bit 2 caption \"SIXTEEN_CHARS_XY\" is 16 characters, a cell shows 15\n");
    // The help text states the same limit, so changing it in one place only is noticed here.
    EXPECT_NE(tspr({"check", "--help"}).out.find("captions longer than a cell shows (15 characters)"),
              std::string::npos);
}

// --from-reset applies the reset value as the window's "Reset value" does:
// only the bits ResetMask= defines, never beyond the register's width.
TEST(TsprEncodeFromReset, AppliesTheResetValueAsTheWindowDoes)
{
    TempFolder folder;
    // In the first row the mask 0x0F keeps the low four of eight set bits, which gives 15. In the
    // second there is no mask, and the ninth bit of 0x1FF is cut off by the width, which leaves
    // 255.
    const struct {
        const char* profile;
        const char* value;
    } cases[] = {
        {"[Register]\nWidth=8\nReset=0xFF\nResetMask=0x0F\n", "value 0x0000000F = 15 = 0b0000_0000_0000_0000_0000_0000_0000_1111\n"},
        {"[Register]\nWidth=8\nReset=0x1FF\n", "value 0x000000FF = 255 = 0b0000_0000_0000_0000_0000_0000_1111_1111\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // The operand "0=1" sets a bit that both reset values already have, so what is printed is
        // the reset value alone. The file is overwritten in each round.
        const auto r = tspr({"encode", "--from-reset", folder.write("reset.tspr", c.profile), "0=1"});
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.out, c.value);
    }
}

// A field that lists only values to write names nothing it reads: decode
// says so as the window does, and it is no finding.
TEST(TsprDecodeFields, WriteOnlyValuesGiveNoListedMeaning)
{
    TempFolder folder;
    const std::string profile =
        folder.write("cmd.tspr", "[Register]\nWidth=8\n[Field CMD]\nLsb=0\nWidth=2\nEnumWrite=1 START\n");
    // START is listed for value 1, but for writing only, so it must not be shown as the meaning of
    // a 1 that was read. With values listed for reading, a miss would instead say "none of the
    // listed values" and exit with 1.
    const auto r = tspr({"decode", profile, "1"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "value 0x00000001 = 1 = 0b0000_0000_0000_0000_0000_0000_0000_0001\n  bits 0-1  CMD = 1 (0x1) (no listed meaning)\n");
}

// decode prints each field and bit; encode takes them back as printed.
TEST(TsprRoundTrip, DecodedFieldsEncodeToTheSameValue)
{
    // From the reset value with its set bits cleared, so that only what
    // decode printed sets a bit.
    const struct {
        std::string profile;
        // Operands that bring the reset value down to zero: 0x8001 has EN and bit 15, and the wide
        // profile has EN, bit 62 and TOP. An empty list leaves --from-reset out, and encoding then
        // starts at zero anyway.
        std::vector<std::string> clearReset;
        std::string value;
    } cases[] = {
        {kFields, {"EN=0", "15=0"}, "0x8A25"},
        {kFields, {"EN=0", "15=0"}, "0x0F1D"},
        {kFields, {"EN=0", "15=0"}, "0x0000"},
        {kWide, {"EN=0", "62=0", "TOP=0"}, "0xFFFFFFFFFFFFFFFF"},
        {kWide, {"EN=0", "62=0", "TOP=0"}, "0x5A5A5A5A5A5A5A5A"},
        {kWide, {"EN=0", "62=0", "TOP=0"}, "0x8000000100000000"},
        {kEsr, {}, "0x0000000096000045"},
        {kEsr, {}, "0x00000012_9200_4F10"},
    };
    for (const auto& c : cases) {
        const std::string& value = c.value;
        SCOPED_TRACE(value);
        const auto decoded = tspr({"decode", c.profile, value});
        std::vector<std::string> args = {"encode"};
        if (!c.clearReset.empty())
            args.push_back("--from-reset");
        args.push_back(c.profile);
        // These must come before the decoded operands, because later ones win; placed after them,
        // EN=0 would wipe out an EN that decode had printed.
        args.insert(args.end(), c.clearReset.begin(), c.clearReset.end());
        const std::regex fieldLine("  bits? \\d+(-\\d+)? +(\\S+) = (\\d+) .*");
        // Takes the bit's number, not its caption, so it also works for a hidden bit, whose line
        // ends in a remark that is no part of a name. The space after "bit" keeps lines that start
        // with "bits" from matching.
        const std::regex bitLine("  bit (\\d+) .*");
        std::istringstream lines(decoded.out);
        std::string line;
        std::getline(lines, line);
        const std::string valueLine = line + "\n";
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_match(line, m, fieldLine))
                args.push_back(m[2].str() + "=" + m[3].str());
            else if (std::regex_match(line, m, bitLine))
                args.push_back(m[1].str() + "=1");
            else
                ADD_FAILURE() << line;
        }
        const auto encoded = tspr(args);
        // The status is not compared, since naming a hidden bit such as 62 may count as a finding
        // although the value is printed in full.
        EXPECT_EQ(encoded.out, valueLine) << encoded.err;
    }
}

// Every profile we ship passes check, save the example that shows what
// check is for (it is expected in the Check table above).
TEST(TsprShippedProfiles, PassCheck)
{
    std::vector<std::string> args = {"check"};
    for (const auto& entry : fs::recursive_directory_iterator(TESSARIN_PROFILES_DIR))
        if (entry.path().extension() == ".tspr" && entry.path().filename() != "demo-device.tspr")
            args.push_back(entry.path().string());
    // Guards against a wrong or empty folder, where check would have little or nothing to object
    // to and the test would pass. The count includes the word "check", so at least 20 profiles
    // must have been found.
    ASSERT_GT(args.size(), 20u);
    const auto r = tspr(args);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}


// What an import writes, check reads: a description past the line limit
// is shortened and said so; --force keeps each replaced file's mode and
// leaves a read-only one alone.
TEST(TsprImport, WritesOnlyWhatTheReaderTakesAndKeepsModes)
{
    TempFolder folder;
    // The description is 70000 characters long, which exceeds the 65536 a profile line may have.
    // The second register is there to be made read-only later.
    const std::string svd = folder.write(
        "long.svd", "<device><name>D</name><peripherals><peripheral><name>P</name><baseAddress>0</baseAddress>"
                    "<registers><register><name>LONG</name><description>" + std::string(70000, 'w') +
                    "</description><addressOffset>0</addressOffset><fields><field><name>F</name><bitOffset>0"
                    "</bitOffset></field></fields></register><register><name>KEPT</name><addressOffset>4"
                    "</addressOffset></register></registers></peripheral></peripherals></device>\n");
    const fs::path out = folder.path() / "out";
    auto r = tspr({"import", "--svd", svd, "-o", out.string()});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_NE(r.err.find((out / "P" / "LONG.tspr").string() + ": 1 text (the longest 70000 bytes) shortened"),
              std::string::npos)
        << r.err;
    // This closes the circle: if the import had cut the text too late, check would refuse its own
    // tool's output.
    r = tspr({"check", (out / "P" / "LONG.tspr").string(), (out / "P" / "KEPT.tspr").string()});
    EXPECT_EQ(r.exitStatus, 0) << r.err;

    // One file is writable and one is not, both with modes set by hand, so a replaced file that
    // merely got the default mode could be told apart.
    fs::permissions(out / "P" / "LONG.tspr", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(out / "P" / "KEPT.tspr", fs::perms::owner_read);
    r = tspr({"import", "--force", "--svd", svd, "-o", out.string()});
    EXPECT_EQ(r.exitStatus, 2) << r.err;
    EXPECT_NE(r.err.find("KEPT.tspr: cannot write"), std::string::npos) << r.err;
    // The run as a whole failed because of KEPT.tspr, yet this file's mode must be what it was
    // before. Temporary files are looked for next, since a failed run is where they would most
    // easily be left.
    EXPECT_EQ(fs::status(out / "P" / "LONG.tspr").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& entry : fs::recursive_directory_iterator(out))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

} // namespace

// A typo gets the few names nearest to it, not the whole profile; a name
// near nothing gets no guess.
TEST(TsprEncode, SuggestsTheNearestNames)
{
    const std::string cfsr = std::string(TESSARIN_PROFILES_DIR) + "/library/arm-cortex-m/cfsr.tspr";
    const std::string uart = std::string(TESSARIN_PROFILES_DIR) + "/examples/uart-control.tspr";
    // The messages are endings of stderr, so the program name and profile path before them need
    // not be repeated. "mstker" is close to two names and gets both; "XYZZY" is close to none and
    // gets only a count, because 20 names are too many to list, unlike the three of the demo
    // device.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"encode", cfsr, "INVSTAET"}, "unknown bit or field name \"INVSTAET\"; did you mean INVSTATE?\n"},
        {{"encode", cfsr, "mstker"}, "unknown bit or field name \"mstker\"; did you mean MSTKERR, STKERR?\n"},
        // Its one-bit fields name their bits; the labels they replace
        // (IMPRECISE for IMPRECISERR) name nothing.
        {{"encode", cfsr, "XYZZY"},
         "unknown bit or field name \"XYZZY\"; none of the 20 names the profile gives is close to it\n"},
        {{"encode", uart, "PARITY=EVNE"}, "did you mean EVEN?\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const auto r = tspr(c.args);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        // Must stop the row when stderr is shorter than the message: the subtraction in the next
        // check would wrap around and substr would throw.
        ASSERT_GE(r.err.size(), c.message.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - c.message.size()), c.message) << r.err;
        // A single newline shows that the suggestion is part of the one error line, with no usage
        // text behind it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A name may hold "=": NAME=VALUE splits at the last "=" that leaves a known
// name, and falls back to the first when none is.
TEST(TsprEncode, SplitsAtTheLastEqualsSignThatLeavesAName)
{
    TempFolder folder;
    // One field's name is the beginning of the other's, with "=" in between, so the same operand
    // can be split in two ways. X starts at bit 0 and X=Y at bit 4, which makes the chosen split
    // visible in the value.
    const std::string profile = folder.write("eq.tspr", "[Register]\nWidth=8\n"
                                                        "[Field X]\nLsb=0\nWidth=2\n"
                                                        "[Field X=Y]\nLsb=4\nWidth=2\n");
    // "X=Y=2" splits before the 2 and puts it at bit 4, giving 0x20. "X=Y" is itself a known name,
    // so it is a wide field without a value, not X set to Y. In "Q=Y=1" neither split leaves a
    // known name, so the first one counts and the message speaks of Q.
    const struct {
        std::string operand;
        int status;
        std::string out;
        std::string errPart;
    } cases[] = {
        {"X=Y=2", 0, "value 0x00000020", ""},
        {"X=3", 0, "value 0x00000003", ""},
        {"x=y=1", 0, "value 0x00000010", ""},
        {"X=Y", 2, "", "field X=Y (bits 4-5) is wider than one bit; give X=Y=VALUE"},
        {"X=Z", 2, "", "field X (bits 0-1)=Z: not a decimal digit"},
        {"Q=Y=1", 2, "", "unknown bit or field name \"Q\"; the profile names X, X=Y\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand);
        const auto r = tspr({"encode", profile, c.operand});
        EXPECT_EQ(r.exitStatus, c.status) << r.err;
        // Compares only the beginning, since the expected text stops after the hexadecimal form.
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << r.out;
        if (c.errPart.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

TEST(TsprCheck, ReportsValueNamesThatReadAsNumbers)
{
    TempFolder folder;
    const std::string profile = folder.write("num.tspr", "[Register]\nWidth=8\n"
                                                         "[Field MODE]\nLsb=0\nWidth=3\n"
                                                         "Enum=0 OFF\n"
                                                         "Enum=1 0x2 looks like two\n"
                                                         "Enum=2 3\n"
                                                         "EnumRead=4 1\n"
                                                         "Enum=3 x3\n");
    const auto r = tspr({"check", profile});
    EXPECT_EQ(r.exitStatus, 1) << r.err;
    EXPECT_EQ(r.out, profile + ":7: value name \"0x2\" of field MODE reads as a number, so it can never be chosen by name\n" +
                         profile + ":8: value name \"3\" of field MODE reads as a number, so it can never be chosen by name\n")
        << "a name only read back is never chosen anyway, and \"x3\" is a name";
}

// Free text comes out as it went in, each number in it followed by what it
// decodes to: the lines of a log stay lines of that log.
TEST(TsprDecode, ScanAnnotatesTheNumbersInFreeText)
{
    // Each line holds a trap: a time stamp, dotted numbers and digits inside words, a 33-bit
    // number, a bare "0x", a line end with a carriage return, an empty line, and a last line
    // without a newline. 0x103 is 256 + 2 + 1, so its note lists bits 0, 1 and 8.
    const std::string text = "[   12.345678] HardFault: CFSR=0x00020000 at pc 4096\n"
                             "no numbers here, 10.0.0.1 and v1.2.3 eth0\n"
                             "0x1FFFFFFFF 0x 0x80 0\r\n"
                             "\n"
                             "last 0x103";
    const std::string expected = "[   12.345678] HardFault: CFSR=0x00020000 [1 << 17] at pc 4096 [1 << 12]\n"
                                 "no numbers here, 10.0.0.1 and v1.2.3 eth0\n"
                                 "0x1FFFFFFFF 0x 0x80 [SPARE (hidden)] 0 [none set]\r\n"
                                 "\n"
                                 "last 0x103 [ENABLE, RESET, 1 << 8]";
    auto r = tspr({"decode", "--scan", kDemo}, text);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");

    // From files, in order; a missing one is named and the others still read.
    TempFolder folder;
    const std::string log = folder.write("fault.log", text);
    // The same file stands on both sides of the missing one. As its last line has no newline, the
    // second copy must follow directly, so nothing may be added between files either.
    r = tspr({"decode", "--scan", kDemo, log, "/no/such.log", log});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, expected + expected);
    EXPECT_NE(r.err.find("/no/such.log: cannot open or read"), std::string::npos) << r.err;

    // Annotated free text has no JSON form, so the two options are refused together, with status
    // 2, instead of one being ignored.
    r = tspr({"decode", "--scan", "--json", kDemo}, text);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("--scan prints text"), std::string::npos) << r.err;
}

TEST(TsprDecode, ScanReadsDumpsInHexAndPassesLongLinesOn)
{
    const std::string uart = std::string(TESSARIN_PROFILES_DIR) + "/examples/uart-control.tspr";
    // Words of letters only stay words; with hex, "0C05" is 0xC05.
    auto r = tspr({"decode", "--scan", "--base", "hex", uart}, "CTRL: 0C05 be add\n");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "CTRL: 0C05 [TXEN, PARITY=1 EVEN, BAUD=12] be add\n");

    // A line over the 4 KiB a value line may have is passed on unread, whole.
    const std::string longLine = std::string(5000, 'x') + " 1";
    // The long line ends in a number that would have got a note if it had been read. The short
    // line after it does get one, which shows that scanning picks up again at the next line.
    r = tspr({"decode", "--scan", kDemo}, longLine + "\n2\n");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, longLine + "\n2 [RESET]\n");
    EXPECT_EQ(r.err, "");
}

// -I DIR: a helper header in another folder makes a mask evaluate; the
// option means nothing to an SVD import.
TEST(TsprImport, HeaderIncludesFromTheFolderGivenWithI)
{
    TempFolder folder;
    // The header and its helper lie in different folders on purpose: side by side, the include
    // might be found without the option.
    fs::create_directories(folder.path() / "dev");
    fs::create_directories(folder.path() / "inc");
    folder.write("inc/plat.h", "#define FIELD(x) ((x) << 4)\n");
    const std::string header =
        folder.write("dev/dev.h", "#include <plat.h>\n#define DEVX_CR_EN (1u << 0)\n#define DEVX_CR_MODE FIELD(3u)\n");
    const fs::path out = folder.path() / "out";
    // With the helper found, FIELD(3u) becomes 3 << 4, a constant mask, and the import ends
    // without a note.
    auto r = tspr({"import", "--header", header, "-I", (folder.path() / "inc").string(), "-o", out.string()});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    std::ifstream profile(out / "DEVX_CR.tspr");
    const std::string text((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("MODE"), std::string::npos) << text;

    // The same header without -I, into a fresh folder so that existing profiles cannot be the
    // cause. One mask can no longer be evaluated, and the import reports it by name with status 1.
    r = tspr({"import", "--header", header, "-o", (folder.path() / "out2").string()});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("DEVX_CR_MODE: value is not a constant"), std::string::npos) << r.err;

    // The file given here is no SVD at all, but the message must be about the option, so the
    // arguments have to be judged before the file is read.
    r = tspr({"import", "--svd", header, "-I", "inc", "-o", out.string()});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("-I DIR is for --header only"), std::string::npos) << r.err;
}
