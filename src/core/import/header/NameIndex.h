#pragma once
// Things by name, a later one winning. Open addressing over the things' own
// names, one pointer a slot: a header of a million macros or a hundred
// thousand fields keeps its index in megabytes, not in a hash node and a
// copied key each. T (const Macro, HeaderField) names itself through
// indexName(const T&), and must
// outlive the index and stay where it is, unless rebase() is told where it
// went.

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessarin {

template <typename T>
class NameIndex
{
public:
    // The one indexed under NAME, or nullptr.
    T* find(std::string_view name) const
    {
        if (slots_.empty())
            return nullptr;
        T* found = slots_[slotOf(name)];
        return found == erased() ? nullptr : found;
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // THING under its name, in place of any earlier one.
    void set(T& thing)
    {
        // At most half the slots used, so a search ends soon at an empty one.
        if (2 * (used_ + 1) > slots_.size())
            grow(2 * (live_ + 1));
        T*& slot = slots_[slotOf(indexName(thing))];
        if (!slot || slot == erased())
            ++live_;
        if (!slot)
            ++used_;
        slot = &thing;
    }

    void erase(std::string_view name)
    {
        if (slots_.empty())
            return;
        T*& slot = slots_[slotOf(name)];
        if (slot && slot != erased()) {
            slot = erased();
            --live_;
        }
    }

    void clear()
    {
        slots_ = {};
        used_ = live_ = 0;
    }

    // Room for COUNT without growing.
    void reserve(std::size_t count)
    {
        if (2 * count > slots_.size())
            grow(count);
    }

    // The things moved, all together, from FROM onwards to TO onwards.
    void rebase(const T* from, T* to)
    {
        for (T*& slot : slots_)
            if (slot && slot != erased())
                slot = to + (slot - from);
    }

    std::size_t size() const { return live_; }

private:
    // Marks a slot whose thing was erased, so that a search for a name
    // placed past it goes on.
    static T* erased()
    {
        static std::remove_const_t<T> mark{};
        return &mark;
    }

    // NAME's slot, or the free one it would take.
    std::size_t slotOf(std::string_view name) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t free = slots_.size();
        for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
            const T* slot = slots_[at];
            if (!slot)
                return free != slots_.size() ? free : at;
            if (slot == erased()) {
                if (free == slots_.size())
                    free = at;
            } else if (indexName(*slot) == name) {
                return at;
            }
        }
    }

    // To at least twice COUNT slots.
    void grow(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        std::vector<T*> old(size, nullptr);
        old.swap(slots_);
        used_ = live_;
        for (T* slot : old)
            if (slot && slot != erased())
                slots_[slotOf(indexName(*slot))] = slot;
    }

    std::vector<T*> slots_; // nullptr: never used; erased(): used once
    std::size_t used_ = 0;        // slots not nullptr
    std::size_t live_ = 0;
};

} // namespace tessarin
