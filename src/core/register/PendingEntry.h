#pragma once
// A value being typed into a box that sets the register, all of it (the hex
// field) or one field (a row of the field list). Only a whole text that is a
// value sets the bits: while the text is none, they hold what they held as
// the entry began, never what its first keys made of it ("16" typed into
// four bits does not leave them at the "1"). Leaving the box with such a
// text puts the shown value back, and the box says so.

#include <cstdint>
#include <optional>

#include <wx/string.h>

namespace tessarin {

class PendingEntry
{
public:
    // What the bits are to hold while the box reads a text: VALUE when the
    // text is one, else what they held as the entry began. CURRENT is what
    // they hold now; the first text of an entry keeps it as its start.
    std::uint64_t bitsFor(std::optional<std::uint64_t> value, std::uint64_t current)
    {
        if (!m_before)
            m_before = current;
        return value.value_or(*m_before);
    }
    // An emptied box, or a key typed over all its text: what comes next is
    // a new entry, which starts from CURRENT.
    void restart(std::uint64_t current) { m_before = current; }
    // The box was left, or shows the bits' value again.
    void end() { m_before.reset(); }

private:
    std::optional<std::uint64_t> m_before;
};

// What a box left with TYPED, which set nothing, says once it shows SHOWN
// ("NAME's value", "the register's value") again.
wxString putBackNote(const wxString& typed, const wxString& shown);

} // namespace tessarin
