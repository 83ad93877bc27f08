#pragma once
// The decimal field's input filter.

#include <cstdint>
#include <functional>

#include <wx/valnum.h>

class wxKeyEvent;

// The toolkit's integer validator for 0 to 4294967295, which also takes 0x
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

    explicit DecimalEditValidator(Refused refused = {});
    wxObject* Clone() const override { return new DecimalEditValidator(*this); }

private:
    bool IsCharOk(const wxString& val, int pos, wxChar ch) const override;
    wxString NormalizeString(const wxString& s) const override;
    // Sees every typed key before the toolkit's filter, the minus sign
    // included, which that filter refuses without asking IsCharOk.
    void onChar(wxKeyEvent& event);

    Refused m_refused;

    wxDECLARE_EVENT_TABLE();
};
