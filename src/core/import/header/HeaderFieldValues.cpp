/*
 * Turns the macros that name a field's values into enumerated values, settling for each whether
 * its number is already shifted to the field's position or counts from zero. Values that do not
 * say so themselves are tested both ways. Fields where only one way fits vote for the whole
 * header, and that result, passed back in, decides the fields where both fit. Every child macro
 * gets one reading, whose text is empty unless the value was turned down.
 */
#include "import/header/HeaderFieldValues.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "import/header/HeaderSource.h"

namespace tessarin {

namespace {

// Digits are put in front from the lowest up; the do loop runs once even for zero, giving "0x0".
std::string hex(std::uint64_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return "0x" + text;
}

// A value made with a shift, or one whose name ends in _Val, shows by itself which way it is
// meant, so it has no say in the guess.
bool plainlyWritten(const FieldChild& child)
{
    return !child.value.shifted && !endsWith(child.suffix, "_Val");
}

// Which ways the field's plainly written values fit: in place, as numbers.
std::pair<bool, bool> fits(const HeaderField& field)
{
    // With bits 4..5, the values 0x10 and 0x20 fit only in place, 1 and 2 only as numbers, and 0
    // both ways. A field with no plainly written values also fits both ways.
    bool inPlace = true;
    bool plain = true;
    for (const FieldChild& child : field.children()) {
        if (!plainlyWritten(child))
            continue;
        inPlace = inPlace && (child.value.value & ~field.mask()) == 0;
        plain = plain && child.value.value <= bitsOfWidth(field.width);
    }
    return {inPlace, plain};
}

// NAME_0, NAME_1..: the field's bit of that number, from its low bit.
bool isBitOf(const HeaderField& field, const FieldChild& child)
{
    const std::string& s = child.suffix;
    if (s.empty() || s.size() > 2 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::stoi(s);
    // The width is tested first, so the shift is made only for a bit inside the field. With lsb 4
    // and width 3, the suffix "1" must have the value 1 << 5 = 0x20.
    return n < field.width && child.value.value == (std::uint64_t{1} << (field.lsb + n));
}

} // namespace

bool valuesInPlace(const std::vector<const HeaderField*>& fields)
{
    int inPlace = 0;
    int plain = 0;
    for (const HeaderField* field : fields) {
        if (std::none_of(field->childrenBegin(), field->childrenEnd(), plainlyWritten))
            continue;
        const auto [shiftedFits, plainFits] = fits(*field);
        // Only a field that fits exactly one way has a vote.
        if (shiftedFits != plainFits)
            ++(shiftedFits ? inPlace : plain);
    }
    // A tie, or no votes at all, means plain numbers.
    return inPlace > plain;
}

std::vector<ChildReading> readFieldValues(const HeaderField& field, bool headerInPlace,
                                          std::vector<EnumeratedValue>& enums)
{
    const auto [shiftedFits, plainFits] = fits(field);
    // When neither way fits, this gives plain numbers, and the values too large for the field are
    // turned down one by one below.
    const bool inPlace = shiftedFits && plainFits ? headerInPlace : shiftedFits;
    const std::string name = field.shortName();

    // In the order the header writes them, whichever way they were found.
    std::vector<const FieldChild*> children;
    for (const FieldChild& child : field.children())
        children.push_back(&child);
    // Order matters, as the first of two clashing macros is the one kept; the stable sort leaves
    // those on the same line as they were found.
    std::stable_sort(children.begin(), children.end(),
                     [](const FieldChild* a, const FieldChild* b) { return a->macro->line < b->macro->line; });

    std::vector<ChildReading> readings;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::uint64_t, std::size_t> byValue;
    // Values already in the list count as taken. The maps hold places, not pointers, since the
    // list may move as it grows.
    for (std::size_t i = 0; i < enums.size(); ++i) {
        byName.emplace(enums[i].name, i);
        byValue.emplace(enums[i].value, i);
    }
    for (const FieldChild* each : children) {
        const FieldChild& child = *each;
        // A macro for a single bit of the field is accepted without becoming an enumerated value.
        if (isBitOf(field, child)) {
            readings.push_back({child.macro, {}});
            continue;
        }
        std::string valueName = child.suffix;
        bool shifted = child.value.shifted || inPlace;
        // The _Val ending overrides both the shift and the header's way: such a value is always
        // read as a number.
        if (endsWith(valueName, "_Val")) {
            valueName.erase(valueName.size() - 4);
            shifted = false;
        }
        // pico: NAME_VALUE_X.
        if (valueName.compare(0, 6, "VALUE_") == 0 && valueName.size() > 6)
            valueName.erase(0, 6);
        // libopencm3: STOP_1, STOP_0_5: the name a reader looks for.
        if (valueName[0] >= '0' && valueName[0] <= '9')
            valueName = name + "_" + valueName;

        const std::uint64_t v = child.value.value;
        std::optional<std::uint64_t> value;
        // For bits 4..5, a shifted 0x20 gives 2, while 0x40 lies outside the mask and leaves the
        // value unset.
        if (shifted && (v & ~field.mask()) == 0)
            value = v >> field.lsb;
        else if (!shifted && v <= bitsOfWidth(field.width))
            value = v;
        if (!value) {
            const char* why = shifted ? " is not within the bits of " : " does not fit the width of ";
            readings.push_back({child.macro, hex(v) + why + name + " (bits " + std::to_string(field.lsb) + ".." +
                                                 std::to_string(field.lsb + field.width - 1) + ")"});
            continue;
        }
        const auto sameName = byName.find(valueName);
        // The name is looked up before the value, so that such a pair is not reported as two names
        // for one value. The first entry stays and takes the later comment only if it has none.
        if (sameName != byName.end() && enums[sameName->second].value == *value) {
            // NAME_X_Val and NAME_X: one value written twice.
            EnumeratedValue& known = enums[sameName->second];
            if (known.description.empty())
                known.description = descriptionText(child.macro->comment());
            readings.push_back({child.macro, {}});
            continue;
        }
        if (sameName != byName.end()) {
            readings.push_back({child.macro, valueName + " of " + name + " is " +
                                                 std::to_string(enums[sameName->second].value) + " already"});
            continue;
        }
        if (const auto sameValue = byValue.find(*value); sameValue != byValue.end()) {
            readings.push_back({child.macro, "value " + std::to_string(*value) + " of " + name + " is named " +
                                                 enums[sameValue->second].name + " already"});
            continue;
        }
        // Both places are taken before the push, while the size is still the new entry's index.
        byName.emplace(valueName, enums.size());
        byValue.emplace(*value, enums.size());
        EnumeratedValue e;
        e.value = *value;
        e.name = valueName;
        e.description = descriptionText(child.macro->comment());
        enums.push_back(std::move(e));
        readings.push_back({child.macro, {}});
    }
    return readings;
}

} // namespace tessarin
