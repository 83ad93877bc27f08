// Bits as decode and encode see them: the window's captions and hidden
// cells, and bit names that must resolve to one bit or to a clear refusal.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileView.h"

#include <string>
#include <vector>

using tessarin::ProfileView;

namespace {

ProfileView viewOfText(const std::vector<const char*>& lines)
{
    return tessarin::viewOf(tessarin::interpretProfileLines(testing_support::profileLinesOf(lines)));
}

TEST(ProfileViewOf, CaptionsAndHiddenBitsFollowTheWindowsRules)
{
    const ProfileView view = viewOfText({"[Bit0]", "Label=EN", "[Bit7]", "Enabled=false", "[Bit40]",
                                         "Label=SPARE", "[Bit3]", "Enabled=false", "Enabled=True"});
    EXPECT_EQ(view[0].caption, "EN");
    EXPECT_TRUE(view[0].labelled);
    EXPECT_FALSE(view[0].hidden);
    // The out-of-range header leaves bit 7 selected, so SPARE lands there.
    EXPECT_EQ(view[7].caption, "SPARE");
    EXPECT_TRUE(view[7].hidden);
    EXPECT_FALSE(view[3].hidden) << "the last Enabled= line wins";
    EXPECT_EQ(view[5].caption, "1 << 5");
    EXPECT_FALSE(view[5].labelled);
}

// Where a profile describes a field of one bit, its cell is called by the
// field's name, whatever its label says; a wider field and a profile
// without fields leave the labels as they are.
TEST(ProfileViewOf, AOneBitFieldNamesItsBit)
{
    const ProfileView view = viewOfText({"[Register]", "[Field MEMFAULTACT]", "Lsb=0", "Width=1", "[Field MODE]",
                                         "Lsb=4", "Width=2", "[Field FIRST]", "Lsb=9", "Width=1", "[Field SECOND]",
                                         "Lsb=9", "Width=1", "[Field HIDDEN]", "Lsb=12", "Width=1", "[Bit0]",
                                         "Label=MEMFLTACT", "[Bit4]", "Label=MODE[0]", "[Bit12]", "Enabled=false",
                                         "[Bit13]", "Label=PLAIN"});
    EXPECT_EQ(view[0].caption, "MEMFAULTACT");
    EXPECT_TRUE(view[0].fromField);
    EXPECT_TRUE(view[0].labelled);
    EXPECT_EQ(view[0].captionLine, 2u) << "the field's header gave it";
    EXPECT_EQ(view[4].caption, "MODE[0]") << "a wider field keeps its bits' labels";
    EXPECT_EQ(view[5].caption, "1 << 5");
    EXPECT_EQ(view[9].caption, "FIRST") << "of two on one bit, the first names it";
    EXPECT_EQ(view[12].caption, "HIDDEN");
    EXPECT_TRUE(view[12].hidden);
    EXPECT_EQ(view[13].caption, "PLAIN");
    EXPECT_FALSE(view[13].fromField);
    EXPECT_EQ(view[13].captionLine, 24u);
}

TEST(SetBits, LowestFirst)
{
    EXPECT_EQ(tessarin::setBits(0x80000005u), (std::vector<int>{0, 2, 31}));
    EXPECT_TRUE(tessarin::setBits(0).empty());
}

} // namespace
