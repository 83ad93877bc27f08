/*
 * Holds a register value together with the hidden bits, captions and description a profile layout
 * gives it. Presses, field edits and resets change m_value within the register's width. load and
 * unload replace the description first and then narrow the value, keeping the bits that no longer
 * fit in m_droppedByNarrowing.
 */
#include "register/RegisterModel.h"

#include "profile/ProfileView.h"
#include "register/FieldValues.h"

namespace tessarin {

namespace {

std::uint64_t bitMask(int bit)
{
    return std::uint64_t{1} << bit;
}

} // namespace

RegisterModel::RegisterModel()
{
    for (int bit = 0; bit < kMaxBits; ++bit)
        m_captions[static_cast<std::size_t>(bit)] = defaultCaption(bit);
}

int RegisterModel::width() const
{
    const int width = m_description.width;
    // Any width other than 8, 16 or 64 counts as 32.
    return width == 8 || width == 16 || width == 64 ? width : 32;
}

void RegisterModel::press(int bit)
{
    // Must precede the shift, which is undefined for a negative or too large count.
    if (bit < 0 || bit >= bits())
        return;
    m_value ^= bitMask(bit);
}

void RegisterModel::allOn()
{
    // Hidden bits are not turned on, but one already set stays set.
    m_value |= ~m_hidden & bitsOfWidth(bits());
}

void RegisterModel::allOff()
{
    m_value = 0;
}

void RegisterModel::setValue(std::uint64_t value)
{
    m_value = value & bitsOfWidth(bits());
}

void RegisterModel::narrowTo(int bits)
{
    // Recorded before the value is masked, or the bits would be lost: narrowing 0x1234 to 8 bits
    // keeps 0x34 and records 0x1200.
    m_droppedByNarrowing = m_value & ~bitsOfWidth(bits);
    m_value &= bitsOfWidth(bits);
}

void RegisterModel::load(const ProfileLayout& layout)
{
    // Captions as every reader of profiles names the bits (a one-bit
    // field's name, else the bit's label), so the cells, tspr and the field
    // list say the same.
    const ProfileView view = viewOf(layout);
    m_description = layout.description;
    narrowTo(bits());
    // Taken after narrowing, so m_clearedByLoad holds only what the layout clears, not what the
    // width cut off.
    const std::uint64_t before = m_value;
    for (int bit = 0; bit < kMaxBits; ++bit) {
        const BitDirective& directive = layout.bits[static_cast<std::size_t>(bit)];
        // Above bit 31 nothing carries over from an earlier profile: no
        // reader that knows only bits ever saw those cells.
        if (bit >= kRegisterBits)
            m_hidden &= ~bitMask(bit);
        if (directive.cleared)
            m_value &= ~bitMask(bit);
        // Without a directive the bit stays hidden or shown as it was.
        if (directive.shown)
            m_hidden = *directive.shown ? m_hidden & ~bitMask(bit) : m_hidden | bitMask(bit);
        m_captions[static_cast<std::size_t>(bit)] = view[static_cast<std::size_t>(bit)].caption;
    }
    m_clearedByLoad = before & ~m_value;
    m_valueAfterLoad = m_value;
    ++m_layoutGeneration;
    for (auto& fields : m_fieldsAt)
        fields.clear();
    for (std::size_t field = 0; field < m_description.fields.size(); ++field) {
        const std::uint64_t mask = m_description.fields[field].mask();
        // A bit shared by overlapping fields lists them all, in description order.
        for (int bit = 0; bit < kMaxBits; ++bit)
            if ((mask >> bit) & 1u)
                m_fieldsAt[static_cast<std::size_t>(bit)].push_back(field);
    }
}

void RegisterModel::unload()
{
    for (int bit = 0; bit < kMaxBits; ++bit)
        m_captions[static_cast<std::size_t>(bit)] = defaultCaption(bit);
    m_hidden = 0;
    m_clearedByLoad = 0;
    m_description = RegisterDescription();
    narrowTo(bits());
    m_valueAfterLoad = m_value;
    ++m_layoutGeneration;
    for (auto& fields : m_fieldsAt)
        fields.clear();
}

std::uint64_t RegisterModel::fieldValue(std::size_t field) const
{
    if (field >= m_description.fields.size())
        return 0;
    return tessarin::fieldValue(m_description.fields[field], m_value);
}

bool RegisterModel::setField(std::size_t field, std::uint64_t value)
{
    if (field >= m_description.fields.size())
        return false;
    const FieldDescription& f = m_description.fields[field];
    const std::uint64_t mask = f.mask() & bitsOfWidth(bits());
    // The value must fit the field and its set bits must lie inside the register. For a field on
    // bits 6-9 of an 8-bit register, 3 is accepted, but 4 would land on bit 8 and is refused with
    // m_value unchanged.
    if (mask == 0 || value > (f.mask() >> f.lsb) || (value << f.lsb & ~mask))
        return false;
    m_value = (m_value & ~mask) | (value << f.lsb);
    return true;
}

bool RegisterModel::applyReset()
{
    if (!m_description.resetValue)
        return false;
    m_value = withResetValue(m_description, m_value) & bitsOfWidth(bits());
    return true;
}

} // namespace tessarin
