#pragma once
// A register value read and composed field by field: what decode prints for
// each field and bit, and what encode makes of "FIELD=VALUE" and bit names.
// Names are matched as a person types them: exactly, else without regard to
// case when that leaves one answer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileView.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

// The field's bits of REG, shifted down: the one place a field's value is
// taken from a register value.
std::uint64_t fieldValue(const FieldDescription& field, std::uint64_t reg);

// The bits whose reset value the description defines: ResetMask= (all bits
// when absent), never beyond the register's width.
std::uint64_t definedResetBits(const RegisterDescription& reg);
// CURRENT with the defined bits set as at reset, for the window's "Reset
// value" and tspr encode --from-reset alike; the reset value's bits beyond
// the register's width are never applied. CURRENT when there is no reset
// value.
std::uint64_t withResetValue(const RegisterDescription& reg, std::uint64_t current);
// Of the HIDDEN bits, those the documented reset value sets: set in a value
// they are no fault, as the hardware leaves them so.
std::uint64_t hiddenSetAtReset(const RegisterDescription& reg, std::uint64_t hidden);

// The entry that gives VALUE its meaning on the side of USAGE (Read or
// Write); an entry for both sides counts on each; a "default" entry answers
// for the values no other entry names. Nothing when none does.
const EnumeratedValue* meaningOf(const FieldDescription& field, std::uint64_t value, EnumUsage side);

// What a field's value means as the register is read, one rule for the
// cell tooltip, the field list and tspr decode. Only read-side entries
// (and those for both sides) name what is read; a field that lists values,
// on whichever side, and none of them for this read is said to have no
// listed meaning, so a write-only list never looks like a read meaning.
struct ReadMeaning {
    const EnumeratedValue* entry = nullptr; // the entry naming the value read
    bool unlisted = false;                  // values are listed, none for this read
    // The read side lists values and this is none of them: the documentation
    // says it cannot be read, which decode reports as a finding.
    bool contradicts = false;
};
ReadMeaning readMeaning(const FieldDescription& field, std::uint64_t value);

// One line of a decoded value: a field, or a set bit outside the fields
// shown, from the lowest bit up.
struct DecodedItem {
    const FieldDescription* field = nullptr; // nothing for a single bit
    int lsb = 0;
    std::uint64_t value = 0;                 // the field's value; 1 for a bit
    const EnumeratedValue* meaning = nullptr;
    bool unlisted = false; // the field lists values, and none names this read (ReadMeaning)
    bool contradicts = false; // the field lists values it reads as, and this is none of them
    bool hidden = false;   // a set bit the profile hides
    bool asReset = false;  // a hidden bit that is set at reset as well, so no fault
    bool finding() const { return contradicts || (hidden && !asReset); }
};

// Set up once per profile, then cheap per value: decode reads streams.
class RegisterDecoder
{
public:
    // REG must outlive the decoder; VIEW is read once.
    RegisterDecoder(const RegisterDescription& reg, const ProfileView& view);
    // Multi-bit fields always, one-bit fields that have meanings always,
    // other set bits (and set hidden bits, even inside a field) as bits.
    void decode(std::uint64_t value, std::vector<DecodedItem>& items) const;
    // Hidden bits whose documented reset value is 1.
    std::uint64_t hiddenSetAtReset() const { return m_setAtReset; }

private:
    std::vector<const FieldDescription*> m_fields; // shown as fields, by low bit
    std::uint64_t m_fieldBits = 0;
    std::uint64_t m_hidden = 0;
    std::uint64_t m_setAtReset = 0;                 // hidden bits whose documented reset is 1
};

// What one encode operand decides: bits and the value they take.
struct Setting {
    std::uint64_t mask = 0;
    std::uint64_t bits = 0;   // within mask
    std::string error;        // when the operand cannot be used; the rest is then empty
    std::string target;       // "bit 3 (EN)" or "field MODE (bits 4-5)", for messages
};

// NAME sets a bit: a caption (default captions included), a bit number or a
// one-bit field. NAME=VALUE sets a field or a bit to VALUE: a number in any
// form the value parser takes, or the name of one of the field's meanings.
Setting resolveSetting(const RegisterDescription& reg, const ProfileView& view, const wxString& operand);

} // namespace tessarin
