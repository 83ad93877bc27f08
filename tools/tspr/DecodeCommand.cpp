// tspr decode: what a value means under a profile, for a person reading a
// register dump or a script checking one.

#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "BoundedLines.h"
#include "Commands.h"
#include "FieldValues.h"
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
    "usage: tspr decode [--json] [--base dec|hex] PROFILE [VALUE...]\n"
    "\n"
    "Prints each VALUE in hex, decimal and binary, then, lowest bit first, each\n"
    "field PROFILE describes with its value in decimal and hex and the name and\n"
    "description of that value where the profile lists one, and each set bit\n"
    "outside those fields with its caption. One-bit fields without listed\n"
    "values are bits. Without VALUEs, reads one value per line from standard\n"
    "input (blank lines are skipped; a line longer than 4 KiB is reported and\n"
    "skipped).\n"
    "\n"
    "Values: decimal, 0x hex or 0b binary, '_' or ' between digits, up to\n"
    "0xFFFFFFFF.\n"
    "\n"
    "  --base hex  read values without a prefix as hex, as register dumps print\n"
    "              them (\"0x\" is still allowed; \"0b\" is then hex digits)\n"
    "  --json      one JSON object per value and line:\n"
    "              {\"value\":N,\"hex\":\"0x..\",\"binary\":\"0b..\",\n"
    "               \"fields\":[{\"name\":\"..\",\"lsb\":N,\"width\":N,\"value\":N,\n"
    "                 \"hex\":\"0x..\",\"enum\":{\"name\":\"..\",\"description\":\"..\"} or null,\n"
    "                 \"unlisted\":false},..],\n"
    "               \"bits\":[{\"bit\":N,\"caption\":\"..\",\"hidden\":false},..]}\n"
    "              \"fields\" only for a profile that describes fields; \"bits\"\n"
    "              lists every set bit, each with \"asReset\" when the profile\n"
    "              gives a reset value\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0; 1 when a set bit is one the profile hides (unless the\n"
    "profile's reset value has it set too) or a field's value is none of the\n"
    "values it lists; 2 on bad usage, an unreadable profile or a value that is\n"
    "not one (the other values are still decoded).\n";

namespace {

// Everything printed per value that depends only on the profile, made once:
// a stream of a million values must not convert a caption a million times.
class Printer
{
public:
    explicit Printer(const LoadedProfile& profile) : decoder_(profile.description, profile.view)
    {
        for (std::size_t bit = 0; bit < profile.view.size(); ++bit) {
            const tessarin::BitView& cell = profile.view[bit];
            const std::string number = std::to_string(bit);
            bitText_[bit] = "  bit " + number + std::string(4 - number.size(), ' ') +
                            tessarin::terminalSafe(cell.caption);
            bitJson_[bit] = "{\"bit\":" + number + ",\"caption\":" + jsonString(cell.caption.utf8_string()) +
                            ",\"hidden\":" + (cell.hidden ? "true" : "false");
        }
        for (const tessarin::FieldDescription& field : profile.description.fields) {
            FieldTexts& texts = fieldTexts_[&field];
            const std::string range = field.width == 1 ? "bit " + std::to_string(field.lsb)
                                                       : "bits " + std::to_string(field.lsb) + "-" +
                                                             std::to_string(field.lsb + field.width - 1);
            texts.text = "  " + range + std::string(range.size() < 10 ? 10 - range.size() : 1, ' ') +
                         tessarin::terminalSafe(wxString::FromUTF8(field.name)) + " = ";
            texts.json = "{\"name\":" + jsonString(field.name) + ",\"lsb\":" + std::to_string(field.lsb) +
                         ",\"width\":" + std::to_string(field.width) + ",\"value\":";
            texts.hexDigits = (field.width + 3) / 4;
            for (const tessarin::EnumeratedValue& e : field.enums) {
                const std::string name = tessarin::terminalSafe(wxString::FromUTF8(e.name));
                const std::string description = tessarin::terminalSafe(wxString::FromUTF8(e.description));
                texts.meaningText[&e] = " " + name + (description.empty() ? "" : ": " + description);
                texts.meaningJson[&e] =
                    "{\"name\":" + jsonString(e.name) + ",\"description\":" + jsonString(e.description) + "}";
            }
        }
        hasFields_ = !profile.description.fields.empty();
        hasReset_ = profile.description.resetValue.has_value();
    }

    // Appends the value's text to OUT; true when the value is a finding.
    bool text(std::uint32_t value, std::string& out)
    {
        out += valueLine(value);
        out += '\n';
        bool finding = false;
        decoder_.decode(value, items_);
        for (const tessarin::DecodedItem& item : items_) {
            finding = finding || item.finding();
            if (!item.field) {
                out += bitText_[static_cast<std::size_t>(item.lsb)];
                if (item.hidden)
                    out += item.asReset ? " (hidden by the profile, set as at reset)" : " (hidden by the profile)";
                out += '\n';
                continue;
            }
            const FieldTexts& texts = fieldTexts_.at(item.field);
            out += texts.text;
            out += std::to_string(item.value);
            out += " (" + hex(item.value, texts.hexDigits) + ")";
            if (item.meaning)
                out += texts.meaningText.at(item.meaning);
            if (item.unlisted)
                out += " (none of the listed values)";
            out += '\n';
        }
        return finding;
    }

    bool json(std::uint32_t value, std::string& out)
    {
        out += "{" + valueJsonFields(value);
        bool finding = false;
        decoder_.decode(value, items_);
        if (hasFields_) {
            out += ",\"fields\":[";
            const char* separator = "";
            for (const tessarin::DecodedItem& item : items_) {
                if (!item.field)
                    continue;
                const FieldTexts& texts = fieldTexts_.at(item.field);
                out += separator + texts.json + std::to_string(item.value) + ",\"hex\":\"" +
                       hex(item.value, texts.hexDigits) + "\",\"enum\":" +
                       (item.meaning ? texts.meaningJson.at(item.meaning) : std::string("null")) +
                       ",\"unlisted\":" + (item.unlisted ? "true" : "false") + "}";
                separator = ",";
            }
            out += "]";
        }
        for (const tessarin::DecodedItem& item : items_)
            finding = finding || item.finding();
        out += ",\"bits\":[";
        const char* separator = "";
        for (const int bit : tessarin::setBits(value)) {
            out += separator + bitJson_[static_cast<std::size_t>(bit)];
            if (hasReset_)
                out += std::string(",\"asReset\":") + ((decoder_.hiddenSetAtReset() >> bit) & 1u ? "true" : "false");
            out += "}";
            separator = ",";
        }
        out += "]}\n";
        return finding;
    }

private:
    struct FieldTexts {
        std::string text;
        std::string json;
        int hexDigits = 1;
        std::map<const tessarin::EnumeratedValue*, std::string> meaningText;
        std::map<const tessarin::EnumeratedValue*, std::string> meaningJson;
    };

    static std::string hex(std::uint32_t value, int digits)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
        return text;
    }

    tessarin::RegisterDecoder decoder_;
    std::array<std::string, tessarin::kRegisterBits> bitText_;
    std::array<std::string, tessarin::kRegisterBits> bitJson_;
    std::map<const tessarin::FieldDescription*, FieldTexts> fieldTexts_;
    std::vector<tessarin::DecodedItem> items_;
    bool hasFields_ = false;
    bool hasReset_ = false;
};

} // namespace

int runDecode(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {{"json", '\0', false}, {"base", '\0', true}});
    if (const auto done = helpOrUsageError(options, "decode", kDecodeUsage))
        return *done;
    if (options.operands.empty())
        return usageError("decode", "no PROFILE given");

    const auto base = options.values.find("base");
    if (base != options.values.end() && base->second != "dec" && base->second != "hex")
        return usageError("decode", "--base takes dec or hex, not '" + base->second + "'");
    const bool unprefixedHex = base != options.values.end() && base->second == "hex";

    const auto profile = loadProfile(options.operands.front());
    if (!profile)
        return kBadInput;
    const bool json = options.switches.count("json") != 0;
    Printer printer(*profile);
    std::string out;

    int status = kSuccess;
    auto decode = [&](const std::string& text, const std::string& where) {
        const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(text, unprefixedHex);
        if (!parsed.ok) {
            // The text may be any line piped in; it reaches a terminal as text only.
            std::cerr << "tspr decode: " << where << ": " << parsed.error << ": "
                      << tessarin::terminalSafe(fromArgument(text)) << "\n";
            status = kBadInput;
            return;
        }
        out.clear();
        const bool finding = json ? printer.json(parsed.value, out) : printer.text(parsed.value, out);
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (finding && status == kSuccess)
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
