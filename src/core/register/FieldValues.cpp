/*
 * Takes a register value apart into field values and meanings, and turns a typed operand into the
 * bits it sets. For reading, RegisterDecoder picks its fields and hidden bits once; decode then
 * walks the bits upward and names field values through readMeaning and meaningOf. For writing,
 * resolveSetting finds the name with lookUp and the value with valueFor, checks that it fits, and
 * returns mask and bits for the caller to apply. Failures on the writing side come back as message
 * text.
 */
#include "register/FieldValues.h"

#include <algorithm>

#include "text/NearestNames.h"
#include "text/RegisterValueParser.h"

namespace tessarin {

std::uint64_t fieldValue(const FieldDescription& field, std::uint64_t reg)
{
    // An empty mask already gives 0; the shift count is then 0 as well, so the lsb of such a field
    // is not used. With mask 0x30 and lsb 4, a register of 0x25 gives 2.
    return (reg & field.mask()) >> (field.mask() ? field.lsb : 0);
}

std::uint64_t definedResetBits(const RegisterDescription& reg)
{
    // An absent reset mask counts as all ones until the width cuts it, so a 16-bit register
    // without one gives 0xFFFF.
    return reg.resetMask.value_or(~std::uint64_t{0}) & bitsOfWidth(reg.width);
}

std::uint64_t withResetValue(const RegisterDescription& reg, std::uint64_t current)
{
    if (!reg.resetValue)
        return current;
    const std::uint64_t defined = definedResetBits(reg);
    // Undefined bits keep their current state: current 0xAB, reset value 0x5C and defined bits
    // 0x0F give 0xAC.
    return (current & ~defined) | (*reg.resetValue & defined);
}

std::uint64_t hiddenSetAtReset(const RegisterDescription& reg, std::uint64_t hidden)
{
    return reg.resetValue ? hidden & *reg.resetValue & definedResetBits(reg) : 0;
}

const EnumeratedValue* meaningOf(const FieldDescription& field, std::uint64_t value, EnumUsage side)
{
    const EnumeratedValue* fallback = nullptr;
    for (const EnumeratedValue& e : field.enums) {
        if (e.usage != EnumUsage::ReadWrite && e.usage != side)
            continue;
        // A default entry is only remembered, since a later entry may still name the value
        // exactly. Its own value is not compared, and of several defaults the first is kept.
        if (e.isDefault) {
            if (!fallback)
                fallback = &e;
        } else if (e.value == value) {
            return &e;
        }
    }
    return fallback;
}

namespace {

bool hasMeanings(const FieldDescription& field, EnumUsage side)
{
    return std::any_of(field.enums.begin(), field.enums.end(),
                       [&](const EnumeratedValue& e) { return e.usage == EnumUsage::ReadWrite || e.usage == side; });
}

} // namespace

ReadMeaning readMeaning(const FieldDescription& field, std::uint64_t value)
{
    ReadMeaning meaning;
    meaning.entry = meaningOf(field, value, EnumUsage::Read);
    // With read entries for 0 and 1 and no default, a value of 2 sets both flags. With write
    // entries alone, only unlisted is set, as the read side then makes no claim to contradict.
    if (!meaning.entry && !field.enums.empty()) {
        meaning.unlisted = true;
        meaning.contradicts = hasMeanings(field, EnumUsage::Read);
    }
    return meaning;
}

RegisterDecoder::RegisterDecoder(const RegisterDescription& reg, const ProfileView& view)
{
    for (const FieldDescription& field : reg.fields) {
        // A one-bit field without read meanings is left out of m_fieldBits too, so decode reports
        // it as a plain bit when it is set.
        if (field.mask() == 0 || (field.width == 1 && !hasMeanings(field, EnumUsage::Read)))
            continue;
        m_fields.push_back(&field);
        m_fieldBits |= field.mask();
    }
    // decode moves through this list once and never back, so it has to ascend by low bit. The
    // stable sort keeps fields with the same low bit in description order.
    std::stable_sort(m_fields.begin(), m_fields.end(),
                     [](const FieldDescription* a, const FieldDescription* b) { return a->lsb < b->lsb; });
    for (int bit = 0; bit < kMaxRegisterBits; ++bit)
        if (view[static_cast<std::size_t>(bit)].hidden)
            m_hidden |= std::uint64_t{1} << bit;
    // Needs m_hidden complete, so it follows the loop. The qualifier is required because the
    // member function of the same name would otherwise hide the free one.
    m_setAtReset = tessarin::hiddenSetAtReset(reg, m_hidden);
}

void RegisterDecoder::decode(std::uint64_t value, std::vector<DecodedItem>& items) const
{
    items.clear();
    auto field = m_fields.begin();
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
        // Several fields may start at the same bit; each gives its item before the bit itself is
        // looked at.
        for (; field != m_fields.end() && (*field)->lsb == bit; ++field) {
            DecodedItem item;
            item.field = *field;
            item.lsb = bit;
            item.value = fieldValue(**field, value);
            const ReadMeaning meaning = readMeaning(**field, item.value);
            item.meaning = meaning.entry;
            item.unlisted = meaning.unlisted;
            item.contradicts = meaning.contradicts;
            items.push_back(item);
        }
        const std::uint64_t one = std::uint64_t{1} << bit;
        // A set bit inside a shown field is covered by the field's item, unless it is hidden: then
        // it gets an item of its own as well, so that finding() can report it. With a field on
        // bits 4-5, bit 5 hidden and a value of 0x30, the items are the field with value 3 and
        // then bit 5.
        if (!(value & one) || ((m_fieldBits & one) && !(m_hidden & one)))
            continue;
        DecodedItem item;
        item.lsb = bit;
        item.value = 1;
        item.hidden = (m_hidden & one) != 0;
        item.asReset = (m_setAtReset & one) != 0;
        items.push_back(item);
    }
}

// --- Encoding ------------------------------------------------------------

namespace {

struct Target {
    const FieldDescription* field = nullptr;
    int lsb = 0;
    int width = 1;
    std::string label;
};

std::string bitRange(int lsb, int width)
{
    // The upper end is inclusive: lsb 4 with width 2 reads "bits 4-5".
    return width == 1 ? "bit " + std::to_string(lsb)
                      : "bits " + std::to_string(lsb) + "-" + std::to_string(lsb + width - 1);
}

Target bitTarget(const ProfileView& view, int bit)
{
    // With no field there are no value names to search, so valueFor takes only a number for this
    // target.
    return {nullptr, bit, 1, "bit " + std::to_string(bit) + " (" + view[static_cast<std::size_t>(bit)].caption.utf8_string() + ")"};
}

Target fieldTarget(const FieldDescription& field)
{
    return {&field, field.lsb, field.width, "field " + field.name + " (" + bitRange(field.lsb, field.width) + ")"};
}

std::string quoted(const wxString& name)
{
    return "\"" + name.utf8_string() + "\"";
}

// Names a list in an error: enough to spot the one meant.
std::string listed(const std::vector<std::string>& names)
{
    constexpr std::size_t kShown = 40;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i)
        text += (i ? ", " : "") + names[i];
    return names.size() > kShown ? text + ", ..." : text;
}

// What a message offers for a name that answers to nothing: the nearest
// names; failing those, a list of a few is given whole (as ALL says it), and
// a long one only counted.
std::string suggestion(const std::string& typed, const std::vector<std::string>& known,
                       const std::string& all, const std::string& whose)
{
    constexpr std::size_t kListedWhole = 8;
    const std::vector<std::string> nearest = nearestNames(typed, known);
    if (!nearest.empty())
        return "; did you mean " + listed(nearest) + "?";
    if (known.empty())
        return {};
    if (known.size() <= kListedWhole)
        return all;
    return "; none of the " + std::to_string(known.size()) + " names " + whose + " gives is close to it";
}

// lookUp fills one of the two: the target, or the error that says why there is none.
struct Lookup {
    std::optional<Target> target;
    std::string error;
};

// Exact names first: a caption wins over a field for a bare name, as it
// always won over a bit number; with a value, the field wins. Then the bit
// number, then the names again without regard to case.
Lookup lookUp(const RegisterDescription& reg, const ProfileView& view, const wxString& name, bool fieldFirst)
{
    // Exact and case-blind matches are kept apart, because the second kind is consulted only after
    // exact names and bit numbers have failed.
    std::vector<int> exactBits;
    std::vector<int> foldedBits;
    const wxString folded = name.Lower();
    for (int bit = 0; bit < reg.cellCount(); ++bit) {
        const wxString& caption = view[static_cast<std::size_t>(bit)].caption;
        if (caption == name)
            exactBits.push_back(bit);
        else if (caption.Lower() == folded)
            foldedBits.push_back(bit);
    }
    std::vector<const FieldDescription*> exactFields;
    std::vector<const FieldDescription*> foldedFields;
    for (const FieldDescription& field : reg.fields) {
        // A field without bits cannot be set, so its name is not recognised here, nor offered as a
        // suggestion below.
        if (field.mask() == 0)
            continue;
        const wxString fieldName = wxString::FromUTF8(field.name);
        if (fieldName == name)
            exactFields.push_back(&field);
        else if (fieldName.Lower() == folded)
            foldedFields.push_back(&field);
    }

    // Callers pass at least one bit. A caption "EN" on bits 3 and 7 cannot be resolved, so the
    // message lists 3 and 7, which are unique.
    auto bitsAnswer = [&](const std::vector<int>& bits) -> Lookup {
        if (bits.size() == 1)
            return {bitTarget(view, bits.front()), {}};
        std::string list;
        for (const int bit : bits)
            list += (list.empty() ? "" : ", ") + std::to_string(bit);
        return {std::nullopt, quoted(name) + " names bits " + list + "; give the bit number"};
    };
    auto fieldsAnswer = [&](const std::vector<const FieldDescription*>& fields) -> Lookup {
        if (fields.size() == 1)
            return {fieldTarget(*fields.front()), {}};
        return {std::nullopt, quoted(name) + " names " + std::to_string(fields.size()) + " fields"};
    };
    if (fieldFirst && !exactFields.empty())
        return fieldsAnswer(exactFields);
    if (!exactBits.empty())
        return bitsAnswer(exactBits);
    if (!exactFields.empty())
        return fieldsAnswer(exactFields);

    unsigned long number = 0;
    const bool digitsOnly = !name.empty() && name.find_first_not_of("0123456789") == wxString::npos;
    // Two digits are enough for any bit of a 64-bit value, and the limit keeps long digit strings
    // out of the conversion. "07" means bit 7; "32" on a register of 32 cells is no bit number and
    // goes on to the case-blind names.
    if (digitsOnly && name.length() <= 2 && name.ToULong(&number) && number < static_cast<unsigned long>(reg.cellCount()))
        return {bitTarget(view, static_cast<int>(number)), {}};

    // A one-bit field and its bit's caption are one answer, not two.
    std::vector<Target> candidates;
    for (const FieldDescription* field : foldedFields)
        candidates.push_back(fieldTarget(*field));
    for (const int bit : foldedBits) {
        // When "en" matches both a one-bit field EN and the caption of its bit, the field is the
        // one kept, so its value names stay available to valueFor.
        const bool same = std::any_of(foldedFields.begin(), foldedFields.end(), [&](const FieldDescription* f) {
            return f->width == 1 && f->lsb == bit;
        });
        if (!same)
            candidates.push_back(bitTarget(view, bit));
    }
    if (candidates.size() == 1)
        return {candidates.front(), {}};
    if (candidates.size() > 1) {
        std::vector<std::string> names;
        for (const Target& t : candidates)
            names.push_back(t.label);
        return {std::nullopt, quoted(name) + " could be " + listed(names) + "; give the name exactly"};
    }

    std::vector<std::string> known;
    for (const FieldDescription& field : reg.fields)
        if (field.mask() != 0)
            known.push_back(field.name);
    for (int bit = 0; bit < reg.cellCount(); ++bit) {
        const BitView& cell = view[static_cast<std::size_t>(bit)];
        // Only labelled cells are offered, although lookUp accepts default captions too. The
        // search keeps out a caption that repeats a field's name.
        if (cell.labelled && std::find(known.begin(), known.end(), cell.caption.utf8_string()) == known.end())
            known.push_back(cell.caption.utf8_string());
    }
    const std::string what = reg.fields.empty() ? "unknown bit name " : "unknown bit or field name ";
    return {std::nullopt, what + quoted(name) +
                              suggestion(name.utf8_string(), known, "; the profile names " + listed(known), "the profile")};
}

struct ValueLookup {
    std::optional<std::uint64_t> value;
    std::string error;
};

// A number, or the name of one of the field's write meanings.
ValueLookup valueFor(const Target& target, const wxString& text)
{
    // The number is tried first, so a value name that also parses as a number is taken as the
    // number. The parser gets the full register limit, not the target's width; resolveSetting
    // checks the fit afterwards.
    const ParsedValue parsed = parseRegisterValue(text.utf8_string(), false, kMaxRegisterBits);
    if (parsed.ok)
        return {parsed.value, {}};
    const std::string what = target.label + "=" + text.utf8_string();
    if (!target.field || !hasMeanings(*target.field, EnumUsage::Write))
        return {std::nullopt, what + ": " + parsed.error};

    std::vector<const EnumeratedValue*> exact;
    std::vector<const EnumeratedValue*> folded;
    std::vector<std::string> names;
    for (const EnumeratedValue& e : target.field->enums) {
        // An entry that only describes reads is neither matched nor suggested, since the value is
        // about to be written.
        if (e.usage == EnumUsage::Read)
            continue;
        names.push_back(e.name);
        const wxString name = wxString::FromUTF8(e.name);
        if (name == text)
            exact.push_back(&e);
        else if (name.Lower() == text.Lower())
            folded.push_back(&e);
    }
    // Names that differ only in case stay usable: one exact match is enough to set all the
    // case-blind ones aside.
    const auto& found = exact.empty() ? folded : exact;
    if (found.empty())
        return {std::nullopt, what + ": neither a number (" + parsed.error + ") nor a value name of " +
                                  target.field->name +
                                  suggestion(text.utf8_string(), names, " (" + listed(names) + ")", "the field")};
    std::vector<std::string> candidates;
    bool same = true;
    for (const EnumeratedValue* e : found) {
        candidates.push_back(e->name + (e->isDefault ? " (default)" : " = " + std::to_string(e->value)));
        // Several matches are still one answer when they agree on the value, as two entries that
        // both stand for 3 do. A default entry has no single value, so it breaks the agreement.
        same = same && !e->isDefault && e->value == found.front()->value;
    }
    // A lone default leaves same false as well, so this test has to come before the next one to
    // give its own message.
    if (found.front()->isDefault && found.size() == 1)
        return {std::nullopt, what + ": " + found.front()->name +
                                  " stands for every value no other name gives; give a number"};
    if (!same)
        return {std::nullopt, what + ": could be " + listed(candidates) + "; give the name exactly or a number"};
    return {found.front()->value, {}};
}

} // namespace

Setting resolveSetting(const RegisterDescription& reg, const ProfileView& view, const wxString& operand)
{
    Setting setting;
    const auto equals = operand.find('=');
    // A caption may itself hold "=": the whole operand is tried as a name first.
    Lookup whole = lookUp(reg, view, operand, false);
    // An operand without "=" always ends in this branch; one with "=" does so only when its whole
    // text is a known name.
    if (equals == wxString::npos || whole.target) {
        if (!whole.target) {
            setting.error = whole.error;
            return setting;
        }
        if (whole.target->width != 1) {
            setting.error = whole.target->label + " is wider than one bit; give " +
                            operand.utf8_string() + "=VALUE";
            return setting;
        }
        // A bare name sets its bit to 1, so mask and bits are equal: bit 3 gives 0x8 for both.
        setting.mask = setting.bits = std::uint64_t{1} << whole.target->lsb;
        setting.target = whole.target->label;
        return setting;
    }

    // A name may hold "=" too ("A=B=1" sets "A=B" to 1 when the profile has
    // "A=B"): the split is at the last "=" that leaves a known name, and a
    // name that is none is reported as the text before the first "=".
    std::optional<Lookup> named;
    std::size_t split = equals;
    // The search runs from the right and stops before the first "=", which keeps at above 0 and at
    // - 1 from wrapping. For "A=B=1" it tries "A=B"; if that is unknown, the lookup below takes
    // "A", with "B=1" as the value text.
    for (std::size_t at = operand.rfind('='); at != wxString::npos && at > equals; at = operand.rfind('=', at - 1)) {
        Lookup longer = lookUp(reg, view, operand.Left(at), true);
        if (longer.target) {
            named = std::move(longer);
            split = at;
            break;
        }
    }
    // Also the ordinary case: with a single "=" the loop body never runs.
    if (!named)
        named = lookUp(reg, view, operand.Left(equals), true);
    if (!named->target) {
        setting.error = named->error;
        return setting;
    }
    const Target& target = *named->target;
    const ValueLookup value = valueFor(target, operand.Mid(split + 1));
    if (!value.value) {
        setting.error = value.error;
        return setting;
    }
    const std::uint64_t largest = bitsOfWidth(target.width);
    // Checked before the shift, as a value too large would spill into the bits above the target. A
    // field on bits 4-5 takes 0 to 3: 2 gives mask 0x30 and bits 0x20, while 4 is refused.
    if (*value.value > largest) {
        setting.error = target.label + ": " + std::to_string(*value.value) + " does not fit; it takes 0.." +
                        std::to_string(largest);
        return setting;
    }
    setting.mask = largest << target.lsb;
    setting.bits = *value.value << target.lsb;
    setting.target = target.label;
    return setting;
}

} // namespace tessarin
