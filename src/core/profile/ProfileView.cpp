#include "profile/ProfileView.h"

namespace tessarin {

wxString defaultCaption(int bit)
{
    return wxString::Format("1 << %d", bit);
}

ProfileView viewOf(const ProfileLayout& layout)
{
    std::array<const FieldDescription*, kRegisterBits> fieldOf{};
    for (const FieldDescription& field : layout.description.fields)
        if (field.width == 1 && field.mask() != 0 && !field.name.empty() &&
            !fieldOf[static_cast<std::size_t>(field.lsb)])
            fieldOf[static_cast<std::size_t>(field.lsb)] = &field;

    ProfileView view;
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        BitView& cell = view[static_cast<std::size_t>(bit)];
        if (const FieldDescription* field = fieldOf[static_cast<std::size_t>(bit)]) {
            cell.caption = wxString::FromUTF8(field->name);
            cell.fromField = true;
            cell.captionLine = field->line;
        } else {
            cell.caption = directive.caption.value_or(defaultCaption(bit));
            cell.captionLine = directive.captionLine;
        }
        cell.labelled = cell.fromField || directive.caption.has_value();
        // The window hides a cell only on an Enabled= line that is not
        // "true"; an unmentioned cell stays as it was, which is shown for a
        // profile opened on its own.
        cell.hidden = directive.shown == std::optional<bool>(false);
    }
    return view;
}

std::vector<int> setBits(std::uint32_t value)
{
    std::vector<int> bits;
    for (int bit = 0; bit < kRegisterBits; ++bit)
        if ((value >> bit) & 1u)
            bits.push_back(bit);
    return bits;
}

} // namespace tessarin
