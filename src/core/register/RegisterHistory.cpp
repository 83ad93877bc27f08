/*
 * Keeps a bounded list of register values and a cursor, m_current, which undo and redo move
 * through restore. record and recordTyped add values through push, but a typing run overwrites its
 * own newest entry instead. Moving the cursor or calling record ends the run.
 */
#include "register/RegisterHistory.h"

#include <algorithm>

namespace tessarin {

// At least two entries are kept, so a pushed value always has one before it to undo to.
RegisterHistory::RegisterHistory(std::uint64_t initial, std::size_t capacity)
    : m_values{initial}
    , m_capacity(std::max<std::size_t>(capacity, 2))
{
}

bool RegisterHistory::record(std::uint64_t value)
{
    endRun();
    return push(value);
}

bool RegisterHistory::recordTyped(std::uint64_t value, int field)
{
    if (value == m_values[m_current])
        return false;
    const bool sameRun = m_runField == field && m_runOwnsTop && m_current + 1 == m_values.size();
    if (!sameRun) {
        const bool pushed = push(value);
        m_runField = field;
        m_runOwnsTop = pushed;
        return pushed;
    }
    m_values[m_current] = value;
    // Typed back to where the run began: the run made no step after all.
    if (m_current > 0 && m_values[m_current - 1] == value) {
        m_values.pop_back();
        --m_current;
        // The top entry now predates the run, so further typing must push and not overwrite it.
        m_runOwnsTop = false;
    }
    ++m_revision;
    return true;
}

void RegisterHistory::endRun()
{
    m_runField.reset();
    m_runOwnsTop = false;
}

bool RegisterHistory::push(std::uint64_t value)
{
    if (value == m_values[m_current])
        return false;
    // Undone values go first: with 5, 6, 7 and the cursor on 6, pushing 9 leaves 5, 6, 9.
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(m_current) + 1, m_values.end());
    m_values.push_back(value);
    if (m_values.size() > m_capacity)
        m_values.pop_front();
    m_current = m_values.size() - 1;
    ++m_revision;
    return true;
}

std::optional<std::uint64_t> RegisterHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    return restore(m_current - 1);
}

std::optional<std::uint64_t> RegisterHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    return restore(m_current + 1);
}

std::optional<std::uint64_t> RegisterHistory::restore(std::size_t index)
{
    if (index >= m_values.size())
        return std::nullopt;
    endRun();
    if (index != m_current) {
        m_current = index;
        ++m_revision;
    }
    return m_values[m_current];
}

} // namespace tessarin
