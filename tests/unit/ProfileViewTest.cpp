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

TEST(SetBits, LowestFirst)
{
    EXPECT_EQ(tessarin::setBits(0x80000005u), (std::vector<int>{0, 2, 31}));
    EXPECT_TRUE(tessarin::setBits(0).empty());
}

} // namespace
