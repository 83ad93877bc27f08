#include "profile/ProfileWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "files/ReadLimits.h"
#include "profile/DescriptionWords.h"

namespace tessarin {

namespace {

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// TEXT onto OUT with control characters as blanks. Appended, then mended
// in place: thousands of profiles are written in one import.
void appendOneLine(std::string& out, const std::string& text)
{
    const std::size_t from = out.size();
    out += text;
    for (std::size_t i = from; i < out.size(); ++i)
        if (isControl(out[i]))
            out[i] = ' ';
}

std::string oneLine(const std::string& text)
{
    std::string line;
    appendOneLine(line, text);
    return line;
}

// A name the reader takes as one word: a field header ends at the first
// "]", an Enum line's name at the first blank.
void appendWord(std::string& out, const std::string& name)
{
    if (name.empty()) {
        out += '_';
        return;
    }
    const std::size_t from = out.size();
    out += name;
    for (std::size_t i = from; i < out.size(); ++i)
        if (isControl(out[i]) || out[i] == ' ' || out[i] == ']')
            out[i] = '_';
}

std::string word(const std::string& name)
{
    std::string safe;
    appendWord(safe, name);
    return safe;
}

std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

void key(std::string& text, const char* name, const std::string& value)
{
    if (!value.empty())
        text += std::string(name) + "=" + value + "\n";
}

const char* enumKey(EnumUsage usage)
{
    switch (usage) {
    case EnumUsage::Read:
        return "EnumRead";
    case EnumUsage::Write:
        return "EnumWrite";
    case EnumUsage::ReadWrite:
        break;
    }
    return "Enum";
}

void writeRegister(std::string& text, const RegisterDescription& reg)
{
    const int digits = std::clamp(reg.width, 8, 64) / 4;
    text += "[Register]\n";
    key(text, "Name", oneLine(reg.name));
    key(text, "Description", foldedDescription(reg.description));
    if (reg.address)
        key(text, "Address", hex(*reg.address, *reg.address > 0xFFFFFFFFu ? 16 : 8));
    if (reg.widthGiven || reg.width != kRegisterBits)
        key(text, "Width", std::to_string(reg.width));
    if (reg.resetValue)
        key(text, "Reset", hex(*reg.resetValue, digits));
    if (reg.resetMask)
        key(text, "ResetMask", hex(*reg.resetMask, digits));
    key(text, "Access", accessWord(reg.access));
}

void writeField(std::string& text, const FieldDescription& field)
{
    text += "\n[Field ";
    appendWord(text, field.name);
    text += "]\n";
    key(text, "Lsb", std::to_string(field.lsb));
    key(text, "Width", std::to_string(field.width));
    key(text, "Access", accessWord(field.access));
    if (!field.modifiedWriteValues.empty()) {
        text += "ModifiedWriteValues=";
        appendOneLine(text, field.modifiedWriteValues);
        text += '\n';
    }
    if (!field.readAction.empty()) {
        text += "ReadAction=";
        appendOneLine(text, field.readAction);
        text += '\n';
    }
    key(text, "Description", foldedDescription(field.description));
    for (const EnumeratedValue& e : field.enums) {
        text += enumKey(e.usage);
        text += '=';
        text += e.isDefault ? std::string("default") : std::to_string(e.value);
        text += ' ';
        appendWord(text, e.name);
        if (!e.description.empty()) {
            const std::string description = foldedDescription(e.description);
            if (!description.empty()) {
                text += ' ';
                text += description;
            }
        }
        text += '\n';
    }
}

// "[Bit0]\n" .. "[Bit31]\n", made once.
const std::array<std::string, kRegisterBits>& bitHeaders()
{
    static const std::array<std::string, kRegisterBits> headers = [] {
        std::array<std::string, kRegisterBits> made;
        for (int bit = 0; bit < kRegisterBits; ++bit)
            made[static_cast<std::size_t>(bit)] = "[Bit" + std::to_string(bit) + "]\n";
        return made;
    }();
    return headers;
}

// Bits 32..63 take the name of a field over them without a line of their
// own (see viewOf); a caption is written where that name is not the one
// wanted, and the hidden bits as runs. WRITTEN: the fields in the order the
// text gives them, which decides among overlapping ones.
void writeUpperCells(std::string& text, const ImportedProfile& profile,
                     const std::vector<const FieldDescription*>& written,
                     const std::array<std::string, kMaxRegisterBits>& fromFields, bool plain)
{
    RegisterDescription named;
    for (const FieldDescription* field : written) {
        FieldDescription& position = named.fields.emplace_back();
        position.name = word(field->name);
        position.lsb = field->lsb;
        position.width = field->width;
    }
    const auto derived = fieldCaptions(named);
    auto wanted = [&](int bit) -> const std::string& {
        const auto index = static_cast<std::size_t>(bit);
        return profile.captions[index].empty() ? fromFields[index] : profile.captions[index];
    };
    for (int bit = kRegisterBits; bit < kMaxRegisterBits;) {
        const std::string& caption = wanted(bit);
        if (caption.empty() && !plain) {
            int last = bit;
            while (last + 1 < kMaxRegisterBits && wanted(last + 1).empty())
                ++last;
            text += "[Cell " + std::to_string(bit) + (last > bit ? "-" + std::to_string(last) : "") + "]\nShown=false\n";
            bit = last + 1;
            continue;
        }
        if (!caption.empty() && oneLine(caption) != derived[static_cast<std::size_t>(bit)]) {
            text += "[Cell " + std::to_string(bit) + "]\nCaption=";
            appendOneLine(text, caption);
            text += '\n';
        }
        ++bit;
    }
}

} // namespace

std::array<std::string, kMaxRegisterBits> fieldCaptions(const RegisterDescription& reg)
{
    // A one-bit field names its bit over a wider field across it, as the
    // window calls the cell (see viewOf); otherwise the first field does.
    std::array<std::string, kMaxRegisterBits> captions;
    for (const bool oneBit : {true, false}) {
        for (const FieldDescription& field : reg.fields) {
            if ((field.width == 1) != oneBit)
                continue;
            for (int i = 0; i < field.width; ++i) {
                const int bit = field.lsb + i;
                if (bit < 0 || bit >= kMaxRegisterBits || !captions[static_cast<std::size_t>(bit)].empty())
                    continue;
                captions[static_cast<std::size_t>(bit)] =
                    oneBit ? field.name : field.name + "[" + std::to_string(i) + "]";
            }
        }
    }
    return captions;
}

std::string profileText(const ImportedProfile& profile)
{
    const RegisterDescription& reg = profile.reg;
    std::string text;
    text.reserve(1024 + 256 * reg.fields.size());
    for (const std::string& comment : profile.comments) {
        text += "# ";
        appendOneLine(text, comment);
        text += '\n';
    }

    std::vector<const FieldDescription*> byLsb;
    if (!reg.empty()) {
        writeRegister(text, reg);
        byLsb.reserve(reg.fields.size());
        for (const FieldDescription& field : reg.fields)
            byLsb.push_back(&field);
        std::stable_sort(byLsb.begin(), byLsb.end(),
                         [](const FieldDescription* a, const FieldDescription* b) { return a->lsb < b->lsb; });
        for (const FieldDescription* field : byLsb)
            writeField(text, *field);
        text += "\n";
    }

    // The captions of a field's bits carry the name its header is written
    // with; they are needed only where the profile gives none.
    const bool captioned = std::all_of(profile.captions.begin(), profile.captions.end(),
                                       [](const std::string& caption) { return !caption.empty(); });
    std::array<std::string, kMaxRegisterBits> fromFields;
    if (!captioned && !reg.fields.empty()) {
        RegisterDescription named;
        named.fields.reserve(reg.fields.size());
        for (const FieldDescription& field : reg.fields) {
            FieldDescription& position = named.fields.emplace_back();
            position.name = word(field.name);
            position.lsb = field.lsb;
            position.width = field.width;
        }
        fromFields = fieldCaptions(named);
    }
    const bool plain = reg.fields.empty() &&
                       std::all_of(profile.captions.begin(), profile.captions.end(),
                                   [](const std::string& caption) { return caption.empty(); });
    const auto& headers = bitHeaders();
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const auto index = static_cast<std::size_t>(bit);
        text += headers[index];
        const std::string& caption = profile.captions[index].empty() ? fromFields[index] : profile.captions[index];
        if (!caption.empty()) {
            text += "Label=";
            appendOneLine(text, caption);
            text += "\nEnabled=TRUE\n";
        } else if (plain && bit < reg.width) {
            text += "Enabled=TRUE\n";
        } else {
            text += "Enabled=false\n";
        }
    }
    if (reg.width > kRegisterBits)
        writeUpperCells(text, profile, byLsb, fromFields, plain);
    return text;
}

namespace {

// Room on a line for what precedes a text ("Description=", "EnumWrite=4294967295 ")
// and the ellipsis: well above the longest prefix written.
constexpr std::size_t kLineRoom = 64;
// A name shares its line with at most a key and a number (a caption, a
// field header), or with a description (an Enum line), which gets the rest.
constexpr std::size_t kMaxNameBytes = 4096;
constexpr std::size_t kMaxTextBytes = limits::kProfileLineChars - kMaxNameBytes - kLineRoom;
const char* const kEllipsis = "\xE2\x80\xA6";

// TEXT cut to at most LIMIT bytes and an ellipsis, on a character
// boundary. The reader counts characters, never more than bytes, so a text
// within LIMIT bytes is within LIMIT characters. True when it was cut.
bool shorten(std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return false;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    text += kEllipsis;
    return true;
}

// Counts of what was shortened, by kind, for one note each.
struct Shortened {
    std::size_t names = 0;
    std::size_t texts = 0;
    std::size_t longest = 0;
    void name(std::string& text)
    {
        const std::size_t size = text.size();
        if (shorten(text, kMaxNameBytes)) {
            ++names;
            longest = std::max(longest, size);
        }
    }
    void description(std::string& text)
    {
        const std::size_t size = text.size();
        if (shorten(text, kMaxTextBytes)) {
            ++texts;
            longest = std::max(longest, size);
        }
    }
};

void shortenLines(ImportedProfile& profile, std::vector<std::string>& notes)
{
    Shortened cut;
    RegisterDescription& reg = profile.reg;
    cut.name(reg.name);
    cut.description(reg.description);
    for (std::string& comment : profile.comments)
        cut.description(comment);
    for (std::string& caption : profile.captions)
        cut.name(caption);
    for (FieldDescription& field : reg.fields) {
        cut.name(field.name);
        cut.name(field.modifiedWriteValues);
        cut.name(field.readAction);
        cut.description(field.description);
        for (EnumeratedValue& value : field.enums) {
            cut.name(value.name);
            cut.description(value.description);
        }
    }
    if (cut.names + cut.texts > 0)
        notes.push_back(std::to_string(cut.names + cut.texts) + " text" + (cut.names + cut.texts == 1 ? "" : "s") +
                        " (the longest " + std::to_string(cut.longest) + " bytes) shortened with \"…\" to fit the " +
                        std::to_string(limits::kProfileLineChars) + " characters a profile line may hold");
}

std::size_t valueCount(const RegisterDescription& reg)
{
    std::size_t count = 0;
    for (const FieldDescription& field : reg.fields)
        count += field.enums.size();
    return count;
}

std::string sizeNote(const std::string& what)
{
    return what + " left out to keep the file within the " + std::to_string(limits::kProfileBytes / limits::kMiB) +
           " MiB a profile may hold";
}

} // namespace

std::string readableProfileText(ImportedProfile& profile, std::vector<std::string>& notes)
{
    shortenLines(profile, notes);
    std::string text = profileText(profile);
    if (text.size() <= limits::kProfileBytes)
        return text;

    RegisterDescription& reg = profile.reg;
    // Descriptions go first: they are what makes a profile large, and the
    // values and fields say what the bits are without them.
    auto dropDescriptions = [](auto& owners) {
        std::size_t dropped = 0;
        for (auto& owner : owners) {
            dropped += owner.description.empty() ? 0 : 1;
            owner.description.clear();
        }
        return dropped;
    };
    std::size_t dropped = 0;
    for (FieldDescription& field : reg.fields)
        dropped += dropDescriptions(field.enums);
    if (dropped > 0) {
        text = profileText(profile);
        notes.push_back(sizeNote("the descriptions of " + std::to_string(dropped) + " enumerated values"));
        if (text.size() <= limits::kProfileBytes)
            return text;
    }
    dropped = dropDescriptions(reg.fields);
    if (dropped > 0) {
        text = profileText(profile);
        notes.push_back(sizeNote("the descriptions of " + std::to_string(dropped) + " fields"));
    }

    // Then values from the end of the longest lists, as many as the excess
    // takes, until the text fits; then fields from the end.
    const std::size_t values = valueCount(reg);
    while (text.size() > limits::kProfileBytes && valueCount(reg) > 0) {
        std::size_t excess = text.size() - limits::kProfileBytes;
        while (excess > 0) {
            auto longest = std::max_element(reg.fields.begin(), reg.fields.end(),
                                            [](const FieldDescription& a, const FieldDescription& b) {
                                                return a.enums.size() < b.enums.size();
                                            });
            if (longest == reg.fields.end() || longest->enums.empty())
                break;
            const std::size_t line = longest->enums.back().name.size() + 32;
            excess -= std::min(excess, line);
            longest->enums.pop_back();
        }
        text = profileText(profile);
    }
    if (values != valueCount(reg))
        notes.push_back(sizeNote(std::to_string(values - valueCount(reg)) + " of " + std::to_string(values) +
                                 " enumerated values"));
    const std::size_t fields = reg.fields.size();
    while (text.size() > limits::kProfileBytes && !reg.fields.empty()) {
        reg.fields.resize(reg.fields.size() / 2);
        profile.captions = fieldCaptions(reg);
        text = profileText(profile);
    }
    if (fields != reg.fields.size())
        notes.push_back(sizeNote(std::to_string(fields - reg.fields.size()) + " of " + std::to_string(fields) +
                                 " fields"));
    return text;
}

} // namespace tessarin
