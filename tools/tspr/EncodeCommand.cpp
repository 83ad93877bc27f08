// tspr encode: the value a set of bit names and field values stands for,
// the other way round from decode, so its output can be fed back.

#include <iostream>
#include <string>

#include "Commands.h"
#include "register/FieldValues.h"
#include "Options.h"
#include "ProfileInput.h"
#include "text/RegisterValueParser.h"
#include "text/TerminalText.h"
#include "ValueText.h"

namespace tspr {

// Builds a register value from operands and prints it as one line or as JSON. The first operand
// loads the profile; the value starts at 0 or the reset value, and each later operand is resolved
// against the profile into a mask and bits, then merged in command-line order. Bad operands are
// reported and skipped so that one run names them all, but they suppress the output. Setting a
// hidden bit only changes the exit status.
const char* const kEncodeUsage =
    "usage: tspr encode [--json] [--from-reset] PROFILE NAME[=VALUE]...\n"
    "\n"
    "Prints the value the NAMEs make, in the form decode uses:\n"
    "  value 0x00000105 = 261 = 0b0000_..._0101\n"
    "A NAME sets one bit: a caption as PROFILE writes it (the default captions\n"
    "\"1 << N\" included), a bit number 0..31 (0..63 for a 64-bit profile) or a\n"
    "one-bit field; a caption wins over a number. NAME=VALUE sets a field (or a\n"
    "bit) to VALUE: a number in any form decode reads, or the name of one of\n"
    "the values the field lists. Later operands change what earlier ones set.\n"
    "Names match exactly, else without regard to case when only one answers. A\n"
    "NAME that holds \"=\" itself is split at the last \"=\" that leaves a name\n"
    "the profile knows.\n"
    "\n"
    "  --from-reset  start from the profile's reset value instead of 0: the bits\n"
    "                its ResetMask= defines, within the register's width\n"
    "  --json        {\"value\":N,\"hex\":\"0x..\",\"binary\":\"0b..\"}; a value\n"
    "                above 2^53-1 is a string of decimal digits, as many JSON\n"
    "                readers round larger numbers\n"
    "  -h, --help    this text\n"
    "\n"
    "Exit status: 0; 1 when a named bit, or a bit a field value sets, is one the\n"
    "profile hides (the value is still printed); 2 on bad usage, an unreadable\n"
    "profile, a NAME that is no bit or field (the nearest names are suggested)\n"
    "or more than one (the candidates are listed), a VALUE that does not fit,\n"
    "or --from-reset on a profile without a reset value.\n";

namespace {

// "bit 3" or "bits 3, 5".
std::string bitList(std::uint64_t bits)
{
    // Expects at least one bit set: zero would give a bare "bit " with no number. The comma put
    // between numbers doubles as the test for the plural.
    std::string list;
    for (const int bit : tessarin::setBits(bits))
        list += (list.empty() ? "" : ", ") + std::to_string(bit);
    return (list.find(',') == std::string::npos ? "bit " : "bits ") + list;
}

} // namespace

int runEncode(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {{"json", '\0', false}, {"from-reset", '\0', false}});
    if (const auto done = helpOrUsageError(options, "encode", kEncodeUsage))
        return *done;
    // The first operand is the profile, so at least one setting must follow it, even with
    // --from-reset.
    if (options.operands.size() < 2)
        return usageError("encode", options.operands.empty() ? "no PROFILE given" : "no NAME given");

    const std::string& path = options.operands.front();
    const auto profile = loadProfile(path);
    if (!profile)
        return kBadInput;

    const int bits = profile->description.cellCount();
    std::uint64_t value = 0;
    if (options.switches.count("from-reset")) {
        if (!profile->description.resetValue) {
            std::cerr << "tspr encode: " << path << ": the profile gives no reset value (Reset= in [Register])\n";
            return kBadInput;
        }
        value = tessarin::withResetValue(profile->description, 0);
    }

    // One mask of the hidden bits, so each setting is tested with a single AND: cells 1 and 3
    // hidden give 0xA. Bits that come from the reset value are not tested, only those an operand
    // sets.
    std::uint64_t hidden = 0;
    for (int bit = 0; bit < bits; ++bit)
        if (profile->view[static_cast<std::size_t>(bit)].hidden)
            hidden |= std::uint64_t{1} << bit;

    int status = kSuccess;
    for (std::size_t i = 1; i < options.operands.size(); ++i) {
        const tessarin::Setting setting =
            tessarin::resolveSetting(profile->description, profile->view, fromArgument(options.operands[i]));
        if (!setting.error.empty()) {
            // Names come from the profile and the command line: text only.
            std::cerr << "tspr encode: " << path << ": " << tessarin::terminalSafe(wxString::FromUTF8(setting.error))
                      << "\n";
            // Overrides an earlier kFinding, and the loop goes on so later operands are still
            // checked.
            status = kBadInput;
            continue;
        }
        const std::string target = tessarin::terminalSafe(wxString::FromUTF8(setting.target));
        // A field a broken profile puts past its bits (check reports it)
        // would make a value wider than the profile prints.
        if (const std::uint64_t past = setting.bits & ~tessarin::registerLimit(bits)) {
            std::cerr << "tspr encode: " << path << ": " << target << " sets " << bitList(past) << ", past the "
                      << bits << " bits of the profile's values\n";
            // The operand is dropped before the merge, so value never holds a bit at or above the
            // profile's width.
            status = kBadInput;
            continue;
        }
        // Clearing the whole mask first lets a later operand replace a field rather than OR into
        // it: with mask 0xF0, 0x105 given bits 0x30 becomes 0x135, and then given 0x10 becomes
        // 0x115.
        value = (value & ~setting.mask) | setting.bits;
        const std::uint64_t setHidden = setting.bits & hidden;
        if (!setHidden)
            continue;
        // True when every bit the operand covers is both hidden and set, as for a single hidden
        // bit. A hidden field with mask 0x30 given bits 0x10 takes the other branch, which names
        // bit 4.
        if (setting.mask == setHidden)
            std::cerr << "tspr encode: " << path << ": " << target << " is hidden by the profile\n";
        else
            std::cerr << "tspr encode: " << path << ": " << target << " sets " << bitList(setHidden)
                      << ", which the profile hides\n";
        // Must not lower a kBadInput from an earlier operand to kFinding.
        if (status == kSuccess)
            status = kFinding;
    }
    // kFinding passes through here: the value is printed and the status still tells of the hidden
    // bit.
    if (status == kBadInput)
        return status;

    if (options.switches.count("json"))
        std::cout << "{" << valueJsonFields(value, bits) << "}\n";
    else
        std::cout << valueLine(value, bits) << "\n";
    return status;
}

} // namespace tspr
