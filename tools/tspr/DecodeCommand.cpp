// tspr decode: what a value means under a profile, for a person reading a
// register dump or a script checking one.

#include <iostream>
#include <string>

#include "BoundedLines.h"
#include "Commands.h"
#include "FileBytes.h"
#include "Json.h"
#include "Options.h"
#include "ProfileInput.h"
#include "ReadLimits.h"
#include "RegisterValueParser.h"
#include "TerminalText.h"
#include "ValueText.h"

namespace tspr {

const char* const kDecodeUsage =
    "usage: tspr decode [--json] PROFILE [VALUE...]\n"
    "\n"
    "Prints each VALUE in hex, decimal and binary, then each set bit with its\n"
    "caption from PROFILE, lowest bit first. Without VALUEs, reads one value per\n"
    "line from standard input (blank lines are skipped; a line longer than 4 KiB\n"
    "is reported and skipped).\n"
    "\n"
    "Values: decimal, 0x hex or 0b binary, '_' or ' between digits, up to\n"
    "0xFFFFFFFF.\n"
    "\n"
    "  --json      one JSON object per value and line:\n"
    "              {\"value\":N,\"hex\":\"0x..\",\"binary\":\"0b..\",\n"
    "               \"bits\":[{\"bit\":N,\"caption\":\"..\",\"hidden\":false},..]}\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0; 1 when a set bit is one the profile hides; 2 on bad usage,\n"
    "an unreadable profile or a value that is not one (the other values are\n"
    "still decoded).\n";

namespace {

void printText(std::uint32_t value, const tessarin::ProfileView& view)
{
    std::cout << valueLine(value) << "\n";
    for (const int bit : tessarin::setBits(value)) {
        const tessarin::BitView& cell = view[static_cast<std::size_t>(bit)];
        const std::string number = std::to_string(bit);
        std::cout << "  bit " << number << std::string(4 - number.size(), ' ') << tessarin::terminalSafe(cell.caption)
                  << (cell.hidden ? " (hidden by the profile)" : "") << "\n";
    }
}

void printJson(std::uint32_t value, const tessarin::ProfileView& view)
{
    std::cout << "{" << valueJsonFields(value) << ",\"bits\":[";
    const char* separator = "";
    for (const int bit : tessarin::setBits(value)) {
        const tessarin::BitView& cell = view[static_cast<std::size_t>(bit)];
        std::cout << separator << "{\"bit\":" << bit << ",\"caption\":" << jsonString(cell.caption.utf8_string())
                  << ",\"hidden\":" << (cell.hidden ? "true" : "false") << "}";
        separator = ",";
    }
    std::cout << "]}\n";
}

} // namespace

int runDecode(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {{"json", '\0', false}});
    if (const auto done = helpOrUsageError(options, "decode", kDecodeUsage))
        return *done;
    if (options.operands.empty())
        return usageError("decode", "no PROFILE given");

    const auto profile = loadProfile(options.operands.front());
    if (!profile)
        return kBadInput;
    const bool json = options.switches.count("json") != 0;

    int status = kSuccess;
    auto decode = [&](const std::string& text, const std::string& where) {
        const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(text);
        if (!parsed.ok) {
            // The text may be any line piped in; it reaches a terminal as text only.
            std::cerr << "tspr decode: " << where << ": " << parsed.error << ": "
                      << tessarin::terminalSafe(fromArgument(text)) << "\n";
            status = kBadInput;
            return;
        }
        if (json)
            printJson(parsed.value, profile->view);
        else
            printText(parsed.value, profile->view);
        for (const int bit : tessarin::setBits(parsed.value))
            if (profile->view[static_cast<std::size_t>(bit)].hidden && status == kSuccess)
                status = kFinding;
    };

    if (options.operands.size() > 1) {
        for (std::size_t i = 1; i < options.operands.size(); ++i)
            decode(options.operands[i], "value " + std::to_string(i));
    } else {
        BoundedLines lines(std::cin, tessarin::limits::kValueLineBytes);
        std::string line;
        for (auto next = lines.next(line); next != BoundedLines::Next::End; next = lines.next(line)) {
            const std::string where = "<stdin>:" + std::to_string(lines.lineNumber());
            if (next == BoundedLines::Next::TooLong) {
                std::cerr << "tspr decode: " << where << ": line longer than "
                          << tessarin::sizeText(tessarin::limits::kValueLineBytes).utf8_string()
                          << ", the most read as one value\n";
                status = kBadInput;
            } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
                decode(line, where);
            }
        }
    }
    return status;
}

} // namespace tspr
