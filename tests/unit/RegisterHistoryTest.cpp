// The register's history without a window: steps, typing runs, the cut of
// Redo, the bound on its length.

#include <gtest/gtest.h>

#include "register/RegisterHistory.h"

#include <vector>

using tessarin::RegisterHistory;

namespace {

std::vector<std::uint32_t> entries(const RegisterHistory& history)
{
    std::vector<std::uint32_t> values;
    for (std::size_t i = 0; i < history.size(); ++i)
        values.push_back(history.at(i));
    return values;
}

constexpr int kDecimal = 1230;
constexpr int kHex = 1652;

} // namespace

TEST(RegisterHistory, UndoAndRedoWalkTheStepsAndStopAtTheEnds)
{
    RegisterHistory history(0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo());
    EXPECT_TRUE(history.record(1));
    EXPECT_TRUE(history.record(3));
    EXPECT_FALSE(history.record(3)) << "the same value again is no step";
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{0, 1, 3}));

    EXPECT_EQ(history.undo(), 1u);
    EXPECT_EQ(history.undo(), 0u);
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(history.redo(), 1u);
    EXPECT_EQ(history.redo(), 3u);
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.restore(0), 0u);
    EXPECT_TRUE(history.canRedo());
    EXPECT_FALSE(history.restore(3));
}

TEST(RegisterHistory, ANewChangeAfterUndoCutsWhatRedoWouldBringBack)
{
    RegisterHistory history(0);
    history.record(1);
    history.record(2);
    history.record(3);
    history.undo();
    history.undo();
    // Rendering the value Undo restored is no new step and cuts nothing.
    EXPECT_FALSE(history.record(1));
    EXPECT_TRUE(history.canRedo());
    EXPECT_TRUE(history.record(7));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{0, 1, 7}));
}

TEST(RegisterHistory, TypingInOneFieldIsOneStep)
{
    RegisterHistory history(5);
    // "1234" typed over a selected 5: each key renders a new value.
    for (std::uint32_t v : {1u, 12u, 123u, 1234u})
        history.recordTyped(v, kDecimal);
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{5, 1234}));
    EXPECT_EQ(history.undo(), 5u);
    EXPECT_EQ(history.redo(), 1234u);

    // Another field, a press between, or the run ended: each a step of its own.
    history.recordTyped(0x12345, kHex);
    history.recordTyped(0x123456, kHex);
    history.record(0x123457);
    history.recordTyped(0x123458, kHex);
    history.endRun();
    history.recordTyped(0x123459, kHex);
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{5, 1234, 0x123456, 0x123457, 0x123458, 0x123459}));

    // Typing after an Undo starts anew rather than rewriting the step undone to.
    history.undo();
    history.recordTyped(42, kHex);
    EXPECT_EQ(history.at(history.current() - 1), 0x123458u);
    EXPECT_EQ(history.at(history.current()), 42u);
}

TEST(RegisterHistory, ARunTypedBackToItsStartLeavesNoStep)
{
    RegisterHistory history(0);
    history.record(7);
    history.recordTyped(75, kDecimal); // "5" typed after the 7
    history.recordTyped(7, kDecimal);  // and rubbed out again
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{0, 7}));
    EXPECT_EQ(history.undo(), 0u);
    history.redo();
    history.recordTyped(79, kDecimal); // the same run goes on
    history.recordTyped(798, kDecimal);
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{0, 7, 798}));
}

TEST(RegisterHistory, KeepsOnlyTheNewestValuesUpToItsCapacity)
{
    RegisterHistory history(0, 4);
    for (std::uint32_t v = 1; v <= 10; ++v)
        history.record(v);
    EXPECT_EQ(entries(history), (std::vector<std::uint32_t>{7, 8, 9, 10}));
    EXPECT_EQ(history.current(), 3u);
    EXPECT_EQ(history.undo(), 9u);
    EXPECT_EQ(history.undo(), 8u);
    EXPECT_EQ(history.undo(), 7u);
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(RegisterHistory().capacity(), RegisterHistory::kDefaultCapacity);
}

TEST(RegisterHistory, RevisionTellsAViewWhenToRedraw)
{
    RegisterHistory history(0);
    auto revision = history.revision();
    const auto changes = [&] {
        const bool changed = history.revision() != revision;
        revision = history.revision();
        return changed;
    };
    history.record(0);
    EXPECT_FALSE(changes());
    history.record(1);
    EXPECT_TRUE(changes());
    history.recordTyped(12, kDecimal);
    EXPECT_TRUE(changes());
    history.recordTyped(123, kDecimal);
    EXPECT_TRUE(changes()) << "a run's step took a new value";
    history.undo();
    EXPECT_TRUE(changes());
    history.restore(history.current());
    EXPECT_FALSE(changes());
}
