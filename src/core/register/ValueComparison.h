#pragma once
// Two values of one register side by side: each field decode shows whose
// value differs between them, and each differing bit outside those fields.
// tspr diff prints this; the window's compare mode names it beside the
// binary readout and marks the same fields in its list.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileView.h"
#include "register/FieldValues.h"

namespace tessarin {

class RegisterModel;

// One field or bit as decoded from A and from B. Decode lists every field
// it shows whatever its value, but a bit only when it is set: a side without
// an item is that side's zero.
struct Difference {
    const DecodedItem* a = nullptr;
    const DecodedItem* b = nullptr;
    const DecodedItem& named() const { return a ? *a : *b; }
    std::uint64_t aValue() const { return a ? a->value : 0; }
    std::uint64_t bValue() const { return b ? b->value : 0; }
};

// Set up once per profile, like the decoder it holds.
class ValueComparison
{
public:
    // REG must outlive the comparison; VIEW is read once.
    ValueComparison(const RegisterDescription& reg, const ProfileView& view);
    // Lowest bit first, a field before a hidden bit at its low bit; valid
    // until the next call.
    const std::vector<Difference>& compare(std::uint64_t a, std::uint64_t b);

private:
    RegisterDecoder m_decoder;
    std::vector<DecodedItem> m_items[2];
    std::vector<Difference> m_differences;
};

// The register's bits as the window shows them: captions and hidden cells.
ProfileView viewOf(const RegisterModel& model);

// Whether FIELD of the model reads differently in the reference; false
// without a reference. The field list marks its rows by this.
bool fieldDiffers(const RegisterModel& model, std::size_t field);

// What the window says beside the binary readout while a reference is
// pinned: "same as the reference 0000_0041", or "differs from the reference
// 0000_0041 in MODE, IRQ, 1 << 9" with at most a few names and a count of
// the rest. Fields go by their names, bits by their captions, but a bit
// that is a one-bit field of REG by the field's name.
wxString comparisonNote(std::uint64_t reference, int widthBits, const std::vector<Difference>& differences,
                        const RegisterDescription& reg, const ProfileView& view);

} // namespace tessarin
