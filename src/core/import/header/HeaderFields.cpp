/*
 * Groups a header's macros by the endings of their names and turns each group into a bit field
 * with a low bit, a width and, where given, a reset value and access. forEachFieldFamily gathers
 * the candidates, sorts them by shared name, builds one family at a time, prunes the parts that
 * cannot be what they seem and hands on what is left. readFamily expects such a pruned family and
 * returns either a field or the reasons against it. Both ask the same ConstExprEvaluator for
 * values. Families and readings hold pointers to the macros and views of their text, so the macro
 * vector must stay in place while they are used.
 */
#include "import/header/HeaderFields.h"

#include <algorithm>
#include <initializer_list>

#include "import/header/HeaderSource.h"

namespace tessarin {

namespace {

// The bits a field may lie in: a 64-bit register's.
constexpr std::uint64_t kBits = kMaxRegisterBits;

struct Ending {
    const char* text;
    FieldPart part;
};

// Each ending has its only underscore at the front, so none is the tail of another: a name matches
// one entry at most, and the order of the entries does not matter.
constexpr Ending kEndings[] = {{"_Pos", FieldPart::Pos},     {"_Msk", FieldPart::Msk},   {"_SHIFT", FieldPart::Shift},
                               {"_MASK", FieldPart::Mask},   {"_LSB", FieldPart::Lsb},   {"_MSB", FieldPart::Msb},
                               {"_BITS", FieldPart::Bits},   {"_RESET", FieldPart::Reset},
                               {"_ACCESS", FieldPart::Access}, {"_POSITION", FieldPart::Position},
                               {"_LENGTH", FieldPart::Length}, {"_WIDTH", FieldPart::Width},
                               {"_DEFAULT", FieldPart::Default},
                               {"_S", FieldPart::S},         {"_M", FieldPart::M},       {"_V", FieldPart::V}};

// pico's access words, as CMSIS-SVD names the same: SC (cleared by the
// hardware once written) reads and writes; WC clears what a 1 is written
// to; RF and WF are the two ends of a FIFO.
struct AccessWord {
    const char* word;
    FieldAccess access;
    // Empty when writing has no special effect. The words are literals, so a field can keep the
    // bare pointer.
    const char* modifiedWriteValues;
};

constexpr AccessWord kAccessWords[] = {{"RO", FieldAccess::ReadOnly, ""},  {"WO", FieldAccess::WriteOnly, ""},
                                       {"RW", FieldAccess::ReadWrite, ""}, {"SC", FieldAccess::ReadWrite, ""},
                                       {"WC", FieldAccess::ReadWrite, "oneToClear"},
                                       {"RF", FieldAccess::ReadOnly, ""},  {"WF", FieldAccess::WriteOnly, ""}};

// Quotes and blanks are dropped before comparing, so "RW" in quotes and a bare RW both match. The
// comparison is case-sensitive, and null means the word is not in the table.
const AccessWord* accessOf(std::string_view body)
{
    std::string word;
    for (const char c : body)
        if (c != '"' && c != ' ' && c != '\t')
            word += c;
    for (const AccessWord& known : kAccessWords)
        if (word == known.word)
            return &known;
    return nullptr;
}

} // namespace

// Strips the zeros below the lowest set bit, then checks that what remains is unbroken. 0x0C gives
// low bit 2 and run 3, so {2, 2}; 0x0A gives run 5, and 5 & 6 is not 0, so nothing.
std::optional<std::pair<int, int>> contiguousBits(std::uint64_t mask)
{
    // Without a set bit the loop below would never stop at one and would shift past the type's
    // width.
    if (mask == 0)
        return std::nullopt;
    int low = 0;
    while (!((mask >> low) & 1u))
        ++low;
    // Adding 1 to an unbroken run carries into the next bit and leaves nothing in common with it
    // (7 & 8 is 0). A run of all 64 bits wraps to 0 and passes as well.
    const std::uint64_t run = mask >> low;
    if ((run & (run + 1)) != 0)
        return std::nullopt;
    // All 64 bits are one run too: counted without shifting by 64.
    int width = 0;
    while (width < kMaxRegisterBits && ((run >> width) & 1u))
        ++width;
    return std::make_pair(low, width);
}

std::vector<const Macro*> FieldFamily::members() const
{
    std::vector<const Macro*> all;
    for (const auto& part : parts)
        all.push_back(part.second);
    all.insert(all.end(), twins.begin(), twins.end());
    if (bare)
        all.push_back(bare);
    // The parts come out of the map in enum order, so they are sorted by line here. readFamily
    // names the field after the first of them.
    std::sort(all.begin(), all.end(), [](const Macro* a, const Macro* b) { return a->line < b->line; });
    return all;
}

namespace {

bool has(const FieldFamily& family, FieldPart part)
{
    return family.parts.count(part) != 0;
}

// Drops the parts that cannot be what their ending says, by their values
// and what stands beside them.
void pruneParts(const std::string& base, FieldFamily& family, ConstExprEvaluator& evaluator,
                const RegisterLookup& registers)
{
    const auto& isRegister = registers.isRegister;
    auto& parts = family.parts;
    // Uses at(), which throws for a missing part, so callers test has() first. Empty when the
    // macro has no constant value.
    auto value = [&](FieldPart p) -> std::optional<std::uint64_t> {
        const auto v = evaluator.valueOf(*parts.at(p));
        return v ? std::optional<std::uint64_t>(v->value) : std::nullopt;
    };
    if (!has(family, FieldPart::Lsb))
        for (const FieldPart part : {FieldPart::Msb, FieldPart::Bits, FieldPart::Reset, FieldPart::Access})
            parts.erase(part);
    if (has(family, FieldPart::Mask) && !has(family, FieldPart::Shift) && isRegister(base))
        parts.erase(FieldPart::Mask);
    // A lone NAME_M is a mask only under a register the header declares
    // (TivaWare); elsewhere it is as likely a field called M.
    if (has(family, FieldPart::M) && !has(family, FieldPart::S) && (isRegister(base) || !registers.under(base)))
        parts.erase(FieldPart::M);
    // A shift is a bit number; a mask or widest value is one run of bits.
    if (has(family, FieldPart::S) && (!value(FieldPart::S) || *value(FieldPart::S) >= kBits))
        parts.erase(FieldPart::S);
    // The values are checked before the rules on neighbours below, so that an _M dropped here no
    // longer counts as support for an _S.
    for (const FieldPart part : {FieldPart::M, FieldPart::V})
        if (has(family, part) && (!value(part) || !contiguousBits(*value(part))))
            parts.erase(part);
    const bool placed = has(family, FieldPart::M) || family.bare;
    if (has(family, FieldPart::S) && !placed && !has(family, FieldPart::V))
        parts.erase(FieldPart::S);
    // An _S survives on the strength of a _V alone, but a _V without its _S has no low bit to
    // start from. This must follow the checks that may drop _S.
    if (has(family, FieldPart::V) && !has(family, FieldPart::S))
        parts.erase(FieldPart::V);
    if (has(family, FieldPart::Length) && !has(family, FieldPart::Position))
        parts.erase(FieldPart::Length);
    const bool positioned = has(family, FieldPart::Pos) || has(family, FieldPart::Shift) ||
                            has(family, FieldPart::Lsb) || has(family, FieldPart::Position) || has(family, FieldPart::S);
    if (has(family, FieldPart::Width) && !positioned)
        parts.erase(FieldPart::Width);
    // Something must still say where the bits are. NAME beside only NAME_DEFAULT is no family,
    // even if NAME has a value.
    const bool located = std::any_of(parts.begin(), parts.end(), [](const auto& p) {
        return p.first != FieldPart::Default && p.first != FieldPart::Reset && p.first != FieldPart::Access &&
               p.first != FieldPart::Width;
    });
    if (!located)
        parts.clear();
}

} // namespace

void forEachFieldFamily(const std::vector<Macro>& macros, const std::function<bool(const Macro&)>& candidate,
                        const MacroTable& table, ConstExprEvaluator& evaluator, const RegisterLookup& registers,
                        const std::function<void(std::string_view base, const FieldFamily& family)>& visit)
{
    // Every macro under an ending, sorted by the name it shares with the
    // rest of its family (file order kept within one), so that families are
    // made one after another from 8 bytes a macro.
    struct Member {
        std::uint32_t at;            // in MACROS
        std::uint32_t baseSize : 24; // of importNameView(name), less the ending
        // The widths of the last two make one 32-bit unit, which keeps a member at 8 bytes; the
        // size check in the gathering loop guards the 24 bits.
        std::uint32_t part : 8;      // a FieldPart
    };
    auto base = [&](const Member& member) {
        return importNameView(macros[member.at].name()).substr(0, member.baseSize);
    };
    std::vector<Member> members;
    for (std::size_t at = 0; at < macros.size(); ++at) {
        // Asked for every macro before the first visit, so state that a visit changes cannot alter
        // which macros take part.
        if (!candidate(macros[at]))
            continue;
        const std::string_view name = importNameView(macros[at].name());
        if (name.size() >= (1u << 24))
            continue; // no field's name; and past what a member holds
        for (const Ending& ending : kEndings) {
            if (endsWith(name, ending.text)) {
                // TMR_CTRL_EN_Pos has 15 characters, less 4 for _Pos: the base is the first 11,
                // TMR_CTRL_EN.
                const auto baseSize = static_cast<std::uint32_t>(name.size() - std::string_view(ending.text).size());
                members.push_back({static_cast<std::uint32_t>(at), baseSize, static_cast<std::uint32_t>(ending.part)});
                break;
            }
        }
    }
    std::stable_sort(members.begin(), members.end(),
                     [&](const Member& a, const Member& b) { return base(a) < base(b); });

    // No step here: the inner loop always takes at least the member it starts from, and so moves
    // on to the next name.
    for (std::size_t from = 0; from < members.size();) {
        const std::string_view shared = base(members[from]);
        const std::string name(shared);
        FieldFamily family;
        for (; from < members.size() && base(members[from]) == shared; ++from) {
            const Macro* m = &macros[members[from].at];
            const auto [at, added] = family.parts.emplace(static_cast<FieldPart>(members[from].part), m);
            if (!added) {
                // The plain one (written under a leading underscore) speaks.
                if (m->name()[0] == '_' && at->second->name()[0] != '_')
                    std::swap(at->second, m);
                // M is now whichever macro lost the place: the newcomer, or the one it was swapped
                // with.
                family.twins.push_back(m);
            }
        }
        // A function-like or empty macro of this name gives no bits. The lookup uses the name
        // without leading underscores and does not ask CANDIDATE.
        if (const Macro* bare = table.find(name); bare && !bare->functionLike && !bare->body().empty())
            family.bare = bare;
        // Only once the whole run and the bare macro are in, as the rules look at what stands
        // beside each part.
        pruneParts(name, family, evaluator, registers);
        if (!family.parts.empty())
            visit(shared, family);
    }
}

namespace {

// What a placed field's family says beside its bits: its reset value and
// its access.
void readAttributes(const FieldFamily& family, ConstExprEvaluator& evaluator, HeaderField& field,
                    std::vector<FamilyRefusal>& refused)
{
    auto part = [&](FieldPart p) -> const Macro* {
        const auto found = family.parts.find(p);
        return found != family.parts.end() ? found->second : nullptr;
    };
    // _RESET goes before _DEFAULT; when both are there, the latter is not read.
    const Macro* reset = part(FieldPart::Reset) ? part(FieldPart::Reset) : part(FieldPart::Default);
    if (reset) {
        // Written plain, or shifted into place (X_DEFAULT as (_X_DEFAULT << 8)).
        const auto written = evaluator.valueOf(*reset);
        // For a field in bits 8..11, a shifted 0x300 lies within the mask and gives 3, and a plain
        // 3 gives 3 too. A shifted value with bits outside the mask is taken as it stands and must
        // pass the range check.
        std::optional<std::uint64_t> value;
        if (written && written->shifted && (written->value & ~field.mask()) == 0)
            value = written->value >> field.lsb;
        else if (written)
            value = written->value;
        if (value && *value <= bitsOfWidth(field.width))
            field.setReset(*value);
        else
            refused.push_back({reset, "reset value " + shownValue(*reset) + " does not fit the field's " +
                                          std::to_string(field.width) + " bits"});
    }
    if (const Macro* access = part(FieldPart::Access)) {
        if (const AccessWord* known = accessOf(access->body())) {
            field.access = known->access;
            // Skipping the empty word matters for memory: the setter would allocate the field's
            // rare record.
            if (*known->modifiedWriteValues)
                field.setModifiedWriteValues(known->modifiedWriteValues);
        } else {
            refused.push_back({access, "access " + shownValue(*access) + " is not one this import knows"});
        }
    }
}

// Where M is in MACROS, or nowhere.
std::uint8_t placeAmong(const std::vector<const Macro*>& macros, const Macro* m)
{
    // Places are kept in 8 bits with 0xFF meaning none, so only the first 255 macros can be
    // pointed to. A null M gives none.
    const auto at = std::find(macros.begin(), macros.end(), m);
    return m && at != macros.end() && at - macros.begin() < HeaderField::kNoMacro
               ? static_cast<std::uint8_t>(at - macros.begin())
               : HeaderField::kNoMacro;
}

} // namespace

// Takes the bits from a mask if there is one, the bare macro serving when no ending gives it; else
// from a low bit and a width; else from a low bit and a high bit. Whatever else is given is
// checked against that. The field is set only at the end, so a refusal on the way leaves it empty.
FamilyReading readFamily(std::string_view base, const FieldFamily& family, ConstExprEvaluator& evaluator)
{
    auto part = [&](FieldPart p) -> const Macro* {
        const auto found = family.parts.find(p);
        return found != family.parts.end() ? found->second : nullptr;
    };
    FamilyReading reading;
    // Each use returns at once, so the reading is handed on, not copied.
    auto refuse = [&](const Macro* m, const std::string& reason) {
        reading.refused.push_back({m, reason});
        return std::move(reading);
    };
    auto valueOf = [&](const Macro* m) -> std::optional<std::uint64_t> {
        const auto value = evaluator.valueOf(*m);
        return value ? std::optional<std::uint64_t>(value->value) : std::nullopt;
    };
    auto notConstant = [&](const Macro* m) { return evaluator.refusal(*m); };

    auto first = [&](std::initializer_list<FieldPart> parts) -> const Macro* {
        for (const FieldPart p : parts)
            if (const Macro* m = part(p))
                return m;
        return nullptr;
    };
    // The first kind found is used; a second position in the same family is not compared with it.
    const Macro* position = first({FieldPart::Pos, FieldPart::Shift, FieldPart::Lsb, FieldPart::Position, FieldPart::S});
    const Macro* mask = first({FieldPart::Msk, FieldPart::Mask, FieldPart::Bits, FieldPart::M});
    if (!mask)
        mask = family.bare;
    const Macro* msb = part(FieldPart::Msb);
    // A width as a count (_LENGTH, _WIDTH) or as the field's widest value (_V).
    const Macro* widthPart = first({FieldPart::Length, FieldPart::Width, FieldPart::V});

    std::optional<std::uint64_t> lsb;
    // A position that is no constant refuses the family, even if a mask alone could place the
    // field.
    if (position && !(lsb = valueOf(position)))
        return refuse(position, notConstant(position));

    HeaderField field;
    reading.macros = family.members();
    field.nameFrom(reading.macros.front(), base.size());
    if (mask) {
        const auto value = valueOf(mask);
        if (!value)
            return refuse(mask, notConstant(mask));
        // A mask of 0x3 beside a shift of 4 starts at bit 0, so it is moved to 0x30: low bit 4,
        // width 2. Shifting back must give the same mask, or bits were lost past bit 63.
        auto bits = contiguousBits(*value);
        // libopencm3 writes some masks unshifted beside their _SHIFT.
        if (bits && lsb && bits->first == 0 && *lsb > 0 && *lsb < kBits &&
            ((*value << *lsb) >> *lsb) == *value)
            bits = contiguousBits(*value << *lsb);
        if (!bits)
            return refuse(mask, "mask is not one run of bits within 64");
        if (lsb && static_cast<std::uint64_t>(bits->first) != *lsb)
            return refuse(mask, "mask starts at bit " + std::to_string(bits->first) + " but " +
                                    std::string(position->name()) + " is " + std::to_string(*lsb));
        field.lsb = static_cast<std::uint8_t>(bits->first);
        field.width = static_cast<std::uint8_t>(bits->second);
        // A width that disagrees is only noted and the mask's is kept, while a high bit that
        // disagrees, below, refuses the whole field.
        if (const Macro* count = part(FieldPart::Width)) {
            const auto width = valueOf(count);
            if (!width || *width != static_cast<std::uint64_t>(field.width))
                reading.refused.push_back({count, "the mask is " + std::to_string(field.width) + " bits wide but " +
                                                      std::string(count->name()) + " is " + shownValue(*count)});
        }
        if (msb) {
            const auto high = valueOf(msb);
            if (!high || *high != static_cast<std::uint64_t>(field.lsb + field.width - 1))
                return refuse(msb, "mask ends at bit " + std::to_string(field.lsb + field.width - 1) + " but " +
                                       std::string(msb->name()) + " is " + shownValue(*msb));
        }
    } else if (widthPart && lsb) {
        const auto value = valueOf(widthPart);
        std::optional<std::uint64_t> width;
        // A count is the width itself. A widest value must be a run from bit 0: 0x7 gives 3 bits,
        // 0x6 gives none.
        if (value && widthPart != part(FieldPart::V))
            width = *value;
        else if (const auto bits = value ? contiguousBits(*value) : std::nullopt; bits && bits->first == 0)
            width = bits->second;
        // The low bit is tested before the subtraction, which would otherwise wrap. From bit 60 a
        // width of 4 fits and 5 does not.
        if (!width || *width == 0 || *lsb >= kBits || *width > kBits - *lsb)
            return refuse(widthPart, "bits " + std::to_string(*lsb) + " and on, " + shownValue(*widthPart) +
                                         " wide, are not bits of a register");
        field.lsb = static_cast<std::uint8_t>(*lsb);
        field.width = static_cast<std::uint8_t>(*width);
    } else if (msb && lsb) {
        const auto high = valueOf(msb);
        // A high bit below the low one would wrap in the width. Both ends count: 4 to 7 is 4 bits
        // wide.
        if (!high || *high < *lsb || *high >= kBits)
            return refuse(msb, "bits " + std::to_string(*lsb) + " to " + shownValue(*msb) +
                                   " are not bits of a register");
        field.lsb = static_cast<std::uint8_t>(*lsb);
        field.width = static_cast<std::uint8_t>(*high - *lsb + 1);
    } else {
        // Pruning leaves a position in any family without a mask, so POSITION is not null here.
        // The ending named is the one that goes with that kind of position.
        const char* maskEnding = part(FieldPart::Shift)      ? "_MASK"
                                 : part(FieldPart::Lsb)      ? "_BITS"
                                 : part(FieldPart::Position) ? "_MASK"
                                 : part(FieldPart::S)        ? "_M"
                                                             : "_Msk";
        return refuse(position, "no " + std::string(base) + maskEnding + " beside it, so its width is unknown");
    }

    // Needs the low bit and width set above, as reset values are shifted and checked by them.
    readAttributes(family, evaluator, field, reading.refused);
    // Both are places in reading.macros, so whoever stores that list must keep its order.
    field.namedBy = placeAmong(reading.macros, family.bare);
    field.positionedBy = placeAmong(reading.macros, position);
    reading.field = std::move(field);
    return reading;
}

} // namespace tessarin
