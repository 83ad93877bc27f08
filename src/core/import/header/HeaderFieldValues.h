#pragma once
// The macros written under a field's name: NAME_0, NAME_1.. that are its
// bits one by one, and the rest its enumerated values. Vendors write the
// values shifted into place (ST: 0x00000200U for 2 in bits 8..9), as plain
// numbers (Nordic: 0x7UL for 7 in bits 1..3) or both (ASF: NAME_X_Val plain,
// NAME_X shifted); an expression with a shift is in place, NAME_X_Val is
// plain, and for the rest the field's own values decide, else the header's.

#include <string>
#include <vector>

#include "import/header/HeaderFields.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

// Whether plain values that fit both ways are in place in this header: the
// fields whose values fit only one way decide, plain numbers on a tie.
bool valuesInPlace(const std::vector<const HeaderField*>& fields);

struct ChildReading {
    const Macro* macro;
    std::string refusal; // empty: a bit of the field, or one of its values
};

// The field's values in ENUMS; a reading for every child.
std::vector<ChildReading> readFieldValues(const HeaderField& field, bool headerInPlace,
                                          std::vector<EnumeratedValue>& enums);

} // namespace tessarin
