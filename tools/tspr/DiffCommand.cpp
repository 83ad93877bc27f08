// tspr diff: what changed between two values of one register, field by
// field, for comparing a dump before and after a fault or against reset.

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Options.h"
#include "ProfileInput.h"
#include "ValueText.h"
#include "register/FieldValues.h"
#include "register/ValueComparison.h"
#include "text/RegisterValueParser.h"
#include "text/TerminalText.h"

namespace tspr {

const char* const kDiffUsage =
    "usage: tspr diff [--base dec|hex] PROFILE A B\n"
    "\n"
    "Prints A and B in the form decode uses, then, lowest bit first, each field\n"
    "of PROFILE whose value differs between them, with both values in decimal\n"
    "and hex and the names of those values where the profile lists them, and\n"
    "each differing bit outside those fields with its caption:\n"
    "  bits 4-5  MODE = 1 (0x1) ONCE: one shot -> 2 (0x2) LOOP\n"
    "  bit 2     IRQ = 0 -> 1\n"
    "A and B are values as decode reads them; B may also be \"reset\", the\n"
    "profile's reset value.\n"
    "\n"
    "  --base hex  read values without a prefix as hex\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0 when A and B are the same value; 1 when they differ; 2 on bad\n"
    "usage, an unreadable profile, a value that is not one, or \"reset\" for a\n"
    "profile without a reset value.\n";

namespace {

// The name comes from the field if there is one, else from the caption of the bit at lsb. Both
// pass through terminalSafe(), as they are text from the profile.
std::string itemName(const tessarin::DecodedItem& item, const tessarin::ProfileView& view)
{
    if (item.field)
        return tessarin::terminalSafe(wxString::FromUTF8(item.field->name));
    const tessarin::BitView& cell = view[static_cast<std::size_t>(item.lsb)];
    return tessarin::terminalSafe(cell.caption) + (cell.hidden ? " (hidden by the profile)" : "");
}

// A bit outside the fields counts as 1 wide. For a field, the last bit is lsb + width - 1, so lsb
// 4 and width 2 give "bits 4-5".
std::string rangeOf(const tessarin::DecodedItem& item)
{
    const int width = item.field ? item.field->width : 1;
    return width == 1 ? "bit " + std::to_string(item.lsb)
                      : "bits " + std::to_string(item.lsb) + "-" + std::to_string(item.lsb + width - 1);
}

// "1 (0x1) ONCE: one shot"; a bit is just its 0 or 1.
std::string sideText(const tessarin::DecodedItem* item, const tessarin::DecodedItem& named)
{
    // ITEM may be null, which stands for 0 on that side. NAMED is there for this case: it still
    // tells the field and its width.
    const std::uint64_t value = item ? item->value : 0;
    std::string out;
    appendDecimal(out, value);
    if (!named.field)
        return out;
    out += " (";
    // Digits are rounded up from the width, so both sides are asked for the same number: 2 for a
    // field of 6 bits.
    appendHex(out, value, (named.field->width + 3) / 4);
    out += ')';
    // A null item carries no meaning, so the one for 0 is looked up here; a profile that names 0
    // then shows that name instead of a bare 0.
    const tessarin::EnumeratedValue* meaning =
        item ? item->meaning : tessarin::meaningOf(*named.field, 0, tessarin::EnumUsage::Read);
    if (meaning) {
        out += ' ' + tessarin::terminalSafe(wxString::FromUTF8(meaning->name));
        if (!meaning->description.empty())
            out += ": " + tessarin::terminalSafe(wxString::FromUTF8(meaning->description));
    }
    return out;
}

} // namespace

// Both values are read before anything goes to standard output, so a run that ends in kBadInput
// prints no half of a comparison.
int runDiff(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {{"base", '\0', true}});
    if (const auto done = helpOrUsageError(options, "diff", kDiffUsage))
        return *done;
    // Exactly a profile and two values; the message depends on which of them is missing or whether
    // there are too many.
    if (options.operands.size() != 3)
        return usageError("diff", options.operands.empty() ? "no PROFILE given"
                                  : options.operands.size() < 3 ? "diff takes two values, A and B"
                                                                : "more than two values given");
    const auto base = options.values.find("base");
    if (base != options.values.end() && base->second != "dec" && base->second != "hex")
        return usageError("diff", "--base takes dec or hex, not '" + base->second + "'");
    const bool unprefixedHex = base != options.values.end() && base->second == "hex";

    const std::string& path = options.operands[0];
    const auto profile = loadProfile(path);
    if (!profile)
        return kBadInput;

    const int bits = profile->description.cellCount();
    std::uint64_t values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string& text = options.operands[static_cast<std::size_t>(i) + 1];
        // The word is taken for B alone; as A it goes to the parser like any other text.
        if (i == 1 && text == "reset") {
            if (!profile->description.resetValue) {
                std::cerr << "tspr diff: " << path << ": the profile gives no reset value (Reset= in [Register])\n";
                return kBadInput;
            }
            // A reset value wider than the profile (check reports it) is
            // compared as far as a value of the profile reaches.
            values[i] = *profile->description.resetValue & tessarin::registerLimit(bits);
            continue;
        }
        const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(text, unprefixedHex, bits);
        if (!parsed.ok) {
            std::cerr << "tspr diff: " << (i == 0 ? "A" : "B") << ": " << parsed.error << ": "
                      << tessarin::terminalSafe(fromArgument(text)) << "\n";
            return kBadInput;
        }
        values[i] = parsed.value;
    }

    tessarin::ValueComparison comparison(profile->description, profile->view);
    // The first six characters of each value line give way to "A " or "B ". This depends on the
    // form valueLine() writes, and substr() throws if the text is shorter than that.
    std::string out =
        "A " + valueLine(values[0], bits).substr(6) + "\nB " + valueLine(values[1], bits).substr(6) + "\n";
    for (const tessarin::Difference& difference : comparison.compare(values[0], values[1])) {
        // Either side of a difference may be null, so the name and range come from named(), while
        // the sides themselves go to sideText(), which copes with null.
        const tessarin::DecodedItem& named = difference.named();
        const std::string range = rangeOf(named);
        // Pads the range to ten columns so that the names line up: "bit 2" gets five spaces, and a
        // range of ten characters or more gets one.
        out += "  " + range + std::string(range.size() < 10 ? 10 - range.size() : 1, ' ') +
               itemName(named, profile->view) + " = " + sideText(difference.a, named) + " -> " +
               sideText(difference.b, named) + "\n";
    }
    std::cout << out;
    // Decided by the values themselves and not by whether a difference was printed.
    return values[0] == values[1] ? kSuccess : kFinding;
}

} // namespace tspr
