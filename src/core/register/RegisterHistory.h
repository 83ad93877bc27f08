#pragma once
// The values the register held, oldest first, and where Undo and Redo stand
// among them. One step is one change the user made: a press, a load, a
// paste, or a whole run of typing in one field, so that typing "1234" is
// undone at once and not digit by digit.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace tessarin {

class RegisterHistory
{
public:
    // Enough for a long session; the oldest values go first.
    static constexpr std::size_t kDefaultCapacity = 1000;

    explicit RegisterHistory(std::uint64_t initial = 0, std::size_t capacity = kDefaultCapacity);

    // The register now holds VALUE after a change of its own (press, load,
    // paste, reset, All On/Off). A value equal to the current one is no
    // step; any other cuts off what Redo could still bring back. False
    // when nothing changed.
    bool record(std::uint64_t value);
    // The same for a change typed into the field FIELD (any number that
    // tells the fields apart): while the user keeps typing in that field,
    // the step it began only takes the newest value, and a run that comes
    // back to the value before it leaves no step at all.
    bool recordTyped(std::uint64_t value, int field);
    // The next change in any field starts a step of its own (the field
    // lost the focus, or a step was undone).
    void endRun();

    bool canUndo() const { return m_current > 0; }
    bool canRedo() const { return m_current + 1 < m_values.size(); }
    // The value to show after stepping back or forward; nothing at either end.
    std::optional<std::uint64_t> undo();
    std::optional<std::uint64_t> redo();
    // Steps straight to entry INDEX, as that many Undos or Redos would.
    std::optional<std::uint64_t> restore(std::size_t index);

    // Entries oldest first; current() is the one the register holds.
    std::size_t size() const { return m_values.size(); }
    std::size_t current() const { return m_current; }
    std::uint64_t at(std::size_t index) const { return m_values.at(index); }
    std::size_t capacity() const { return m_capacity; }
    // Grows with every change of the entries or of current(), so a view
    // knows when it has to redraw.
    std::uint64_t revision() const { return m_revision; }

private:
    bool push(std::uint64_t value);

    std::deque<std::uint64_t> m_values;
    std::size_t m_current = 0;
    std::size_t m_capacity;
    std::uint64_t m_revision = 0;
    // The field typed in last, and whether the newest entry is its run's.
    std::optional<int> m_runField;
    bool m_runOwnsTop = false;
};

} // namespace tessarin
