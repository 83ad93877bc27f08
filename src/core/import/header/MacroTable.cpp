/*
 * Finds macros by linear probing over an array of pointers, reading each name from the macro
 * itself. Every lookup by name goes through slotOf(), which needs a non-empty array with a power
 * of two slots and at least one of them empty, so find() and erase() leave early and set() grows
 * first. Erased slots still count in used_ until the array is rebuilt or cleared.
 */
#include "import/header/MacroTable.h"

#include <functional>

#include "import/header/HeaderMacros.h"

namespace tessarin {

namespace {

// Marks a slot whose macro was erased, so that a search for a name placed
// past it goes on.
const Macro* erased()
{
    static const Macro mark;
    return &mark;
}

} // namespace

std::size_t MacroTable::slotOf(std::string_view name) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = std::hash<std::string_view>{}(name)&mask;
    std::size_t free = slots_.size();
    for (;; at = (at + 1) & mask) {
        const Macro* m = slots_[at];
        if (!m)
            return free != slots_.size() ? free : at;
        if (m == erased()) {
            if (free == slots_.size())
                free = at;
        } else if (m->name == name) {
            return at;
        }
    }
}

const Macro* MacroTable::find(std::string_view name) const
{
    if (slots_.empty())
        return nullptr;
    const Macro* m = slots_[slotOf(name)];
    return m == erased() ? nullptr : m;
}

void MacroTable::set(const Macro& macro)
{
    // At most half the slots used, so a search ends soon at an empty one.
    if (2 * (used_ + 1) > slots_.size())
        grow(2 * (live_ + 1));
    const Macro*& slot = slots_[slotOf(macro.name)];
    if (!slot || slot == erased())
        ++live_;
    if (!slot)
        ++used_;
    slot = &macro;
}

void MacroTable::erase(std::string_view name)
{
    if (slots_.empty())
        return;
    const Macro*& slot = slots_[slotOf(name)];
    if (slot && slot != erased()) {
        slot = erased();
        --live_;
    }
}

void MacroTable::clear()
{
    slots_ = {};
    used_ = live_ = 0;
}

void MacroTable::rebase(const Macro* from, const Macro* to)
{
    // Slots stay right because they follow from the text of the names, not from addresses; the
    // erased mark lies outside the moved macros and must not be shifted.
    for (const Macro*& slot : slots_)
        if (slot && slot != erased())
            slot = to + (slot - from);
}

void MacroTable::reserve(std::size_t count)
{
    if (2 * count > slots_.size())
        grow(count);
}

void MacroTable::grow(std::size_t count)
{
    // With eight live macros in 16 slots, set() asks for 2 * 9 = 18, and doubling stops at 64, the
    // first size not below 36.
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    std::vector<const Macro*> old(size, nullptr);
    old.swap(slots_);
    used_ = live_;
    for (const Macro* m : old)
        if (m && m != erased())
            slots_[slotOf(m->name)] = m;
}

} // namespace tessarin
