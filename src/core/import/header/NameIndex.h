#pragma once
// Things by name, a later one winning. Open addressing over the things' own
// names, five bytes a slot: a thing's place in its STORE and a tag: a header
// of a million macros or a hundred thousand fields keeps its index in
// megabytes, not in a hash node and a copied key each, and a store that
// grows (the macros as they are defined) keeps its index valid.
//
// STORE[id] gives the thing with that id (a vector, FieldStore); the
// thing names itself through indexName(const Thing&).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessarin {

template <typename Store>
class NameIndex
{
public:
    using Thing = std::remove_reference_t<decltype(std::declval<const Store&>()[std::uint32_t{}])>;

    explicit NameIndex(const Store* store = nullptr) : store_(store) {}

    // The one indexed under NAME, or nullptr.
    Thing* find(std::string_view name) const
    {
        if (slots_.empty())
            return nullptr;
        const std::uint32_t slot = slots_[probe(name).at];
        return slot < kFirstId ? nullptr : &thing(slot);
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // The thing with ID, under its name, in place of any earlier one.
    void set(std::size_t id)
    {
        // At most three slots in four used, so a search ends soon at an
        // empty one; at least three in eight once grown, so a hundred
        // thousand fields take half a megabyte, not four.
        if (4 * (used_ + 1) > 3 * slots_.size())
            grow(live_ + 1);
        const Probe found = probe(indexName((*store_)[static_cast<std::uint32_t>(id)]));
        std::uint32_t& slot = slots_[found.at];
        if (slot < kFirstId)
            ++live_;
        if (slot == kEmpty)
            ++used_;
        slot = static_cast<std::uint32_t>(id) + kFirstId;
        tags_[found.at] = found.tag;
    }

    void erase(std::string_view name)
    {
        if (slots_.empty())
            return;
        std::uint32_t& slot = slots_[probe(name).at];
        if (slot >= kFirstId) {
            slot = kErased;
            --live_;
        }
    }

    void clear()
    {
        // Its memory given back, not only its slots emptied.
        std::vector<std::uint32_t>().swap(slots_);
        std::vector<std::uint8_t>().swap(tags_);
        used_ = live_ = 0;
    }

    // Room for COUNT without growing.
    void reserve(std::size_t count)
    {
        if (4 * count > 3 * slots_.size())
            grow(count);
    }

    std::size_t size() const { return live_; }

private:
    // A slot holds nothing yet, an erased thing (a search for a name placed
    // past it goes on), or a thing's id plus kFirstId.
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kErased = 1;
    static constexpr std::uint32_t kFirstId = 2;

    Thing& thing(std::uint32_t slot) const { return (*store_)[slot - kFirstId]; }

    // NAME's slot, or the free one it would take, and its tag: the top
    // byte of its hash, kept beside each slot so that a search compares
    // only names whose tags match, not every one it passes (names of one
    // length, as a generated header's are, differ late).
    struct Probe {
        std::size_t at;
        std::uint8_t tag;
    };
    Probe probe(std::string_view name) const
    {
        const std::size_t hash = std::hash<std::string_view>{}(name);
        const auto tag = static_cast<std::uint8_t>(hash >> (8 * (sizeof hash - 1)));
        const std::size_t mask = slots_.size() - 1;
        std::size_t free = slots_.size();
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = slots_[at];
            if (slot == kEmpty)
                return {free != slots_.size() ? free : at, tag};
            if (slot == kErased) {
                if (free == slots_.size())
                    free = at;
            } else if (tags_[at] == tag && indexName(thing(slot)) == name) {
                return {at, tag};
            }
        }
    }

    // To at least COUNT slots in three fourths of them.
    void grow(std::size_t count)
    {
        std::size_t size = 16;
        while (3 * size < 4 * count)
            size *= 2;
        std::vector<std::uint32_t> old(size, kEmpty);
        old.swap(slots_);
        tags_.assign(size, 0);
        used_ = live_;
        for (const std::uint32_t slot : old) {
            if (slot < kFirstId)
                continue;
            const Probe free = probe(indexName(thing(slot)));
            slots_[free.at] = slot;
            tags_[free.at] = free.tag;
        }
    }

    const Store* store_;
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint8_t> tags_; // beside slots_
    std::size_t used_ = 0; // slots not kEmpty
    std::size_t live_ = 0;
};

} // namespace tessarin
