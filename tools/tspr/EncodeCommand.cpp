// tspr encode: the value a set of bit names stands for, the other way round
// from decode, so its output can be fed back.

#include <iostream>
#include <string>

#include "Commands.h"
#include "Options.h"
#include "ProfileInput.h"
#include "RegisterValueParser.h"
#include "ValueText.h"

namespace tspr {

const char* const kEncodeUsage =
    "usage: tspr encode [--json] PROFILE NAME...\n"
    "\n"
    "Prints the value with exactly the named bits set, in the form decode uses:\n"
    "  value 0x00000105 = 261 = 0b0000_..._0101\n"
    "A NAME is a caption as PROFILE writes it (the default captions \"1 << N\"\n"
    "included) or a bit number 0..31; a caption wins over a number.\n"
    "\n"
    "  --json      {\"value\":N,\"hex\":\"0x..\",\"binary\":\"0b..\"}\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0; 1 when a named bit is one the profile hides (the value is\n"
    "still printed); 2 on bad usage, an unreadable profile, or a NAME that is no\n"
    "bit or more than one.\n";

int runEncode(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {{"json", '\0', false}});
    if (const auto done = helpOrUsageError(options, "encode", kEncodeUsage))
        return *done;
    if (options.operands.size() < 2)
        return usageError("encode", options.operands.empty() ? "no PROFILE given" : "no NAME given");

    const auto profile = loadProfile(options.operands.front());
    if (!profile)
        return kBadInput;

    std::uint32_t value = 0;
    int status = kSuccess;
    for (std::size_t i = 1; i < options.operands.size(); ++i) {
        const tessarin::BitLookup found = tessarin::findBit(profile->view, fromArgument(options.operands[i]));
        if (!found.bit) {
            std::cerr << "tspr encode: " << options.operands.front() << ": " << found.error << "\n";
            status = kBadInput;
            continue;
        }
        value |= 1u << *found.bit;
        if (profile->view[static_cast<std::size_t>(*found.bit)].hidden) {
            std::cerr << "tspr encode: " << options.operands.front() << ": bit " << *found.bit << " ("
                      << options.operands[i] << ") is hidden by the profile\n";
            if (status == kSuccess)
                status = kFinding;
        }
    }
    if (status == kBadInput)
        return status;

    if (options.switches.count("json"))
        std::cout << "{" << valueJsonFields(value) << "}\n";
    else
        std::cout << valueLine(value) << "\n";
    return status;
}

} // namespace tspr
