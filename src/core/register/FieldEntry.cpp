/*
 * Converts between a field's value and the text shown or typed for it. Typed text is read as a
 * number first and looked up among the names only when that fails; either way the value goes
 * through one range check before it is returned. Entries that describe reads only, or the default,
 * are passed over wherever a name stands for a value to write.
 */
#include "register/FieldEntry.h"

#include "register/FieldValues.h"
#include "text/RegisterValueParser.h"

#include <algorithm>

namespace tessarin {

wxString fieldBitRange(const FieldDescription& field)
{
    if (field.width <= 1)
        return wxString::Format("%d", field.lsb);
    return wxString::Format("%d:%d", field.lsb + field.width - 1, field.lsb);
}

const char* const kNoListedMeaning = "(no listed meaning)";

std::uint64_t fieldLargest(const FieldDescription& field)
{
    // Field 7:4 has mask 0xF0, which shifts down to 15. Going through mask() also covers width 64,
    // where shifting 1 by the width would be undefined.
    return field.mask() >> field.lsb;
}

wxString fieldMeaning(const FieldDescription& field, std::uint64_t value)
{
    const ReadMeaning meaning = readMeaning(field, value);
    if (!meaning.entry)
        return meaning.unlisted ? wxString(kNoListedMeaning) : wxString();
    wxString text = wxString::FromUTF8(meaning.entry->name);
    if (!meaning.entry->description.empty())
        text << wxString(L" \u2014 ") << wxString::FromUTF8(meaning.entry->description);
    return text;
}

std::vector<wxString> fieldChoiceNames(const FieldDescription& field)
{
    std::vector<wxString> names;
    for (const EnumeratedValue& e : field.enums)
        if (e.usage != EnumUsage::Read && !e.isDefault)
            names.push_back(wxString::FromUTF8(e.name));
    return names;
}

std::vector<wxString> fieldChoicesMatching(const FieldDescription& field, const wxString& typed, std::size_t limit)
{
    const wxString text = wxString(typed).Trim(true).Trim(false).Lower();
    const bool all = text.empty() || parseRegisterValue(text.utf8_string()).ok;
    std::vector<wxString> starting;
    std::vector<wxString> holding;
    for (const EnumeratedValue& e : field.enums) {
        if (e.usage == EnumUsage::Read || e.isDefault)
            continue;
        // Only a full STARTING list ends the scan, as a later name may fit better than one in
        // HOLDING: with limit 2 and "fast" typed, ULTRAFAST, FAST, FASTER give FAST and FASTER,
        // and ULTRAFAST is dropped.
        if (starting.size() >= limit)
            break;
        const wxString name = wxString::FromUTF8(e.name);
        if (all) {
            starting.push_back(name);
            continue;
        }
        const size_t at = name.Lower().find(text);
        if (at == 0)
            starting.push_back(name);
        else if (at != wxString::npos && holding.size() < limit)
            holding.push_back(name);
    }
    for (wxString& name : holding) {
        if (starting.size() >= limit)
            break;
        starting.push_back(std::move(name));
    }
    return starting;
}

namespace {

FieldEntry fitted(const FieldDescription& field, std::uint64_t value)
{
    // Values of listed names come through here too, since an entry's value is not tied to the
    // field's width by its type. A 3-bit field holds up to 7, so 9 gets the message and no value.
    const std::uint64_t largest = fieldLargest(field);
    if (value > largest)
        return {std::nullopt, wxString::Format("%llu does not fit in %s; it takes 0 to %llu",
                                               static_cast<unsigned long long>(value), wxString::FromUTF8(field.name),
                                               static_cast<unsigned long long>(largest))};
    return {value, {}};
}

} // namespace

FieldEntry parseFieldEntry(const FieldDescription& field, const wxString& text)
{
    const ParsedValue parsed = parseRegisterValue(text.utf8_string(), false, kMaxRegisterBits);
    if (parsed.ok)
        return fitted(field, parsed.value);

    const wxString typed = wxString(text).Trim(true).Trim(false);
    std::optional<std::uint64_t> exact;
    std::vector<std::uint64_t> folded;
    for (const EnumeratedValue& e : field.enums) {
        if (e.usage == EnumUsage::Read || e.isDefault)
            continue;
        const wxString name = wxString::FromUTF8(e.name);
        // With On = 1 and ON = 2, "ON" gives 2, while "on" matches both without regard to case and
        // is refused; were both 1, "on" would give 1.
        if (name == typed && !exact)
            exact = e.value;
        else if (name.CmpNoCase(typed) == 0)
            folded.push_back(e.value);
    }
    if (exact)
        return fitted(field, *exact);
    // all_of is true for an empty list, so the emptiness test is what keeps front() from being
    // called on one.
    if (!folded.empty() &&
        std::all_of(folded.begin(), folded.end(), [&](std::uint64_t v) { return v == folded.front(); }))
        return fitted(field, folded.front());

    if (!folded.empty())
        return {std::nullopt, typed + " names more than one value; give the name exactly or a number"};
    // The parser's own error is passed on only where the field has no name that could have been
    // meant.
    if (fieldChoiceNames(field).empty())
        return {std::nullopt, "Not a number: " + wxString::FromUTF8(parsed.error)};
    return {std::nullopt, "Neither a number nor one of the names " + wxString::FromUTF8(field.name) + " lists"};
}

} // namespace tessarin
