#pragma once
// The decimal field's input filter.

#include <cstdint>
#include <functional>

#include <wx/valnum.h>

class wxKeyEvent;

// The toolkit's integer validator for 0 to 4294967295 (or the largest
// 64-bit value while the register has 64 bits), which also takes 0x
// or 0b typed at the start and then hex or binary digits (the rule is
// judgeDecimalFieldKey). A key it refuses is never refused in silence: the
// callback hears why, so the field can show it. When the field loses the
// focus, the toolkit tidies the text ("007" becomes "7") and empties text
// that is no number, without a text event; here the text is tidied only
// where it keeps its value (typed "0x60" becomes "96"), so a pasted "12abc"
// stays in view, marked, instead of vanishing while the cells still hold
// the old value.
class DecimalEditValidator : public wxIntegerValidator<std::uint32_t>
{
public:
    using Refused = std::function<void(const wxString& why)>;
    // The register's bits now: 32 or 64.
    using Bits = std::function<int()>;

    explicit DecimalEditValidator(Refused refused = {}, Bits bits = {});
    wxObject* Clone() const override { return new DecimalEditValidator(*this); }

private:
    bool IsCharOk(const wxString& val, int pos, wxChar ch) const override;
    wxString NormalizeString(const wxString& s) const override;
    // Sees every typed key before the toolkit's filter, the minus sign
    // included, which that filter refuses without asking IsCharOk.
    void onChar(wxKeyEvent& event);

    int bits() const { return m_bits ? m_bits() : 32; }

    Refused m_refused;
    Bits m_bits;

    wxDECLARE_EVENT_TABLE();
};
