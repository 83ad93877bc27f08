#include "DecimalEditValidator.h"

#include "text/DecimalConversion.h"


DecimalEditValidator::DecimalEditValidator() : wxIntegerValidator<std::uint32_t>(nullptr, wxNUM_VAL_DEFAULT)
{
    SetRange(0, 4294967295u);
}

wxString DecimalEditValidator::NormalizeString(const wxString& s) const
{
    return tessarin::keptDecimalText(s, wxIntegerValidator<std::uint32_t>::NormalizeString(s));
}
