/*
 * Decodes two values of one register with the same decoder, keeps the fields and bits that differ,
 * and words the result for the window. compare() merges two item lists and returns pointers into
 * them; the next call refills those lists, so its result must be used before then. viewOf() takes
 * the captions and hidden flags from a live model, and fieldDiffers() answers for a single field
 * without a full decode.
 */
#include "register/ValueComparison.h"

#include "register/ChangedNames.h"
#include "register/RegisterModel.h"
#include "text/HexText.h"
#include "text/VisibleText.h"

namespace tessarin {

ValueComparison::ValueComparison(const RegisterDescription& reg, const ProfileView& view) : m_decoder(reg, view) {}

const std::vector<Difference>& ValueComparison::compare(std::uint64_t a, std::uint64_t b)
{
    m_decoder.decode(a, m_items[0]);
    m_decoder.decode(b, m_items[1]);
    m_differences.clear();
    // Both lists run from the lowest bit up, with the fields at a bit before
    // the bit itself, and hold the same fields in the same order: one merge
    // pairs them, fields that share a low bit included.
    const auto key = [](const DecodedItem& item) { return 2 * item.lsb + (item.field ? 0 : 1); };
    const std::vector<DecodedItem>& as = m_items[0];
    const std::vector<DecodedItem>& bs = m_items[1];
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < as.size() || j < bs.size()) {
        Difference pair;
        // The smaller key goes out alone, as an item only one value has. With bit 5 set in A only
        // and bit 7 in both, the keys are 11 against 15: A's bit 5 is stored without a partner,
        // then the two 15s pair up and drop out as equal.
        if (j == bs.size() || (i < as.size() && key(as[i]) < key(bs[j]))) {
            pair.a = &as[i++];
        } else if (i == as.size() || key(bs[j]) < key(as[i])) {
            pair.b = &bs[j++];
        } else {
            pair.a = &as[i++];
            pair.b = &bs[j++];
        }
        if (pair.aValue() != pair.bValue())
            m_differences.push_back(pair);
    }
    return m_differences;
}

ProfileView viewOf(const RegisterModel& model)
{
    ProfileView view;
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
        BitView& cell = view[static_cast<std::size_t>(bit)];
        cell.caption = model.caption(bit);
        // A caption the same as the default counts as no label, even if a profile spelled it out.
        cell.labelled = cell.caption != defaultCaption(bit);
        cell.hidden = model.isHidden(bit);
    }
    return view;
}

bool fieldDiffers(const RegisterModel& model, std::size_t field)
{
    const auto& fields = model.description().fields;
    if (!model.reference() || field >= fields.size())
        return false;
    return fieldValue(fields[field], *model.reference()) != model.fieldValue(field);
}

namespace {

wxString nameOf(const DecodedItem& item, const RegisterDescription& reg, const ProfileView& view)
{
    if (item.field)
        return wxString::FromUTF8(item.field->name);
    // An item without a field may still be a bit that the profile describes as a one-bit field.
    // The first such field in file order names it, and the caption serves only when there is none.
    for (const FieldDescription& field : reg.fields)
        if (field.width == 1 && field.lsb == item.lsb)
            return wxString::FromUTF8(field.name);
    return view[static_cast<std::size_t>(item.lsb)].caption;
}

} // namespace

wxString comparisonNote(std::uint64_t reference, int widthBits, const std::vector<Difference>& differences,
                        const RegisterDescription& reg, const ProfileView& view)
{
    constexpr std::size_t kNamed = 6;
    const wxString hex = formatGroupedHex(reference, widthBits);
    if (differences.empty())
        return "same as the reference " + hex;
    std::vector<wxString> names;
    names.reserve(differences.size());
    for (const Difference& difference : differences)
        names.push_back(visibleText(nameOf(difference.named(), reg, view)));
    return "differs from the reference " + hex + " in " + changedNamesLine(names, kNamed);
}

} // namespace tessarin
