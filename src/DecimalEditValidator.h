#pragma once
// The decimal field's input filter.

#include <cstdint>


#include <wx/valnum.h>

// The toolkit's integer validator for 0 to 4294967295: it refuses typed
// keys that cannot make such a value. When the field loses the focus, the
// toolkit tidies the text ("007" becomes "7") and empties text that is no
// number, without a text event; here the text is tidied only where it keeps
// its value, so a pasted "0x1F" or "12abc" stays in view, marked, instead
// of vanishing while the cells still hold the old value.
class DecimalEditValidator : public wxIntegerValidator<std::uint32_t>
{
public:
    DecimalEditValidator();
    wxObject* Clone() const override { return new DecimalEditValidator(*this); }

private:
    wxString NormalizeString(const wxString& s) const override;
};
