/*
 * Turns an interpreted profile layout into the caption, source line and hidden state of each bit
 * cell, and lists the set bits of a value. The view is built in two passes: the first records
 * which field claims each bit, the second picks a caption from those claims, the bit's own
 * directive or the default.
 */
#include "profile/ProfileView.h"

#include <algorithm>

namespace tessarin {

wxString defaultCaption(int bit)
{
    return wxString::Format("1 << %d", bit);
}

ProfileView viewOf(const ProfileLayout& layout)
{
    // These point into the layout's own fields and are used only during this call; null means no
    // field claims the bit.
    std::array<const FieldDescription*, kMaxRegisterBits> fieldOf{};
    std::array<const FieldDescription*, kMaxRegisterBits> widerFieldOf{};
    for (const FieldDescription& field : layout.description.fields) {
        if (field.mask() == 0 || field.name.empty())
            continue;
        auto& owners = field.width == 1 ? fieldOf : widerFieldOf;
        // Wider fields claim nothing below bit 32: with lsb 30 and width 4, only bits 32 and 33
        // are taken, later captioned NAME[2] and NAME[3].
        for (int bit = std::max(field.lsb, field.width == 1 ? 0 : kRegisterBits); bit < field.lsb + field.width; ++bit)
            if (!owners[static_cast<std::size_t>(bit)])
                owners[static_cast<std::size_t>(bit)] = &field;
    }

    ProfileView view;
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
        const BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        BitView& cell = view[static_cast<std::size_t>(bit)];
        const FieldDescription* wider = widerFieldOf[static_cast<std::size_t>(bit)];
        if (const FieldDescription* field = fieldOf[static_cast<std::size_t>(bit)]) {
            cell.caption = wxString::FromUTF8(field->name);
            cell.fromField = true;
            cell.captionLine = field->line;
        } else if (directive.caption || !wider) {
            // The default applies only when the bit has neither a caption nor a wider field.
            cell.caption = directive.caption.value_or(defaultCaption(bit));
            cell.captionLine = directive.captionLine;
        } else {
            cell.caption = wxString::FromUTF8(wider->name) + wxString::Format("[%d]", bit - wider->lsb);
            cell.fromField = true;
            cell.captionLine = wider->line;
        }
        cell.labelled = cell.fromField || directive.caption.has_value();
        // The window hides a cell only on an Enabled= line that is not
        // "true"; an unmentioned cell stays as it was, which is shown for a
        // profile opened on its own.
        cell.hidden = directive.shown == std::optional<bool>(false);
    }
    return view;
}

std::vector<int> setBits(std::uint64_t value)
{
    // For example, 0x5 gives 0 and 2, and zero gives an empty list.
    std::vector<int> bits;
    for (int bit = 0; bit < kMaxRegisterBits; ++bit)
        if ((value >> bit) & 1u)
            bits.push_back(bit);
    return bits;
}

} // namespace tessarin
