#include "profile/ProfileView.h"

namespace tessarin {

wxString defaultCaption(int bit)
{
    return wxString::Format("1 << %d", bit);
}

ProfileView viewOf(const ProfileLayout& layout)
{
    ProfileView view;
    for (int bit = 0; bit < kRegisterBits; ++bit) {
        const BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        BitView& cell = view[static_cast<std::size_t>(bit)];
        cell.labelled = directive.caption.has_value();
        cell.caption = directive.caption.value_or(defaultCaption(bit));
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

BitLookup findBit(const ProfileView& view, const wxString& name)
{
    std::vector<int> matches;
    for (int bit = 0; bit < kRegisterBits; ++bit)
        if (view[static_cast<std::size_t>(bit)].caption == name)
            matches.push_back(bit);
    if (matches.size() == 1)
        return {matches.front(), {}};
    if (matches.size() > 1) {
        std::string bits;
        for (const int bit : matches)
            bits += (bits.empty() ? "" : ", ") + std::to_string(bit);
        return {std::nullopt, "\"" + name.utf8_string() + "\" names bits " + bits + "; give the bit number"};
    }

    unsigned long number = 0;
    const bool digitsOnly = !name.empty() && name.find_first_not_of("0123456789") == wxString::npos;
    if (digitsOnly && name.length() <= 2 && name.ToULong(&number) && number < kRegisterBits)
        return {static_cast<int>(number), {}};
    return {std::nullopt, "unknown bit name \"" + name.utf8_string() + "\""};
}

} // namespace tessarin
