#pragma once
// The register the window shows, without the window: its value, which bits
// are hidden, their captions, and what the loaded profile says of its
// fields. Every view (cells, decimal and hex fields, the field list)
// renders this and forwards input to it, so the rules live in one place
// and are tested without a display.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileRules.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

class RegisterModel
{
public:
    // The most bits a register has; bits() says how many this one has now.
    static constexpr int kMaxBits = kMaxRegisterBits;

    RegisterModel();

    // 32, or 64 while a 64-bit profile is loaded: the cells the views show
    // and the bits a value may have. Bits at and above it are always 0.
    int bits() const { return m_description.cellCount(); }
    std::uint64_t value() const { return m_value; }
    bool isSet(int bit) const { return bit >= 0 && bit < kMaxBits && ((m_value >> bit) & 1u); }
    bool isHidden(int bit) const { return bit >= 0 && bit < kMaxBits && ((m_hidden >> bit) & 1u); }
    std::uint64_t hiddenMask() const { return m_hidden; }
    const wxString& caption(int bit) const { return m_captions[static_cast<std::size_t>(bit)]; }
    // What the loaded profile says beyond captions; empty without one.
    const RegisterDescription& description() const { return m_description; }
    // Digits a hex view pads to: the register's documented width, else 32.
    int width() const;

    // A press on a shown cell flips its bit.
    void press(int bit);
    // Sets every shown bit; hidden bits keep their value.
    void allOn();
    // Clears the register, hidden bits included.
    void allOff();
    // The whole value at once, hidden bits included: what the decimal and
    // hex fields enter. Bits beyond bits() are dropped.
    void setValue(std::uint64_t value);

    // Captions back to their defaults, then the profile's: a bit it hides
    // is cleared; visibility it does not state stays as an earlier profile
    // left it.
    void load(const ProfileLayout& layout);
    // Default captions, every bit shown, no description; the value stays,
    // but for the bits above 31 of a 64-bit register, which are dropped.
    void unload();
    // The set bits the last load cleared because its profile hides them,
    // while the value is still the one that load left; 0 afterwards.
    // Counts loads and unloads: what a view worked out from the description
    // holds while this stays the same.
    unsigned layoutGeneration() const { return m_layoutGeneration; }
    std::uint64_t clearedByLoad() const { return m_value == m_valueAfterLoad ? m_clearedByLoad : 0; }
    // The set bits a load or unload dropped because the register became
    // narrower (64 to 32 bits), while the value is still the one it left.
    std::uint64_t droppedByNarrowing() const { return m_value == m_valueAfterLoad ? m_droppedByNarrowing : 0; }

    // A value pinned to compare the register with. It stays through loads
    // and every change of the value until it is cleared.
    const std::optional<std::uint64_t>& reference() const { return m_reference; }
    void pinReference(std::uint64_t value) { m_reference = value; }
    void clearReference() { m_reference.reset(); }
    // The bits whose value differs from the reference; 0 without one.
    std::uint64_t differingBits() const { return m_reference ? m_value ^ *m_reference : 0; }

    // The fields that hold BIT, by their index, in file order: a tooltip
    // asks at every press, and a profile may have thousands of fields.
    const std::vector<std::size_t>& fieldsAt(int bit) const { return m_fieldsAt[static_cast<std::size_t>(bit)]; }

    std::uint64_t fieldValue(std::size_t field) const;
    // Sets exactly the field's bits; false (and nothing changes) when the
    // value does not fit the field.
    bool setField(std::size_t field, std::uint64_t value);
    // The documented reset value applied to the bits whose reset is
    // defined; false when the profile gives none.
    bool applyReset();

private:
    std::uint64_t m_value = 0;
    std::uint64_t m_hidden = 0;
    // After a change of width: the bits beyond the new width dropped.
    void narrowTo(int bits);

    std::array<wxString, kMaxBits> m_captions;
    RegisterDescription m_description;
    std::array<std::vector<std::size_t>, kMaxBits> m_fieldsAt;
    std::optional<std::uint64_t> m_reference;
    std::uint64_t m_clearedByLoad = 0;
    std::uint64_t m_droppedByNarrowing = 0;
    std::uint64_t m_valueAfterLoad = 0;
    unsigned m_layoutGeneration = 0;
};

} // namespace tessarin
