#pragma once
// Macros by name, a later definition winning. Open addressing over the
// macros' own names, one pointer a slot: a header of a million macros
// keeps its table in megabytes, not in a hash node and a copied key each.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessarin {

struct Macro;

class MacroTable
{
public:
    // The macro defined under NAME, or nullptr.
    const Macro* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // MACRO under its name, in place of any earlier one. Its name is viewed,
    // not copied: the macro must outlive the table and stay where it is,
    // unless rebase() is told where it went.
    void set(const Macro& macro);
    void erase(std::string_view name);
    void clear();
    // Room for COUNT macros without growing.
    void reserve(std::size_t count);

    // The macros moved, all together, from FROM onwards to TO onwards.
    void rebase(const Macro* from, const Macro* to);

    std::size_t size() const { return live_; }

private:
    std::size_t slotOf(std::string_view name) const; // NAME's slot, or the empty one it would take
    void grow(std::size_t count); // to at least twice COUNT slots

    std::vector<const Macro*> slots_; // nullptr: never used; erased(): used once
    std::size_t used_ = 0;            // slots not nullptr
    std::size_t live_ = 0;
};

} // namespace tessarin
