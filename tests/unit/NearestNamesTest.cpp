// The names a mistyped one is offered: the nearest by edits, few of them, and
// none where nothing is near.

#include <gtest/gtest.h>

#include "text/NearestNames.h"

#include <string>
#include <vector>

using tessarin::editDistance;
using tessarin::nearestNames;

TEST(NearestNames, CountsEditsWithoutRegardToCase)
{
    struct Case {
        const char* a;
        const char* b;
        std::size_t limit;
        std::size_t distance;
    };
    const std::string longName(5000, 'A'); // outlives the table that points at it
    const Case cases[] = {
        {"TXEN", "TXEN", 3, 0},
        {"txen", "TXEN", 3, 0},       // letter case is no edit
        {"TXNE", "TXEN", 3, 1},       // two neighbours swapped: one edit
        {"ENABLED", "ENABLE", 3, 1},  // one too many
        {"NABLE", "ENABLE", 3, 1},    // one too few
        {"EVNE", "NONE", 3, 2},
        {"", "ABC", 3, 3},
        {"ABCDEFGH", "STUVWXYZ", 3, 4}, // past the limit: limit + 1
        {"A", longName.c_str(), 2, 3}, // lengths alone are past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b).substr(0, 10));
        EXPECT_EQ(editDistance(c.a, c.b, c.limit), c.distance);
        EXPECT_EQ(editDistance(c.b, c.a, c.limit), c.distance);
    }
}

TEST(NearestNames, OffersTheNearestFewAndNothingFar)
{
    const std::vector<std::string> names = {"MSTKERR", "STKERR", "MUNSTKERR", "STKOF", "STKERR", "NOCP"};
    using V = std::vector<std::string>;
    EXPECT_EQ(nearestNames("mstker", names), (V{"MSTKERR", "STKERR"})) << "nearest first, each once";
    EXPECT_EQ(nearestNames("STKER", names), V{"STKERR"});
    EXPECT_EQ(nearestNames("mstker", names, 1), V{"MSTKERR"});
    EXPECT_EQ(nearestNames("XYZZY", names), V{});
    EXPECT_EQ(nearestNames("NO", names), V{}) << "one edit makes any short name another";
    EXPECT_EQ(nearestNames("anything", {}), V{});
}
