/*
 * Builds one profile per register from a CMSIS-SVD device description. importSvdText checks the
 * nesting depth, parses the XML and hands the tree to an SvdReader, whose read goes from
 * peripherals to registers to fields. Derivation and dim arrays are resolved on the way down, and
 * addProfile lays the finished fields onto 32 bits. A faulty part is noted and left out while the
 * rest goes on; only unusable input as a whole sets error. Fields and registers hold bare pointers
 * into the XML tree, so the document has to outlive the reader.
 */
#include "SvdImport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "Digits.h"
#include "FileBytes.h"
#include "SafeFileName.h"

namespace tessarin {

namespace {

// Real devices derive one or two levels deep; a longer chain is a cycle.
constexpr int kMaxDerivation = 16;
// Real arrays have tens of elements; a dim in the millions would only fill
// the disk, so it is noted instead.
constexpr unsigned long long kMaxDim = 1024;
// Notes multiply with the arrays too: a few hundred bytes of nested dims
// can fault every one of a million elements. The first ones say what is
// wrong; after them a count is all a reader can use.
constexpr std::size_t kMaxNotesShown = 1000;

// The toolkit frees an XML tree recursively, so elements nested some tens of
// thousands deep overflow the stack once the document (or what was read of
// it) is dropped. Device descriptions nest about ten levels.
constexpr int kMaxElementDepth = 256;

// Open elements at the deepest point, counted on the text before parsing;
// comments, CDATA, declarations and quoted attribute values are passed over.
int deepestNesting(const std::string& xml)
{
    // Traced on an element a that holds a self-closed b and an ordinary c: a makes depth 1, b
    // changes nothing, c makes 2, and the closing tags bring it back to 0, so the answer is 2.
    int depth = 0;
    int deepest = 0;
    std::size_t at = 0;
    // Without the end marker this returns the size of the text, which ends the outer search.
    auto skipPast = [&](const char* end, std::size_t from) {
        const auto found = xml.find(end, from);
        return found == std::string::npos ? xml.size() : found + std::char_traits<char>::length(end);
    };
    while ((at = xml.find('<', at)) != std::string::npos) {
        if (xml.compare(at, 4, "<!--") == 0) {
            at = skipPast("-->", at + 4);
        } else if (xml.compare(at, 9, "<![CDATA[") == 0) {
            at = skipPast("]]>", at + 9);
        } else if (xml.compare(at, 2, "</") == 0) {
            --depth;
            at += 2;
        } else if (xml.compare(at, 2, "<!") == 0 || xml.compare(at, 2, "<?") == 0) {
            // Only the two opening characters are skipped; the next search for an opening bracket
            // runs over the rest of the declaration.
            at += 2;
        } else {
            // A closing bracket inside quotes does not end the tag, so the quote character that
            // opened a value is remembered until the same one comes again; the other kind may
            // stand inside it.
            char quote = 0;
            std::size_t end = at + 1;
            for (; end < xml.size(); ++end) {
                if (quote) {
                    if (xml[end] == quote)
                        quote = 0;
                } else if (xml[end] == '"' || xml[end] == '\'') {
                    quote = xml[end];
                } else if (xml[end] == '>') {
                    break;
                }
            }
            // A tag the text breaks off in is not counted, and nothing can follow it.
            if (end >= xml.size())
                break;
            if (xml[end - 1] != '/')
                deepest = std::max(deepest, ++depth);
            at = end + 1;
        }
    }
    return deepest;
}

// The XML parser reports a broken file, with its line, through the log;
// catch that text for our own message instead of letting it print.
class LogCapture : public wxLog
{
public:
    // The former target is kept and put back by the destructor; without that, wxLog would go on
    // using a destroyed object. The lifetime of this object is therefore the span in which
    // messages are caught.
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }

protected:
    // The record, not the text: the text carries a time stamp and a prefix.
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        // One load may log several messages; they are joined with "; ".
        text_ += (text_.empty() ? "" : "; ") + message.utf8_string();
    }

private:
    wxLog* previous_;
    std::string text_;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Direct children only, in document order. A null node gives an empty list, which is why calls
// such as elements(element(reg, "fields"), "field") need no check for a missing parent.
std::vector<const wxXmlNode*> elements(const wxXmlNode* node, const char* name = nullptr)
{
    std::vector<const wxXmlNode*> found;
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && (!name || c->GetName() == name))
            found.push_back(c);
    return found;
}

const wxXmlNode* element(const wxXmlNode* node, const char* name)
{
    const auto found = elements(node, name);
    return found.empty() ? nullptr : found.front();
}

// Nothing means the element is absent; an empty string means it is there without text. Callers
// that must tell a missing number from an unreadable one ask element first.
std::optional<std::string> text(const wxXmlNode* node, const char* name)
{
    const wxXmlNode* e = element(node, name);
    if (!e)
        return std::nullopt;
    return trimmed(e->GetNodeContent().utf8_string());
}

// A missing attribute and an empty one both come back as an empty string.
std::string attribute(const wxXmlNode* node, const char* name)
{
    return trimmed(node->GetAttribute(name).utf8_string());
}

// scaledNonNegativeInteger: decimal, 0x hex or # binary. Kept well inside
// 64 bits so offsets and widths can be added without overflow.
std::optional<unsigned long long> svdNumber(const std::optional<std::string>& written)
{
    // "0x20" gives 32, "#101" gives 5 and "20" gives 20. A missing text passes through as no
    // number, so the result of text can be handed in directly.
    if (!written)
        return std::nullopt;
    std::string digits = *written;
    unsigned base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.erase(0, 2);
    } else if (digits.size() > 1 && digits[0] == '#') {
        base = 2;
        digits.erase(0, 1);
    }
    return digitsValue(digits, base, 1ull << 40);
}

// One field, or a field array: element i sits i * step bits above the
// first. The names are shared because every instance of a register array
// carries the same fields.
struct Field {
    std::shared_ptr<const std::vector<std::string>> names;
    unsigned long long lsb = 0;
    unsigned long long width = 1;
    unsigned long long step = 0;
    const wxXmlNode* node = nullptr;
};

// One register as it is collected. The name may still hold %s until peripheralRegisters makes the
// instances, and size stays empty until addProfile falls back to the peripheral's or device's.
struct Register {
    std::string name;
    std::optional<unsigned long long> size; // bits; inherited when absent
    std::vector<Field> fields;
    // True once a fields element exists, even an empty one; only a register without it takes over
    // the fields of its base.
    bool hasFields = false;
    std::string description;
    const wxXmlNode* node = nullptr;
};

// Reads a single document: results, note counts and the peripheral index pile up in the members
// and are not reset, so each document needs a new reader. peripherals_ has to be complete before
// the first register is read, since derivation looks names up there.
class SvdReader
{
public:
    SvdReader(std::string fileName) : file_(std::move(fileName)) {}

    ImportResult read(const wxXmlDocument& document);

private:
    // ALWAYS: shown even past the limit on notes (the limit on registers).
    void note(const wxXmlNode* node, const std::string& message, bool always = false)
    {
        // Tested first, so a muted note neither uses up the limit nor adds to the count of notes
        // not shown.
        if (quiet_ > 0)
            return;
        if (!always && shown_ >= kMaxNotesShown) {
            ++unshown_;
            return;
        }
        const std::string text = file_ + ":" + std::to_string(node->GetLineNumber()) + ": " + message;
        // The same element can be read several times, for instance once for each peripheral
        // derived from its own; a text that comes out identical is listed once.
        if (noted_.insert(text).second) {
            result_.notes.push_back(text);
            shown_ += always ? 0 : 1;
        }
    }

    std::optional<std::vector<std::string>> dimNames(const wxXmlNode* node, const std::string& name,
                                                     const std::string& what);
    std::optional<Field> fieldPosition(const wxXmlNode* field, const std::string& what);
    std::vector<Field> readFields(const wxXmlNode* reg, const std::string& what);
    std::optional<Register> readRegister(const wxXmlNode* reg, const std::string& peripheral, int depth);
    const wxXmlNode* findRegister(const std::string& path, const wxXmlNode* scope);
    std::vector<Register> peripheralRegisters(const wxXmlNode* peripheral, const std::string& name, int depth);
    void addProfile(const std::string& peripheral, const Register& reg, unsigned long long inheritedSize);

    std::string file_;
    std::string device_;
    ImportResult result_;
    bool tooMany_ = false;
    // Above zero while a base register is read again for one derived from
    // it: its faults are noted where it is read on its own.
    int quiet_ = 0;
    std::size_t shown_ = 0;
    std::size_t unshown_ = 0;
    std::set<std::string> noted_;
    std::map<std::string, const wxXmlNode*> peripherals_;
    std::map<const wxXmlNode*, unsigned long long> peripheralSize_;
};

// Gives the final names of an element: its own name when there is no dim, otherwise one for each
// index. No result means the fault is already noted and the caller should drop the element.
std::optional<std::vector<std::string>> SvdReader::dimNames(const wxXmlNode* node, const std::string& name,
                                                            const std::string& what)
{
    if (!element(node, "dim")) {
        if (name.find("%s") != std::string::npos) {
            note(node, what + ": %s in the name but no dim");
            return std::nullopt;
        }
        return std::vector<std::string>{name};
    }
    const auto dim = svdNumber(text(node, "dim"));
    if (!dim || *dim == 0 || *dim > kMaxDim) {
        note(node, what + ": dim is not a count from 1 to " + std::to_string(kMaxDim));
        return std::nullopt;
    }

    std::vector<std::string> indices;
    const std::string written = text(node, "dimIndex").value_or("");
    const auto dash = written.find('-');
    if (written.empty()) {
        for (unsigned long long i = 0; i < *dim; ++i)
            indices.push_back(std::to_string(i));
    } else if (written.find(',') == std::string::npos && dash != std::string::npos) {
        const std::string from = trimmed(written.substr(0, dash));
        const std::string to = trimmed(written.substr(dash + 1));
        const auto first = svdNumber(from);
        const auto last = svdNumber(to);
        // The order of the tests matters: the numbers are unsigned, so the difference is taken
        // only once first is known not to exceed last. Limiting it here keeps a range such as
        // "0-1000000000" from filling memory before its length is compared with dim.
        if (first && last && *first <= *last && *last - *first < kMaxDim) {
            for (auto i = *first; i <= *last; ++i)
                indices.push_back(std::to_string(i));
        } else if (from.size() == 1 && to.size() == 1 && std::isalpha(static_cast<unsigned char>(from[0])) &&
                   from[0] <= to[0]) {
            for (char c = from[0]; c <= to[0]; ++c)
                indices.push_back(std::string(1, c));
        }
    } else {
        std::string::size_type start = 0;
        for (;;) {
            const auto comma = written.find(',', start);
            // At the last item comma is npos, and substr then simply takes the rest of the text.
            // Empty items are kept and count towards dim.
            indices.push_back(trimmed(written.substr(start, comma - start)));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    if (indices.size() != *dim) {
        note(node, what + ": dimIndex \"" + written + "\" does not give " + std::to_string(*dim) + " indices");
        return std::nullopt;
    }

    // "NAME[%s]" is an array, "NAME%s" a list; either way each instance gets
    // a name of its own, the index in place of %s.
    std::string pattern = name;
    // Dropping the brackets first leaves one form to fill in: "BUF[%s]" and "BUF%s" with dim 2
    // both become BUF0 and BUF1. Only the first %s is replaced.
    const auto bracketed = pattern.find("[%s]");
    if (bracketed != std::string::npos)
        pattern.replace(bracketed, 4, "%s");
    const auto placeholder = pattern.find("%s");
    if (placeholder == std::string::npos) {
        note(node, what + ": dim without %s in the name");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& index : indices)
        names.push_back(std::string(pattern).replace(placeholder, 2, index));
    return names;
}

// Finds lowest bit and width from whichever of the three notations is present, tried in the order
// below. The first one found decides: if its numbers are unreadable the field is noted and
// dropped, and the other notations are not tried. A width returned from here is at least 1, which
// addProfile relies on when it subtracts one.
std::optional<Field> SvdReader::fieldPosition(const wxXmlNode* field, const std::string& what)
{
    Field f;
    f.node = field;
    if (element(field, "bitOffset")) {
        const auto offset = svdNumber(text(field, "bitOffset"));
        const auto width = element(field, "bitWidth") ? svdNumber(text(field, "bitWidth")) : 1ull;
        if (offset && width && *width > 0) {
            f.lsb = *offset;
            f.width = *width;
            return f;
        }
    } else if (element(field, "bitRange")) {
        const std::string range = text(field, "bitRange").value_or("");
        const auto colon = range.find(':');
        // The shortest valid range, "[0:0]", has five characters. "[7:4]" gives lsb 4 and width 4.
        if (range.size() > 4 && range.front() == '[' && range.back() == ']' && colon != std::string::npos) {
            const auto msb = svdNumber(trimmed(range.substr(1, colon - 1)));
            const auto lsb = svdNumber(trimmed(range.substr(colon + 1, range.size() - colon - 2)));
            if (msb && lsb && *msb >= *lsb) {
                f.lsb = *lsb;
                f.width = *msb - *lsb + 1;
                return f;
            }
        }
    } else if (element(field, "lsb") && element(field, "msb")) {
        const auto lsb = svdNumber(text(field, "lsb"));
        const auto msb = svdNumber(text(field, "msb"));
        if (lsb && msb && *msb >= *lsb) {
            f.lsb = *lsb;
            f.width = *msb - *lsb + 1;
            return f;
        }
    }
    note(field, what + ": no readable bit position (bitOffset/bitWidth, bitRange or lsb/msb)");
    return std::nullopt;
}

std::vector<Field> SvdReader::readFields(const wxXmlNode* reg, const std::string& what)
{
    std::vector<Field> fields;
    for (const wxXmlNode* field : elements(element(reg, "fields"), "field")) {
        const std::string name = text(field, "name").value_or("");
        if (name.empty()) {
            note(field, "field of " + what + " without a name");
            continue;
        }
        const std::string fieldWhat = "field " + what + "." + name;
        const auto position = fieldPosition(field, fieldWhat);
        if (!position)
            continue;
        const auto names = dimNames(field, name, fieldWhat);
        if (!names)
            continue;
        // Without a dimIncrement the elements sit side by side: width 2 at bit 0 with dim 3 puts
        // them at bits 0, 2 and 4.
        const auto step = element(field, "dimIncrement") ? svdNumber(text(field, "dimIncrement"))
                                                         : std::optional<unsigned long long>(position->width);
        if (!step) {
            note(field, fieldWhat + ": dimIncrement is not a number");
            continue;
        }
        // With a single element the step is never applied, so 0 is accepted there.
        if (*step == 0 && names->size() > 1) {
            note(field, fieldWhat + ": dimIncrement 0 puts every element on the same bits");
            continue;
        }
        Field array = *position;
        array.names = std::make_shared<const std::vector<std::string>>(std::move(*names));
        array.step = *step;
        fields.push_back(std::move(array));
    }
    return fields;
}

// A plain name is looked up among the registers in scope; with a dot, the part before the last dot
// names the peripheral to search instead. Names are compared as written, %s included, and the
// first match wins. An unknown peripheral and one without registers both give null.
const wxXmlNode* SvdReader::findRegister(const std::string& path, const wxXmlNode* scope)
{
    std::string name = path;
    const auto dot = path.rfind('.');
    if (dot != std::string::npos) {
        const auto peripheral = peripherals_.find(path.substr(0, dot));
        if (peripheral == peripherals_.end())
            return nullptr;
        scope = element(peripheral->second, "registers");
        name = path.substr(dot + 1);
    }
    for (const wxXmlNode* reg : elements(scope, "register"))
        if (text(reg, "name").value_or("") == name)
            return reg;
    return nullptr;
}

// Reads one register and, if it has no fields element, takes the fields and possibly the size from
// the register it derives from. dim is left to the caller. No result means the register is
// dropped.
std::optional<Register> SvdReader::readRegister(const wxXmlNode* node, const std::string& peripheral, int depth)
{
    Register reg;
    reg.node = node;
    reg.name = text(node, "name").value_or("");
    if (reg.name.empty()) {
        note(node, "register of " + peripheral + " without a name");
        return std::nullopt;
    }
    const std::string what = "register " + peripheral + "." + reg.name;
    if (element(node, "size")) {
        reg.size = svdNumber(text(node, "size"));
        if (!reg.size || *reg.size == 0) {
            note(node, what + ": size is not a number of bits");
            return std::nullopt;
        }
    }
    reg.description = text(node, "description").value_or("");
    reg.hasFields = element(node, "fields") != nullptr;
    reg.fields = readFields(node, peripheral + "." + reg.name);

    const std::string base = attribute(node, "derivedFrom");
    if (!base.empty() && !reg.hasFields) {
        // The scope is the parent of this very node, so a base found in another peripheral
        // resolves its own undotted base there and not in the peripheral the chain began in.
        const wxXmlNode* baseNode = findRegister(base, node->GetParent());
        if (!baseNode) {
            note(node, what + ": derivedFrom names no register \"" + base + "\"");
            return std::nullopt;
        }
        // A register naming itself is caught at once; a longer circle, A from B and B from A, runs
        // until depth reaches the limit.
        if (depth >= kMaxDerivation || baseNode == node) {
            // Found only while reading a base again, so it speaks regardless.
            const int wasQuiet = std::exchange(quiet_, 0);
            note(node, what + ": derivedFrom goes round in a circle");
            quiet_ = wasQuiet;
            return std::nullopt;
        }
        // The count rises and falls around the call, so nested bases stay muted until the
        // outermost one is done. If the base is unusable, this register goes without a note of its
        // own.
        ++quiet_;
        const auto baseRegister = readRegister(baseNode, peripheral, depth + 1);
        --quiet_;
        if (!baseRegister)
            return std::nullopt;
        // Only fields and size pass down; the description stays the register's own.
        reg.fields = baseRegister->fields;
        reg.hasFields = baseRegister->hasFields;
        if (!reg.size)
            reg.size = baseRegister->size;
    }
    return reg;
}

// Lists the registers of one peripheral instance, starting from those of its base. The base is
// read under the name of the deriving instance, so notes and profiles carry that name. A missing
// or circular base is noted, and the peripheral goes on with its own registers alone.
std::vector<Register> SvdReader::peripheralRegisters(const wxXmlNode* node, const std::string& name, int depth)
{
    std::vector<Register> registers;
    const std::string base = attribute(node, "derivedFrom");
    if (!base.empty()) {
        const auto found = peripherals_.find(base);
        if (found == peripherals_.end())
            note(node, "peripheral " + name + ": derivedFrom names no peripheral \"" + base + "\"");
        else if (depth >= kMaxDerivation || found->second == node)
            note(node, "peripheral " + name + ": derivedFrom goes round in a circle");
        else
            registers = peripheralRegisters(found->second, name, depth + 1);
    }

    // A derived peripheral's own registers add to or replace its base's.
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < registers.size(); ++i)
        position.emplace(registers[i].name, i);
    for (const wxXmlNode* child : elements(element(node, "registers"))) {
        if (child->GetName() == "cluster") {
            note(child, "cluster " + name + "." + text(child, "name").value_or("?") +
                            ": registers inside clusters are not imported");
            continue;
        }
        if (child->GetName() != "register")
            continue;
        const auto reg = readRegister(child, name, 0);
        if (!reg)
            continue;
        const auto names = dimNames(child, reg->name, "register " + name + "." + reg->name);
        if (!names)
            continue;
        // Each instance is a full copy except for the field names, which stay shared.
        for (const std::string& instanceName : *names) {
            Register instance = *reg;
            instance.name = instanceName;
            // The size is taken before the push, so it is the index the new entry will get. A
            // replaced register keeps its place: base CR, SR with own SR, DR gives CR, the own SR,
            // DR.
            const auto [at, added] = position.emplace(instanceName, registers.size());
            if (added)
                registers.push_back(std::move(instance));
            else
                registers[at->second] = std::move(instance);
        }
    }
    return registers;
}

// Lays the fields of a register onto 32 captions and adds the profile, or notes why there is none.
// The register's own or derived size comes first, inheritedSize only when both are absent.
void SvdReader::addProfile(const std::string& peripheral, const Register& reg, unsigned long long inheritedSize)
{
    if (result_.profiles.size() >= kMaxImportedProfiles) {
        if (!tooMany_) {
            // Forced past the limit on notes, and tooMany_ makes it appear once; the loops in read
            // stop on the same flag.
            note(reg.node, tooManyRegistersNote(), true);
            tooMany_ = true;
        }
        return;
    }
    const std::string what = peripheral + "." + reg.name;
    if (reg.fields.empty()) {
        note(reg.node, "register " + what + ": no fields, so no bits to name");
        return;
    }
    const unsigned long long size = reg.size.value_or(inheritedSize);
    // A 64-bit register can use bits 0 to 31, a 16-bit one 0 to 15. The check against usable also
    // keeps every index into owner and captions inside the arrays.
    const unsigned long long usable = std::min<unsigned long long>(size, kRegisterBits);

    ImportedProfile profile;
    std::array<std::string, kRegisterBits> owner;
    for (const Field& field : reg.fields) {
        const std::vector<std::string>& names = *field.names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const unsigned long long lsb = field.lsb + i * field.step;
            const unsigned long long msb = lsb + field.width - 1;
            // A field that sticks out is left out whole: one on bits 30 to 33 names nothing, not
            // even bits 30 and 31.
            if (msb >= usable) {
                // Elements only climb from here: one note for all that are left.
                const std::size_t last = names.size() - 1;
                const unsigned long long lastMsb = field.lsb + last * field.step + field.width - 1;
                note(field.node, "field " + what + "." + name + (i < last ? ".." + names[last] : "") + ": bits " +
                                     std::to_string(lsb) + ".." + std::to_string(lastMsb) +
                                     (usable < size ? " lie beyond the 32 bits a profile holds"
                                                    : " lie beyond the " + std::to_string(size) + "-bit register"));
                break;
            }
            const auto taken = std::find_if(owner.begin() + static_cast<long>(lsb),
                                            owner.begin() + static_cast<long>(msb + 1),
                                            [](const std::string& o) { return !o.empty(); });
            // The field placed first keeps its bits and the later one is dropped whole. The
            // remaining elements of an array are still tried, since they may land on free bits.
            if (taken != owner.begin() + static_cast<long>(msb + 1)) {
                note(field.node, "field " + what + "." + name + ": overlaps field " + *taken);
                continue;
            }
            for (unsigned long long bit = lsb; bit <= msb; ++bit) {
                // owner keeps the bare field name for the overlap note, while the caption adds the
                // index: a field MODE of width 3 at bit 4 labels bits 4 to 6 MODE[0], MODE[1] and
                // MODE[2].
                owner[bit] = name;
                profile.captions[bit] = field.width == 1 ? name : name + "[" + std::to_string(bit - lsb) + "]";
            }
        }
    }

    profile.folders = {safeFileName(peripheral)};
    profile.name = safeFileName(reg.name);
    if (profile.folders.front() != peripheral)
        note(reg.node, "peripheral name \"" + peripheral + "\" written as folder " + profile.folders.front());
    if (profile.name != reg.name)
        note(reg.node, "register name \"" + reg.name + "\" written as file " + profile.name + ".tspr");

    profile.comments.push_back(reg.name + " of " + peripheral + (device_.empty() ? "" : " (" + device_ + ")") +
                               ", " + std::to_string(size) + " bits");
    // The description may span lines; profileText turns its line breaks into blanks.
    if (!reg.description.empty())
        profile.comments.push_back(reg.description);
    profile.comments.push_back("Imported from " + file_ + " by tspr import; bits no field covers are hidden.");
    result_.profiles.push_back(std::move(profile));
}

ImportResult SvdReader::read(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "device") {
        result_.error = file_ + ":" + std::to_string(root ? root->GetLineNumber() : 1) +
                        ": not a CMSIS-SVD description (the root element is not <device>)";
        return result_;
    }
    device_ = text(root, "name").value_or("");
    // A size that is missing or unreadable counts as 32 bits.
    const unsigned long long deviceSize = svdNumber(text(root, "size")).value_or(kRegisterBits);

    const auto peripheralNodes = elements(element(root, "peripherals"), "peripheral");
    // Every name is entered before any peripheral is read, because a peripheral may derive from
    // one further down. Of two with the same name the first is kept.
    for (const wxXmlNode* p : peripheralNodes)
        peripherals_.emplace(text(p, "name").value_or(""), p);

    for (const wxXmlNode* p : peripheralNodes) {
        if (tooMany_)
            break;
        const std::string name = text(p, "name").value_or("");
        if (name.empty()) {
            note(p, "peripheral without a name");
            continue;
        }
        const auto names = dimNames(p, name, "peripheral " + name);
        if (!names)
            continue;
        // The peripheral's size replaces the device's if it can be read; addProfile lets the
        // register's go before both.
        unsigned long long size = deviceSize;
        if (const auto own = svdNumber(text(p, "size")))
            size = *own;
        for (const std::string& instance : *names) {
            for (const Register& reg : peripheralRegisters(p, instance, 0)) {
                if (tooMany_)
                    break;
                addProfile(instance, reg, size);
            }
        }
    }
    if (peripheralNodes.empty())
        note(root, "no <peripherals><peripheral> elements");
    // Comes last, when the count is final, and goes straight into the list because note would
    // apply the limit to it.
    if (unshown_ > 0)
        result_.notes.push_back(file_ + ": ... and " + std::to_string(unshown_) + " more notes not shown");
    return result_;
}

} // namespace

ImportResult importSvdText(const std::string& xml, const std::string& fileName)
{
    // Has to come before the load: once a tree that deep exists, freeing it is what overflows the
    // stack.
    if (deepestNesting(xml) > kMaxElementDepth) {
        ImportResult result;
        result.error = fileName + ": elements nested more than " + std::to_string(kMaxElementDepth) +
                       " deep; not a device description";
        return result;
    }
    wxXmlDocument document;
    bool loaded = false;
    std::string complaint;
    {
        // The block ends the capture before anything else runs, so later log messages reach the
        // former target again; the text is copied out first. Empty input is not handed to the
        // parser and is reported as not well-formed.
        LogCapture capture;
        wxMemoryInputStream stream(xml.data(), xml.size());
        loaded = !xml.empty() && document.Load(stream);
        complaint = capture.text();
    }
    if (!loaded) {
        ImportResult result;
        result.error = fileName + ": not well-formed XML" + (complaint.empty() ? "" : " (" + complaint + ")");
        return result;
    }
    // The result holds only strings, so it stays valid after document is gone.
    return SvdReader(fileName).read(document);
}

ImportResult importSvdFile(const wxString& path)
{
    return importDescriptionFile(path, limits::kSvdBytes, importSvdText);
}

} // namespace tessarin
