/*
 * Builds the expression in passes that share one mask of bits already written. Fields go first and
 * claim their visible bits; the next pass gives each set bit still unclaimed its caption or adds
 * it to a remainder, which ends the text as one literal. The set bits of a field that is passed
 * over stay unclaimed for that later pass. A name has to pass both the identifier test and the
 * list of ambiguous names before it stands in the text.
 */
#include "register/CExpression.h"

#include "register/FieldValues.h"
#include "register/RegisterModel.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tessarin {

namespace {

struct Term {
    int lsb = 0;
    wxString text;
};

// A literal whose bits, shifted into place (by SHIFT), need more than 32
// bits is unsigned long long, as C shifts an unsigned int only within 32.
wxString number(std::uint64_t value, int shift = 0, bool hexOnly = false)
{
    // The suffix follows the shifted result, not the printed number: 3 at shift 11 makes 0x1800
    // and stays "3u", while 3 at shift 31 needs 33 bits and becomes "3ull".
    const bool wide = shift >= 32 || ((value << shift) >> 32) != 0;
    const char* suffix = wide ? "ull" : "u";
    return value <= 9 && !hexOnly ? wxString::Format("%llu%s", static_cast<unsigned long long>(value), suffix)
                                  : wxString::Format("0x%llX%s", static_cast<unsigned long long>(value), suffix);
}

// Every name the profile gives, with the bits it stands for: a name that
// stands for two different sets of bits names neither in the expression.
std::vector<wxString> ambiguousNames(const RegisterModel& model)
{
    std::map<wxString, std::uint64_t> names;
    std::vector<wxString> ambiguous;
    auto add = [&](const wxString& name, std::uint64_t mask) {
        // emplace keeps the first mask seen, so one later mismatch is enough: a field EN at bit 0
        // and a caption EN on bit 3 compare 0x1 with 0x8, and EN is dropped. A one-bit field and
        // an equal caption on its own bit agree.
        const auto [it, inserted] = names.emplace(name, mask);
        if (!inserted && it->second != mask)
            ambiguous.push_back(name);
    };
    for (const FieldDescription& field : model.description().fields)
        add(wxString::FromUTF8(field.name), field.mask());
    for (int bit = 0; bit < model.bits(); ++bit)
        add(model.caption(bit), std::uint64_t{1} << bit);
    return ambiguous;
}

} // namespace

bool isCIdentifier(const wxString& name)
{
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

wxString cExpression(const RegisterModel& model)
{
    const std::uint64_t value = model.value();
    if (value == 0)
        return "0";

    const std::vector<wxString> ambiguous = ambiguousNames(model);
    auto usable = [&](const wxString& name) {
        return isCIdentifier(name) && std::find(ambiguous.begin(), ambiguous.end(), name) == ambiguous.end();
    };

    std::vector<const FieldDescription*> fields;
    // Mask 0 means the range does not fit in 64 bits; leaving such a field out keeps each lsb
    // below a valid shift count.
    for (const FieldDescription& field : model.description().fields)
        if (field.mask() != 0)
            fields.push_back(&field);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FieldDescription* a, const FieldDescription* b) { return a->lsb < b->lsb; });

    std::vector<Term> terms;
    std::uint64_t written = 0;
    for (const FieldDescription* field : fields) {
        const std::uint64_t mask = field->mask();
        const std::uint64_t fieldBits = value & mask & ~model.hiddenMask();
        // One shared bit rules out the whole field, as writing it would repeat that bit. A field
        // that reads zero claims nothing, so one overlapping it can still be written.
        if ((mask & written) != 0 || fieldBits == 0)
            continue;
        const wxString name = wxString::FromUTF8(field->name);
        if (field->width == 1) {
            // An unusable name leaves the bit unclaimed, so the caption pass can still name it.
            if (usable(name)) {
                terms.push_back({field->lsb, name});
                written |= mask;
            }
            continue;
        }
        // Hidden bits inside the field are reserved: the literal shows them.
        const std::uint64_t shifted = fieldBits >> field->lsb;
        wxString text = field->lsb == 0 ? number(shifted)
                                        : wxString::Format("(%s << %d)", number(shifted, field->lsb), field->lsb);
        if (usable(name))
            text += " /* " + name + " */";
        terms.push_back({field->lsb, text});
        // Hidden bits stay out of the mask so that they reach the final literal.
        written |= mask & ~model.hiddenMask();
    }

    std::uint64_t rest = 0;
    for (int bit = 0; bit < model.bits(); ++bit) {
        const std::uint64_t mask = std::uint64_t{1} << bit;
        if ((value & mask) == 0 || (written & mask) != 0)
            continue;
        const wxString& caption = model.caption(bit);
        if (!model.isHidden(bit) && usable(caption))
            terms.push_back({bit, caption});
        else
            rest |= mask;
    }
    std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) { return a.lsb < b.lsb; });
    // Added after the sort, so it comes last whatever the other terms are.
    if (rest != 0)
        terms.push_back({RegisterModel::kMaxBits, number(rest, 0, true)});

    wxString expression;
    for (const Term& term : terms) {
        if (!expression.empty())
            expression += " | ";
        expression += term.text;
    }
    return expression;
}

} // namespace tessarin
