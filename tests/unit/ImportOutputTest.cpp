// What an import writes: file names that cannot leave the output folder, and
// profile text the window reads back exactly as it was meant.

#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "import/SafeFileName.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using tessarin::safeFileName;

namespace {

TEST(SafeFileName, NothingCanLeaveTheFolder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"UART0", "UART0"},
        {"CR-2.b", "CR-2.b"},
        {"", "_"},
        {".", "_"},
        {"..", "_."},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {"/abs", "_abs"},
        {"a\\b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"CH[0]", "CH_0_"},
        {"Z\xC3\xA4hler", "Z__hler"},
        {".hidden", "_hidden"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(name), safe) << name;
    EXPECT_EQ(safeFileName(std::string(5000, 'A')).size(), 200u);
}

TEST(ProfileWriter, EveryBitIsLabelledOrHiddenAndReadsBackTheSame)
{
    tessarin::ImportedProfile profile;
    profile.name = "odd";
    profile.comments = {"a comment\nwith [Bit3] on a second line"};
    profile.captions[0] = "EN";
    profile.captions[1] = "Label=x #y";      // the loader takes everything after the first "Label="
    profile.captions[2] = " LEAD";           // nothing is trimmed
    profile.captions[3] = "CR\rLF\nTAB\t";   // would start new lines if written as is
    profile.captions[4] = "\xC3\x84RGER";    // UTF-8 survives
    profile.captions[31] = "TOP";

    const std::string text = tessarin::profileText(profile);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');

    const auto shown = import_test::cells(import_test::readBack(profile));
    EXPECT_EQ(shown[0], "EN");
    EXPECT_EQ(shown[1], "Label=x #y");
    EXPECT_EQ(shown[2], " LEAD");
    EXPECT_EQ(shown[3], "CR LF TAB ");
    EXPECT_EQ(shown[4], "\xC3\x84RGER");
    EXPECT_EQ(shown[31], "TOP");
    for (int bit = 5; bit < 31; ++bit)
        EXPECT_EQ(shown[static_cast<std::size_t>(bit)], "-") << bit;
}

} // namespace
