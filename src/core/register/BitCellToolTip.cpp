#include "register/BitCellToolTip.h"

#include "register/FieldEntry.h"
#include "register/FieldValues.h"
#include "register/RegisterModel.h"
#include "text/HexText.h"
#include "text/VisibleText.h"

namespace tessarin {

namespace {

// A bit that dozens of overlapping fields share would make a tooltip taller
// than the screen, and rebuilding it would slow every press.
constexpr std::size_t kFieldLines = 16;

wxString fieldLine(const FieldDescription& field, std::uint64_t reg)
{
    const std::uint64_t value = fieldValue(field, reg);
    wxString line = wxString::FromUTF8(field.name) + " [" + fieldBitRange(field) + "] = " +
                    formatFieldHex(value, field.width) + wxString::Format(" = %llu", static_cast<unsigned long long>(value));
    // A value the field's list does not name is said so: it is often the
    // very thing the user is looking for.
    const ReadMeaning meaning = readMeaning(field, value);
    if (meaning.entry)
        line += ": " + wxString::FromUTF8(meaning.entry->name);
    else if (meaning.unlisted)
        line += wxString(": ") + kNoListedMeaning;
    return visibleText(line);
}

} // namespace

wxString bitCellToolTip(const RegisterModel& reg, int bit)
{
    const std::uint64_t weight = std::uint64_t{1} << bit;
    // Padded like the register's hex view, so the digit that moves is easy
    // to place; a bit beyond a narrow register's width gets the digits it needs.
    wxString text = wxString::Format("bit %d\nweight 0x%0*llX = %llu\n", bit, reg.width() / 4,
                                     static_cast<unsigned long long>(weight), static_cast<unsigned long long>(weight));
    text += visibleText(reg.caption(bit));
    const std::vector<std::size_t>& fields = reg.fieldsAt(bit);
    for (std::size_t i = 0; i < fields.size() && i < kFieldLines; ++i)
        text += "\n" + fieldLine(reg.description().fields[fields[i]], reg.value());
    if (fields.size() > kFieldLines)
        text += "\n" + wxString::FromUTF8("\u2026") + wxString::Format(" and %zu more fields", fields.size() - kFieldLines);
    return text;
}

} // namespace tessarin
