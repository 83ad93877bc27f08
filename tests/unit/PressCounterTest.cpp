// Which of the toolkit's press reports are presses of their own.

#include <gtest/gtest.h>

#include "register/PressCounter.h"

#include <vector>

namespace {

struct Report {
    long timestamp;
    int widget;
    bool counts;
};

} // namespace

TEST(PressCounter, CountsEachPressOnceHoweverItIsReported)
{
    const std::vector<std::vector<Report>> sequences = {
        // Three presses on a value box: the second comes as press and
        // double click, the third as two presses, each pair at one time.
        {{1000, 7, true}, {1170, 7, true}, {1170, 7, false}, {1340, 7, true}, {1340, 7, false}},
        // On a caption the second press comes only as a double click.
        {{1000, 8, true}, {1170, 8, true}, {1340, 8, true}},
        // The same instant on another widget is another press.
        {{1000, 7, true}, {1000, 8, true}, {1000, 7, true}},
        // Presses made by a program carry no time: each counts.
        {{0, 7, true}, {0, 7, true}, {0, 7, true}},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        tessarin::PressCounter counter;
        for (std::size_t i = 0; i < sequences[s].size(); ++i) {
            const Report& r = sequences[s][i];
            EXPECT_EQ(counter.isNewPress(r.timestamp, r.widget), r.counts) << "sequence " << s << ", report " << i;
        }
    }
}
