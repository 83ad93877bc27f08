#include "profile/ProfileWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "profile/DescriptionWords.h"

namespace tessarin {

namespace {

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    for (const char c : text)
        line += isControl(c) ? ' ' : c;
    return line;
}

// A name the reader takes as one word: a field header ends at the first
// "]", an Enum line's name at the first blank.
std::string word(const std::string& name)
{
    std::string safe;
    for (const char c : name)
        safe += isControl(c) || c == ' ' || c == ']' ? '_' : c;
    return safe.empty() ? "_" : safe;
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
    const int digits = std::clamp(reg.width, 8, 32) / 4;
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
    text += "\n[Field " + word(field.name) + "]\n";
    key(text, "Lsb", std::to_string(field.lsb));
    key(text, "Width", std::to_string(field.width));
    key(text, "Access", accessWord(field.access));
    key(text, "ModifiedWriteValues", oneLine(field.modifiedWriteValues));
    key(text, "ReadAction", oneLine(field.readAction));
    key(text, "Description", foldedDescription(field.description));
    for (const EnumeratedValue& e : field.enums) {
        const std::string description = foldedDescription(e.description);
        key(text, enumKey(e.usage),
            (e.isDefault ? std::string("default") : std::to_string(e.value)) + " " + word(e.name) +
                (description.empty() ? "" : " " + description));
    }
}

} // namespace

std::array<std::string, kRegisterBits> fieldCaptions(const RegisterDescription& reg)
{
    std::array<std::string, kRegisterBits> captions;
    for (const FieldDescription& field : reg.fields) {
        for (int i = 0; i < field.width; ++i) {
            const int bit = field.lsb + i;
            if (bit < 0 || bit >= kRegisterBits || !captions[static_cast<std::size_t>(bit)].empty())
                continue;
            captions[static_cast<std::size_t>(bit)] =
                field.width == 1 ? field.name : field.name + "[" + std::to_string(i) + "]";
        }
    }
    return captions;
}

std::string profileText(const ImportedProfile& profile)
{
    // The captions of a field's bits carry the name its header is written with.
    RegisterDescription reg = profile.reg;
    for (FieldDescription& field : reg.fields)
        field.name = word(field.name);
    std::string text;
    for (const std::string& comment : profile.comments)
        text += "# " + oneLine(comment) + "\n";

    if (!reg.empty()) {
        writeRegister(text, reg);
        std::vector<const FieldDescription*> byLsb;
        for (const FieldDescription& field : reg.fields)
            byLsb.push_back(&field);
        std::stable_sort(byLsb.begin(), byLsb.end(),
                         [](const FieldDescription* a, const FieldDescription* b) { return a->lsb < b->lsb; });
        for (const FieldDescription* field : byLsb)
            writeField(text, *field);
        text += "\n";
    }

    const auto fromFields = fieldCaptions(reg);
    const bool plain = reg.fields.empty() &&
                       std::all_of(profile.captions.begin(), profile.captions.end(),
                                   [](const std::string& caption) { return caption.empty(); });
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const auto index = static_cast<std::size_t>(bit);
        text += "[Bit" + std::to_string(bit) + "]\n";
        const std::string caption = oneLine(profile.captions[index].empty() ? fromFields[index] : profile.captions[index]);
        if (!caption.empty())
            text += "Label=" + caption + "\nEnabled=TRUE\n";
        else if (plain && bit < reg.width)
            text += "Enabled=TRUE\n";
        else
            text += "Enabled=false\n";
    }
    return text;
}

} // namespace tessarin
