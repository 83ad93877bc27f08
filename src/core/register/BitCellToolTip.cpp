#include "register/BitCellToolTip.h"

#include "register/FieldValues.h"
#include "register/RegisterModel.h"
#include "text/VisibleText.h"

namespace tessarin {

namespace {

wxString bitRange(const FieldDescription& field)
{
    if (field.width == 1)
        return wxString::Format("%d", field.lsb);
    return wxString::Format("%d:%d", field.lsb + field.width - 1, field.lsb);
}

wxString fieldLine(const FieldDescription& field, std::uint32_t reg)
{
    const std::uint32_t value = fieldValue(field, reg);
    wxString line = wxString::FromUTF8(field.name) + " [" + bitRange(field) + "] = " +
                    wxString::Format("0x%X = %u", value, value);
    // A value the field's list does not name is said so: it is often the
    // very thing the user is looking for.
    if (const EnumeratedValue* meaning = meaningOf(field, value, EnumUsage::Read))
        line += ": " + wxString::FromUTF8(meaning->name);
    else if (!field.enums.empty())
        line += ": (no listed meaning)";
    return visibleText(line);
}

} // namespace

wxString bitCellToolTip(const RegisterModel& reg, int bit)
{
    const std::uint32_t weight = std::uint32_t{1} << bit;
    // Padded like the register's hex view, so the digit that moves is easy
    // to place; a bit beyond a narrow register's width gets the digits it needs.
    wxString text = wxString::Format("bit %d\nweight 0x%0*X = %u\n", bit, reg.width() / 4, weight, weight);
    text += visibleText(reg.caption(bit));
    for (const FieldDescription& field : reg.description().fields)
        if (field.mask() & weight)
            text += "\n" + fieldLine(field, reg.value());
    return text;
}

} // namespace tessarin
