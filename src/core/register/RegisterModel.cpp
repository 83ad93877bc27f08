#include "register/RegisterModel.h"

#include "profile/ProfileView.h"
#include "register/FieldValues.h"

namespace tessarin {

namespace {

std::uint32_t bitMask(int bit)
{
    return std::uint32_t{1} << bit;
}

} // namespace

RegisterModel::RegisterModel()
{
    for (int bit = 0; bit < kBits; ++bit)
        m_captions[static_cast<std::size_t>(bit)] = defaultCaption(bit);
}

int RegisterModel::width() const
{
    const int width = m_description.width;
    return width == 8 || width == 16 ? width : 32;
}

void RegisterModel::press(int bit)
{
    if (bit < 0 || bit >= kBits)
        return;
    m_value ^= bitMask(bit);
}

void RegisterModel::allOn()
{
    m_value |= ~m_hidden;
}

void RegisterModel::allOff()
{
    m_value = 0;
}

void RegisterModel::setValue(std::uint32_t value)
{
    m_value = value;
}

void RegisterModel::load(const ProfileLayout& layout)
{
    // Captions as every reader of profiles names the bits (a one-bit
    // field's name, else the bit's label), so the cells, tspr and the field
    // list say the same.
    const ProfileView view = viewOf(layout);
    const std::uint32_t before = m_value;
    for (int bit = 0; bit < kBits; ++bit) {
        const BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        if (directive.cleared)
            m_value &= ~bitMask(bit);
        if (directive.shown)
            m_hidden = *directive.shown ? m_hidden & ~bitMask(bit) : m_hidden | bitMask(bit);
        m_captions[static_cast<std::size_t>(bit)] = view[static_cast<std::size_t>(bit)].caption;
    }
    m_clearedByLoad = before & ~m_value;
    m_valueAfterLoad = m_value;
    ++m_layoutGeneration;
    m_description = layout.description;
    for (auto& fields : m_fieldsAt)
        fields.clear();
    for (std::size_t field = 0; field < m_description.fields.size(); ++field) {
        const std::uint32_t mask = m_description.fields[field].mask();
        for (int bit = 0; bit < kBits; ++bit)
            if ((mask >> bit) & 1u)
                m_fieldsAt[static_cast<std::size_t>(bit)].push_back(field);
    }
}

void RegisterModel::unload()
{
    for (int bit = 0; bit < kBits; ++bit)
        m_captions[static_cast<std::size_t>(bit)] = defaultCaption(bit);
    m_hidden = 0;
    m_clearedByLoad = 0;
    ++m_layoutGeneration;
    m_description = RegisterDescription();
    for (auto& fields : m_fieldsAt)
        fields.clear();
}

std::uint32_t RegisterModel::fieldValue(std::size_t field) const
{
    if (field >= m_description.fields.size())
        return 0;
    return tessarin::fieldValue(m_description.fields[field], m_value);
}

bool RegisterModel::setField(std::size_t field, std::uint32_t value)
{
    if (field >= m_description.fields.size())
        return false;
    const FieldDescription& f = m_description.fields[field];
    const std::uint32_t mask = f.mask();
    if (mask == 0 || value > (mask >> f.lsb))
        return false;
    m_value = (m_value & ~mask) | (value << f.lsb);
    return true;
}

bool RegisterModel::applyReset()
{
    if (!m_description.resetValue)
        return false;
    m_value = withResetValue(m_description, m_value);
    return true;
}

} // namespace tessarin
