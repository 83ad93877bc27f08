// Bits as decode and encode see them: the window's captions and hidden
// cells, and bit names that must resolve to one bit or to a clear refusal.

#include <gtest/gtest.h>

#include "profile/ProfileView.h"

#include <string>
#include <vector>

using tessarin::findBit;
using tessarin::ProfileView;

namespace {

ProfileView viewOfText(const std::vector<const char*>& lines)
{
    std::vector<wxString> text;
    for (const char* line : lines)
        text.push_back(wxString::FromUTF8(line));
    return tessarin::viewOf(tessarin::interpretProfileLines(text));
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

struct LookupCase {
    const char* name;
    int bit;           // -1: refused
    const char* error; // a part of the refusal
};

class BitLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(BitLookup, FindsOneBitOrSaysWhy)
{
    const ProfileView view = viewOfText({"[Bit0]", "Label=EN", "[Bit1]", "Label=EN", "[Bit2]", "Label=8",
                                         "[Bit4]", "Label=TX", "Enabled=false", "[Bit9]", "Label=FIELD[0]"});
    const LookupCase& c = GetParam();
    const auto found = findBit(view, wxString::FromUTF8(c.name));
    if (c.bit < 0) {
        EXPECT_FALSE(found.bit.has_value()) << *found.bit;
        EXPECT_NE(found.error.find(c.error), std::string::npos) << found.error;
    } else {
        EXPECT_EQ(found.bit, std::optional<int>(c.bit)) << found.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, BitLookup,
                         ::testing::Values(LookupCase{"TX", 4, ""},           // hidden bits keep their name
                                           LookupCase{"FIELD[0]", 9, ""},
                                           LookupCase{"1 << 5", 5, ""},       // a default caption
                                           LookupCase{"5", 5, ""},
                                           LookupCase{"31", 31, ""},
                                           LookupCase{"8", 2, ""},            // a caption wins over a number
                                           LookupCase{"EN", -1, "bits 0, 1"}, // shared caption
                                           LookupCase{"en", -1, "unknown bit name \"en\""},
                                           LookupCase{"32", -1, "unknown"},
                                           LookupCase{"-1", -1, "unknown"},
                                           LookupCase{"", -1, "unknown"}));

TEST(SetBits, LowestFirst)
{
    EXPECT_EQ(tessarin::setBits(0x80000005u), (std::vector<int>{0, 2, 31}));
    EXPECT_TRUE(tessarin::setBits(0).empty());
}

} // namespace
