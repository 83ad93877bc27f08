#pragma once
// A field as a header's macros give it: a family of macros sharing the
// field's name with endings that say what each holds. NAME_Pos and NAME_Msk
// (CMSIS, Nordic, ASF), NAME_SHIFT and NAME_MASK (libopencm3, NXP; the mask
// shifted or not), NAME_LSB with NAME_BITS or NAME_MSB and the field's
// NAME_RESET and NAME_ACCESS (pico).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/header/ConstExpr.h"
#include "import/header/HeaderMacros.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

// One run of set bits within 32: its low bit and width.
std::optional<std::pair<int, int>> contiguousBits(std::uint64_t mask);

inline std::uint64_t maskOf(int lsb, int width)
{
    return ((std::uint64_t{1} << width) - 1) << lsb;
}

// A macro written under a field's name: one of its bits (NAME_0) or one
// of its values (NAME_ENABLED, NAME_X_Val).
struct FieldChild {
    const Macro* macro;
    std::string suffix; // the name after the field's and its "_"
    ConstValue value;
};

struct HeaderField {
    std::string base; // the name the field's macros share, register included
    int lsb = 0;
    int width = 1;
    std::size_t line = 0; // of its first macro
    std::string description;     // beside the field's own name
    std::string positionComment; // beside its position
    std::string bitfieldComment; // beside its bitfield in a register union
    FieldAccess access = FieldAccess::Unspecified;
    std::string modifiedWriteValues;
    std::optional<std::uint64_t> reset; // the field's value at reset
    std::vector<const Macro*> macros;
    std::vector<FieldChild> children;
    std::string registerName; // the part of base that names the register

    std::string shortName() const { return base.substr(registerName.size() + 1); }
    std::uint64_t mask() const { return maskOf(lsb, width); }
};

enum class FieldPart { Pos, Msk, Shift, Mask, Lsb, Msb, Bits, Reset, Access };

struct FieldFamily {
    std::map<FieldPart, const Macro*> parts;
    const Macro* bare = nullptr; // the macro named as the field itself, when it has a value

    // Every macro of the family, in file order.
    std::vector<const Macro*> members() const;
};

// The families among MACROS, by the name they share. NAME_MASK alone is no
// field where NAME is a register (its mask of defined bits, as in ASF), nor
// are _BITS, _MSB, _RESET and _ACCESS without _LSB (a pico register has
// _BITS and _RESET as well).
std::map<std::string, FieldFamily> fieldFamilies(const std::vector<const Macro*>& macros, const MacroTable& table,
                                                 const std::function<bool(const std::string&)>& isRegister);

struct FamilyRefusal {
    const Macro* macro;
    std::string reason;
};

struct FamilyReading {
    std::optional<HeaderField> field;   // nothing when the family cannot be a field
    std::vector<FamilyRefusal> refused; // why not; or the parts of a field that could not be used
};

FamilyReading readFamily(const std::string& base, const FieldFamily& family, ConstExprEvaluator& evaluator);

} // namespace tessarin
