#pragma once
// A field as a header's macros give it: a family of macros sharing the
// field's name with endings that say what each holds. NAME_Pos and NAME_Msk
// (CMSIS, Nordic, ASF), NAME_SHIFT and NAME_MASK (libopencm3, NXP; the mask
// shifted or not), NAME_LSB with NAME_BITS or NAME_MSB and the field's
// NAME_RESET and NAME_ACCESS (pico).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/header/ConstExpr.h"
#include "import/header/HeaderMacros.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

struct TypeMember;

// One run of set bits within 64: its low bit and width.
std::optional<std::pair<int, int>> contiguousBits(std::uint64_t mask);

// Bits LSB..LSB+WIDTH-1; nothing of them past bit 63.
inline std::uint64_t maskOf(int lsb, int width)
{
    return lsb < 0 || lsb >= kMaxRegisterBits ? 0 : bitsOfWidth(width) << lsb;
}

// A macro written under a field's name: one of its bits (NAME_0) or one
// of its values (NAME_ENABLED, NAME_X_Val).
struct FieldChild {
    const Macro* macro;
    std::string suffix; // the name after the field's and its "_"
    ConstValue value;
};

// What few fields have, behind one pointer that stays null until the
// first comes: a header of hundreds of thousands of fields holds only
// the pointer for most of them.
class FieldRarities
{
public:
    // The macros written under a field's name: its bits and values.
    const FieldChild* childrenBegin() const { return rare_ ? rare_->children.data() : nullptr; }
    const FieldChild* childrenEnd() const { return rare_ ? rare_->children.data() + rare_->children.size() : nullptr; }
    void addChild(FieldChild child) { rare().children.push_back(std::move(child)); }

    // In a register union, whose comment may describe it too.
    const TypeMember* bitfield() const { return rare_ ? rare_->bitfield : nullptr; }
    void setBitfield(const TypeMember* member) { rare().bitfield = member; }

    // An SVD word, "" when none.
    const char* modifiedWriteValues() const { return rare_ ? rare_->modifiedWriteValues : ""; }
    void setModifiedWriteValues(const char* word) { rare().modifiedWriteValues = word; }

    // Its value at reset, when its macros give one (pico's _RESET, _DEFAULT).
    std::optional<std::uint64_t> reset() const { return rare_ ? rare_->reset : std::nullopt; }
    void setReset(std::uint64_t value) { rare().reset = value; }

protected:
    // The name and line of a field that no macro gives (a bitfield's).
    std::string_view ownName() const { return rare_ ? rare_->name : std::string_view(); }
    std::uint32_t ownLine() const { return rare_ ? rare_->line : 0; }
    void setOwn(std::string_view name, std::uint32_t line)
    {
        rare().name = name;
        rare().line = line;
    }

private:
    struct Rare {
        std::vector<FieldChild> children;
        const TypeMember* bitfield = nullptr;
        const char* modifiedWriteValues = "";
        std::optional<std::uint64_t> reset;
        std::string_view name;
        std::uint32_t line = 0;
    };
    Rare& rare()
    {
        if (!rare_)
            rare_ = std::make_unique<Rare>();
        return *rare_;
    }
    std::unique_ptr<Rare> rare_;
};

struct FieldChildRange {
    const FieldChild* first;
    const FieldChild* last;
    const FieldChild* begin() const { return first; }
    const FieldChild* end() const { return last; }
};

// Kept small (40 bytes): a dense header has a field every 60 bytes of
// text, and the import should hold a few times the file, not ten.
struct HeaderField : FieldRarities {
    // The name the field's macros share, register included, which starts
    // the name of its first macro (less leading underscores); and the line
    // of that macro. A field no macro gives keeps its own.
    std::string_view base() const { return first_ ? importNameView(first_->name()).substr(0, baseSize_) : ownName(); }
    std::uint32_t line() const { return first_ ? first_->line : ownLine(); }
    // Named by FIRST, its first macro, over the name's first SIZE characters.
    void nameFrom(const Macro* first, std::size_t size)
    {
        first_ = first;
        baseSize_ = static_cast<std::uint16_t>(size);
    }
    // Named so, on LINE, by no macro: NAME views text that outlives it.
    void nameAs(std::string_view name, std::uint32_t line)
    {
        first_ = nullptr;
        setOwn(name, line);
    }

    // Among its macros, the ones whose comments may describe it: the macro named
    // as the field, and its position; read when the profile is made, so a
    // header of hundreds of thousands of fields holds no second view.
    static constexpr std::uint8_t kNoMacro = 0xFF;
    std::uint8_t namedBy = kNoMacro;
    std::uint8_t positionedBy = kNoMacro;
    // Where its own name starts in base, once it is placed in a register
    // (the importer's registerId): after the register's name and "_",
    // or where the importer says, as where base does not start with the
    // register's (Espressif).
    static constexpr std::uint32_t kNoOwnName = std::uint32_t(-1);
    std::uint32_t ownFrom = kNoOwnName;
    static constexpr std::uint32_t kNoRegister = std::uint32_t(-1);
    std::uint32_t registerId = kNoRegister;
    std::uint8_t lsb = 0;
    std::uint8_t width = 1;
    FieldAccess access = FieldAccess::Unspecified;

    FieldChildRange children() const { return {childrenBegin(), childrenEnd()}; }
    std::string shortName() const
    {
        const std::string_view name = base();
        return std::string(name.substr(std::min<std::size_t>(ownFrom, name.size())));
    }
    std::uint64_t mask() const { return maskOf(lsb, width); }

private:
    // Beside the other small parts, so that the record packs to 40 bytes.
    const Macro* first_ = nullptr;
    std::uint16_t baseSize_ = 0; // a macro's name is at most Macro::kMaxNameSize

public:
    // Its macros, in file order: where they start in the importer's one
    // list of every field's, and how many, not a vector of its own each.
    // A family has a macro per ending, its bare name and a twin per part,
    // so the count fits 16 bits.
    std::uint16_t macroCount = 0;
    std::uint32_t macrosAt = 0;
};
static_assert(sizeof(void*) != 8 || sizeof(HeaderField) <= 40, "a field record grew past 40 bytes");

inline std::string_view indexName(const HeaderField& field)
{
    return field.base();
}

// The endings that say what a macro of a field holds, by what they hold:
// its low bit (_Pos, _SHIFT, _LSB, _POSITION, _S), its bits in place
// (_Msk, _MASK, pico's _BITS, _M), its high bit (_MSB), its width
// (_LENGTH, or Linux's _WIDTH beside a _SHIFT) or widest value (_V), its
// reset value (pico's _RESET, _DEFAULT) and its access (_ACCESS).
enum class FieldPart { Pos, Msk, Shift, Mask, Lsb, Msb, Bits, Reset, Access, Position, Length, Width, S, M, V, Default };

struct FieldFamily {
    std::map<FieldPart, const Macro*> parts;
    const Macro* bare = nullptr; // the macro named as the field itself, when it has a value
    // A part written twice, plain under a leading underscore and shifted
    // without it (_X_DEFAULT and X_DEFAULT): the same fact, placed with it.
    std::vector<const Macro*> twins;

    // Every macro of the family, in file order.
    std::vector<const Macro*> members() const;
};

// The families among MACROS, by the name they share less any leading
// underscores. NAME_MASK (or NAME_M) alone is no field where NAME is a
// register (its mask of defined bits, as in ASF), nor are _BITS, _MSB,
// _RESET and _ACCESS without _LSB (a pico register has _BITS and _RESET as
// well); _S, _V, _LENGTH and _DEFAULT say nothing without a position or a
// mask beside them, and _S is a position only below 64; _WIDTH is a
// width only beside a position.
struct RegisterLookup {
    std::function<bool(const std::string&)> isRegister; // the name is a register's
    std::function<bool(const std::string&)> under;      // a register's name and "_" start the name
};

// The families among the MACROS that are CANDIDATEs, each handed to VISIT
// in the order of the names and gone once it returns: a header's hundreds
// of thousands of families are never held at once.
void forEachFieldFamily(const std::vector<Macro>& macros, const std::function<bool(const Macro&)>& candidate,
                        const MacroTable& table, ConstExprEvaluator& evaluator, const RegisterLookup& registers,
                        const std::function<void(std::string_view base, const FieldFamily& family)>& visit);

struct FamilyRefusal {
    const Macro* macro;
    std::string reason;
};

struct FamilyReading {
    std::optional<HeaderField> field;   // nothing when the family cannot be a field
    std::vector<const Macro*> macros;   // the field's, in file order
    std::vector<FamilyRefusal> refused; // why not; or the parts of a field that could not be used
};

// BASE views the macros' text, which the field keeps viewing.
FamilyReading readFamily(std::string_view base, const FieldFamily& family, ConstExprEvaluator& evaluator);

} // namespace tessarin
