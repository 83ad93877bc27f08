// tspr decode: what a value means under a profile, for a person reading a
// register dump or a script checking one.

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "BoundedLines.h"
#include "Commands.h"
#include "register/FieldValues.h"
#include "files/FileBytes.h"
#include "Json.h"
#include "NumberScan.h"
#include "Options.h"
#include "ProfileInput.h"
#include "files/ReadLimits.h"
#include "text/RegisterValueParser.h"
#include "text/TerminalText.h"
#include "ValueText.h"

namespace fs = std::filesystem;

namespace tspr {

// The 4 KiB named here is written out by hand, while the code reads
// tessarin::limits::kValueLineBytes; a change to that limit has to be repeated in this text.
const char* const kDecodeUsage =
    "usage: tspr decode [--json] [--base dec|hex] PROFILE [VALUE...]\n"
    "       tspr decode --scan [--base dec|hex] PROFILE [FILE...]\n"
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
    "0xFFFFFFFF, or 0xFFFFFFFFFFFFFFFF for a 64-bit profile (Width=64).\n"
    "\n"
    "  --base hex  read values without a prefix as hex, as register dumps print\n"
    "              them (\"0x\" is still allowed; \"0b\" is then hex digits)\n"
    "  --scan      read free text (a log, dmesg, a debugger's output) from the\n"
    "              FILEs or standard input and print each line as it is, with\n"
    "              each number in it followed by its fields and set bits in\n"
    "              brackets: \"CFSR=0x00020000 [INVSTATE]\". Numbers are words of\n"
    "              their own: 0x hex, decimal, or with --base hex, hex digits\n"
    "              with at least one decimal digit (\"be\" stays a word); parts\n"
    "              of dotted numbers (12.5, 10.0.0.1) and values wider than the\n"
    "              profile (past 32 bits, or 64) are left alone. Lines longer\n"
    "              than 4 KiB are passed on unread.\n"
    "  --json      one JSON object per value and line:\n"
    "              {\"value\":N,\"hex\":\"0x..\",\"binary\":\"0b..\",\n"
    "               \"fields\":[{\"name\":\"..\",\"lsb\":N,\"width\":N,\"value\":N,\n"
    "                 \"hex\":\"0x..\",\"enum\":{\"name\":\"..\",\"description\":\"..\"} or null,\n"
    "                 \"unlisted\":false},..],\n"
    "               \"bits\":[{\"bit\":N,\"caption\":\"..\",\"hidden\":false},..]}\n"
    "              \"fields\" only for a profile that describes fields; \"bits\"\n"
    "              lists every set bit, each with \"asReset\" when the profile\n"
    "              gives a reset value. A value above 2^53-1 (a 64-bit\n"
    "              profile's) is a string of decimal digits, as many JSON\n"
    "              readers round larger numbers; \"hex\" is always exact\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0; 1 when a set bit is one the profile hides (unless the\n"
    "profile's reset value has it set too) or a field's value is none of the\n"
    "values it lists; 2 on bad usage, an unreadable profile or a value that is\n"
    "not one (the other values are still decoded). With --scan, whose numbers\n"
    "may be anything: 0, or 2 when the profile or a FILE cannot be read.\n";

namespace {

// A threshold and not a cap: the gathered text is written once it has reached this size, so the
// last value or line appended may take it somewhat past.
constexpr std::size_t kOutputChunk = 64 * 1024;

// Everything printed per value that depends only on the profile, made once,
// and each value's text appended without temporaries: a stream of a million
// values must not convert a caption or allocate a string a million times.
class Printer
{
public:
    // Keeps a reference to the profile's description, so the profile has to outlive the Printer.
    // The initialisers depend on the order of the members: reg_ has to be bound before bits_ is
    // taken from it.
    explicit Printer(const LoadedProfile& profile)
        : reg_(profile.description), decoder_(profile.description, profile.view), bits_(reg_.cellCount())
    {
        for (std::size_t bit = 0; bit < static_cast<std::size_t>(bits_); ++bit) {
            const tessarin::BitView& cell = profile.view[bit];
            const std::string number = std::to_string(bit);
            // The number is padded to four columns; bit numbers have at most two digits, so the
            // subtraction cannot wrap. For a hidden bit the bracket is left open, because text()
            // closes it with or without the remark about the reset value.
            bitText_[bit] = "  bit " + number + std::string(4 - number.size(), ' ') +
                            tessarin::terminalSafe(cell.caption) +
                            (cell.hidden ? " (hidden by the profile" : "");
            bitNote_[bit] = tessarin::terminalSafe(cell.caption) + (cell.hidden ? " (hidden)" : "");
            // Left without its closing brace, as json() may still add "asReset". The caption goes
            // in as it is and not in its terminal form, so a script gets the profile's own text.
            bitJson_[bit] = "{\"bit\":" + number + ",\"caption\":" + jsonString(cell.caption.utf8_string()) +
                            ",\"hidden\":" + (cell.hidden ? "true" : "false");
        }
        for (const tessarin::FieldDescription& field : reg_.fields) {
            FieldTexts texts;
            // The last bit is lsb + width - 1: a field at bit 4 that is 2 wide reads "bits 4-5".
            const std::string range = field.width == 1 ? "bit " + std::to_string(field.lsb)
                                                       : "bits " + std::to_string(field.lsb) + "-" +
                                                             std::to_string(field.lsb + field.width - 1);
            // Pads the range to ten columns, with one space where it already fills them: "bits
            // 4-5" gets two spaces, "bits 10-15" gets one.
            texts.text = "  " + range + std::string(range.size() < 10 ? 10 - range.size() : 1, ' ') +
                         tessarin::terminalSafe(wxString::FromUTF8(field.name)) + " = ";
            texts.json = "{\"name\":" + jsonString(field.name) + ",\"lsb\":" + std::to_string(field.lsb) +
                         ",\"width\":" + std::to_string(field.width) + ",\"value\":";
            // Rounds up to whole hex digits, four bits each: a width of 4 gives 1 digit, a width
            // of 5 gives 2.
            texts.hexDigits = (field.width + 3) / 4;
            texts.note = tessarin::terminalSafe(wxString::FromUTF8(field.name)) + "=";
            // The three meaning lists grow by one entry per enum, in the order of field.enums, so
            // one index from meaningIndex() fits them all.
            for (const tessarin::EnumeratedValue& e : field.enums) {
                const std::string name = tessarin::terminalSafe(wxString::FromUTF8(e.name));
                texts.meaningNote.push_back(" " + name);
                const std::string description = tessarin::terminalSafe(wxString::FromUTF8(e.description));
                texts.meaningText.push_back(" " + name + (description.empty() ? "" : ": " + description));
                texts.meaningJson.push_back("{\"name\":" + jsonString(e.name) +
                                            ",\"description\":" + jsonString(e.description) + "}");
            }
            // Appended for each field without exception, so that fields_ keeps the order of
            // reg_.fields, which textsOf() relies on.
            fields_.push_back(std::move(texts));
        }
        hasReset_ = reg_.resetValue.has_value();
    }

    // The bits a value is read up to and written in.
    int bits() const { return bits_; }

    // Appends the value's text to OUT; true when the value is a finding.
    bool text(std::uint64_t value, std::string& out)
    {
        appendValueLine(out, value, bits_);
        out += '\n';
        bool finding = false;
        // Refills the list that note() and json() use as well; its items are good until the next
        // decode.
        decoder_.decode(value, items_);
        for (const tessarin::DecodedItem& item : items_) {
            // One item is enough to make the value a finding, and later items cannot take that
            // back. The loop still runs to the end, as it also writes the text.
            finding = finding || item.finding();
            // An item without a field is a single bit outside the described fields, and its lsb is
            // the bit's number.
            if (!item.field) {
                out += bitText_[static_cast<std::size_t>(item.lsb)];
                // Closes the bracket the constructor left open in bitText_.
                if (item.hidden)
                    out += item.asReset ? ", set as at reset)" : ")";
                out += '\n';
                continue;
            }
            const FieldTexts& texts = textsOf(*item.field);
            out += texts.text;
            appendDecimal(out, item.value);
            out += " (";
            appendHex(out, item.value, texts.hexDigits);
            out += ')';
            if (item.meaning)
                out += texts.meaningText[meaningIndex(*item.field, *item.meaning)];
            // The stronger remark is tried first, so an item marked both ways gets just that one.
            if (item.contradicts)
                out += " (none of the listed values)";
            else if (item.unlisted)
                out += " (no listed meaning)";
            out += '\n';
        }
        return finding;
    }

    // " [FIELD=2 NAME, BIT, ...]" for a number found in free text: the fields
    // that are not 0 or that name their value, and the set bits outside them.
    void note(std::uint64_t value, std::string& out)
    {
        out += " [";
        // OUT already holds the line's text and perhaps earlier lines, so whether this note has an
        // entry yet is told by growth past this point and not by OUT being empty. The separators
        // and "none set" both depend on it.
        const std::size_t start = out.size();
        decoder_.decode(value, items_);
        for (const tessarin::DecodedItem& item : items_) {
            if (!item.field) {
                out += out.size() == start ? "" : ", ";
                out += bitNote_[static_cast<std::size_t>(item.lsb)];
                continue;
            }
            // A field at 0 is left out to keep the note short, unless the profile names its 0:
            // with a listed OFF, the note has "MODE=0 OFF".
            if (item.value == 0 && !item.meaning)
                continue;
            const FieldTexts& texts = textsOf(*item.field);
            out += out.size() == start ? "" : ", ";
            out += texts.note;
            appendDecimal(out, item.value);
            if (item.meaning)
                out += texts.meaningNote[meaningIndex(*item.field, *item.meaning)];
            else if (item.unlisted)
                out += " (unlisted)";
        }
        if (out.size() == start)
            out += "none set";
        out += ']';
    }

    // Builds one object on one line. "fields" comes from the decoded items, "bits" from the value
    // itself, so a set bit inside a field shows up in both: a field over bits 4-5 with value 3
    // gives one entry in "fields" and two in "bits".
    bool json(std::uint64_t value, std::string& out)
    {
        out += '{';
        appendValueJsonFields(out, value, bits_);
        bool finding = false;
        decoder_.decode(value, items_);
        // Tests the description and not the items, so the key is there for each value of a profile
        // with fields and for none of a profile without.
        if (!reg_.fields.empty()) {
            out += ",\"fields\":[";
            bool first = true;
            for (const tessarin::DecodedItem& item : items_) {
                // Bits outside the fields are not lost here; the loop over the value's bits below
                // lists them.
                if (!item.field)
                    continue;
                const FieldTexts& texts = textsOf(*item.field);
                out += first ? "" : ",";
                first = false;
                out += texts.json;
                appendJsonInteger(out, item.value);
                out += ",\"hex\":\"";
                appendHex(out, item.value, texts.hexDigits);
                out += "\",\"enum\":";
                out += item.meaning ? texts.meaningJson[meaningIndex(*item.field, *item.meaning)] : "null";
                out += item.unlisted ? ",\"unlisted\":true}" : ",\"unlisted\":false}";
            }
            out += ']';
        }
        // A pass of its own, because the loop above skips items without a field and does not run
        // at all for a profile without fields; a finding on a plain bit would otherwise go
        // unnoticed.
        for (const tessarin::DecodedItem& item : items_)
            finding = finding || item.finding();
        out += ",\"bits\":[";
        bool first = true;
        for (int bit = 0; bit < bits_; ++bit) {
            if (!((value >> bit) & 1u))
                continue;
            out += first ? "" : ",";
            first = false;
            out += bitJson_[static_cast<std::size_t>(bit)];
            // The key is added to each listed bit or to none, so a reader can tell "not set at
            // reset" from a profile that gives no reset value.
            if (hasReset_)
                out += (decoder_.hiddenSetAtReset() >> bit) & 1u ? ",\"asReset\":true" : ",\"asReset\":false";
            out += '}';
        }
        out += "]}\n";
        return finding;
    }

private:
    // The parts of a field's output that do not depend on the value. The text, json and note
    // strings each stop right where the number is to be appended.
    struct FieldTexts {
        std::string text;
        std::string json;
        int hexDigits = 1;
        std::vector<std::string> meaningText; // by the field's enums
        std::vector<std::string> meaningJson;
        std::string note;                     // "NAME=" in a --scan note
        std::vector<std::string> meaningNote; // " NAME" by the field's enums
    };

    // Finds the index from the address, without a search. FIELD has to be an element of
    // reg_.fields itself; a reference to a copy would give a meaningless index.
    const FieldTexts& textsOf(const tessarin::FieldDescription& field) const
    {
        return fields_[static_cast<std::size_t>(&field - reg_.fields.data())];
    }
    // The same address arithmetic: E has to be an element of FIELD's own enums, not a copy of one.
    static std::size_t meaningIndex(const tessarin::FieldDescription& field, const tessarin::EnumeratedValue& e)
    {
        return static_cast<std::size_t>(&e - field.enums.data());
    }

    const tessarin::RegisterDescription& reg_;
    tessarin::RegisterDecoder decoder_;
    int bits_; // the bits a value is written in and read up to: 32, or 64 for a 64-bit profile
    // These three are indexed by bit number and filled for bits below bits_; the entries above
    // stay empty.
    std::array<std::string, tessarin::kMaxRegisterBits> bitText_;
    std::array<std::string, tessarin::kMaxRegisterBits> bitJson_;
    std::array<std::string, tessarin::kMaxRegisterBits> bitNote_;
    std::vector<FieldTexts> fields_; // by the description's fields
    // Working space shared by text(), note() and json(), kept as a member so that it need not be
    // set up anew for each value. It also means that two threads must not use one Printer at the
    // same time.
    std::vector<tessarin::DecodedItem> items_;
    bool hasReset_ = false;
};

// Free text in, the same text out, each number followed by its note.
class Scanner
{
public:
    // OUT and FLUSH are kept as references, so both have to outlive the Scanner. FLUSH is expected
    // to write out and empty that same OUT.
    Scanner(Printer& printer, bool unprefixedHex, std::string& out, const std::function<void()>& flush)
        : printer_(printer), unprefixedHex_(unprefixedHex), limit_(tessarin::registerLimit(printer.bits())), out_(out),
          flush_(flush)
    {
    }

    void scan(std::istream& in)
    {
        // Made anew for each stream, while out_ is shared by them all, so the text of several
        // files comes out in the order they are scanned.
        BoundedLines lines(in, tessarin::limits::kValueLineBytes);
        // A line too long to read is passed on as it came.
        const std::function<void(std::string_view)> pass = [this](std::string_view piece) {
            // The piece is a view of next()'s line buffer, which is reused right after this call,
            // so its bytes are copied here.
            out_.append(piece);
            // Done for each piece, so that even a line of many megabytes does not pile up in
            // memory.
            spill();
        };
        std::string line;
        for (;;) {
            // With nothing buffered the next read may wait for more input, so what is finished
            // goes out first. A log that pauses would otherwise hold back its latest lines.
            if (in.rdbuf()->in_avail() <= 0)
                flush_();
            const auto next = lines.next(line, pass);
            if (next == BoundedLines::Next::End)
                break;
            // A line that was too long is already in out_ through the callback and is empty here;
            // it needs just its line end.
            if (next == BoundedLines::Next::Line)
                annotate(line);
            // A last line without a line end stays without one.
            if (lines.lineEnded())
                out_ += '\n';
            spill();
        }
    }

private:
    void annotate(const std::string& line)
    {
        // How much of the line is already in out_. For "SR=0x12 ok" the first append takes
        // "SR=0x12", the note follows, and the append after the loop adds " ok". The numbers have
        // to come from left to right without overlap, or the length number.end - copied would
        // wrap.
        std::size_t copied = 0;
        for (const FoundNumber& number : findNumbers(line, unprefixedHex_, limit_)) {
            out_.append(line, copied, number.end - copied);
            printer_.note(number.value, out_);
            copied = number.end;
        }
        out_.append(line, copied, std::string::npos);
    }

    void spill()
    {
        if (out_.size() >= kOutputChunk) {
            std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
            out_.clear();
        }
    }

    Printer& printer_;
    bool unprefixedHex_;
    std::uint64_t limit_; // a number past the profile's bits is no value of its register
    std::string& out_;
    const std::function<void()>& flush_;
};

} // namespace

// The first operand is the profile; the rest are files with --scan and values without it. Options
// are settled before the profile is loaded. Both modes append to one buffer, so each way out after
// that point ends with a flush.
int runDecode(const std::vector<std::string>& args)
{
    // The C streams are not used here; unsynced, the C++ ones buffer whole
    // blocks instead of handing each character to stdio.
    std::ios::sync_with_stdio(false);
    const ParsedOptions options =
        parseOptions(args, {{"json", '\0', false}, {"base", '\0', true}, {"scan", '\0', false}});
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
    const bool scan = options.switches.count("scan") != 0;
    if (json && scan)
        return usageError("decode", "--scan prints text; --json is for values");
    Printer printer(*profile);

    // Output is gathered and written in large pieces, and handed on whenever
    // the input has nothing more buffered: a pipe from a live log still sees
    // each value at once, a dump of millions is not written line by line.
    std::string out;
    // Flushes std::cout too, not just the local buffer, so that what was decoded so far is out
    // before the program waits for input or writes a message to std::cerr.
    auto flush = [&] {
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
        std::cout.flush();
        out.clear();
    };

    if (scan) {
        // Scanner keeps a reference to a std::function. The lambda passed directly would become a
        // temporary that is gone after the constructor, so it gets a named object that lives as
        // long as the scanner.
        const std::function<void()> flushAll = flush;
        Scanner scanner(printer, unprefixedHex, out, flushAll);
        int status = kSuccess;
        if (options.operands.size() == 1)
            scanner.scan(std::cin);
        for (std::size_t i = 1; i < options.operands.size(); ++i) {
            const std::string& path = options.operands[i];
            std::ifstream file;
            std::error_code error;
            if (!fs::is_directory(path, error))
                file.open(path, std::ios::binary);
            if (!file) {
                // The text of earlier files goes out first, so the message appears after it and
                // not ahead of it.
                flush();
                std::cerr << "tspr decode: " << tessarin::terminalSafe(fromArgument(path))
                          << ": cannot open or read\n";
                status = kBadInput;
                continue;
            }
            scanner.scan(file);
        }
        flush();
        return status;
    }

    int status = kSuccess;
    // WHERE names the value in a message: made only when one is printed.
    auto decode = [&](const std::string& text, const auto& where) {
        // The profile's width bounds what is accepted, so a number that fits a 64-bit profile can
        // be an error for a narrower one.
        const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(text, unprefixedHex, printer.bits());
        if (!parsed.ok) {
            flush();
            // The text may be any line piped in; it reaches a terminal as text only.
            std::cerr << "tspr decode: " << where() << ": " << parsed.error << ": "
                      << tessarin::terminalSafe(fromArgument(text)) << "\n";
            // Replaces an earlier kFinding, while a finding below raises the status from success
            // alone: a finding, a bad value and another finding end in 2.
            status = kBadInput;
            return;
        }
        const bool finding = json ? printer.json(parsed.value, out) : printer.text(parsed.value, out);
        // Writes without flushing std::cout, unlike flush(), as speed is the point here; the flush
        // comes when the input runs dry or at the end.
        if (out.size() >= kOutputChunk) {
            std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        }
        if (finding && status == kSuccess)
            status = kFinding;
    };

    if (options.operands.size() > 1) {
        // Operand 0 is the profile, so the index is also the 1-based number of the value: the
        // first one is "value 1".
        for (std::size_t i = 1; i < options.operands.size(); ++i)
            decode(options.operands[i], [i] { return "value " + std::to_string(i); });
    } else {
        BoundedLines lines(std::cin, tessarin::limits::kValueLineBytes);
        // Asks for the number when a message is made, which is when LINES still stands at the line
        // in question. Blank lines count too: after one blank line, a bad value is reported at
        // "<stdin>:2".
        const auto where = [&lines] { return "<stdin>:" + std::to_string(lines.lineNumber()); };
        std::string line;
        for (;;) {
            if (std::cin.rdbuf()->in_avail() <= 0)
                flush();
            const auto next = lines.next(line);
            if (next == BoundedLines::Next::End)
                break;
            // The rest of the line has already been skipped, so the loop carries on with the next
            // line and the status remembers the failure.
            if (next == BoundedLines::Next::TooLong) {
                flush();
                std::cerr << "tspr decode: " << where() << ": line longer than "
                          << tessarin::sizeText(tessarin::limits::kValueLineBytes).utf8_string()
                          << ", the most read as one value\n";
                status = kBadInput;
            } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
                // Reached for lines with more than spaces, tabs and '\r', so an empty line with a
                // CRLF ending counts as blank and not as a bad value.
                decode(line, where);
            }
        }
    }
    flush();
    return status;
}

} // namespace tspr
