/*
 * XORs two register values and names what the differing bits belong to, then joins such names into
 * one line. Overlapping fields are each named when a bit they share changes.
 */
#include "register/ChangedNames.h"

#include "register/RegisterModel.h"
#include "text/VisibleText.h"

namespace tessarin {

std::vector<wxString> changedNames(const RegisterModel& model, std::uint64_t before, std::uint64_t after)
{
    const std::uint64_t changed = before ^ after;
    std::vector<wxString> names;
    std::uint64_t inFields = 0;
    for (const FieldDescription& field : model.description().fields) {
        const std::uint64_t mask = field.mask();
        inFields |= mask;
        if ((mask & changed) != 0)
            names.push_back(visibleText(wxString::FromUTF8(field.name)));
    }
    // From 0x5 to 0x6 the changed bits are 0x3: a field over 1:0 is named once, and INFIELDS keeps
    // both bits' captions out.
    for (int bit = 0; bit < model.bits(); ++bit)
        if (((changed & ~inFields) >> bit) & 1u)
            names.push_back(model.caption(bit));
    return names;
}

wxString changedNamesLine(const std::vector<wxString>& names, std::size_t limit)
{
    wxString line;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i) {
        if (i > 0)
            line += ", ";
        line += names[i];
    }
    if (names.size() > limit)
        line << " and " << names.size() - limit << " more";
    return line;
}

} // namespace tessarin
