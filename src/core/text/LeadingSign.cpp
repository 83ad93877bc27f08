#include "text/LeadingSign.h"

namespace tessarin {

namespace {

// The C locale's white space, which is what wcstoul skips under wxGTK.
bool isCWhiteSpace(wxUniChar uc)
{
    const auto c = uc.GetValue();
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

NumberStart skipBlanksAndSign(const wxString& text)
{
    auto it = text.begin();
    const auto end = text.end();
    while (it != end && isCWhiteSpace(*it))
        ++it;
    NumberStart start;
    if (it != end && (wxUniChar(*it) == '+' || wxUniChar(*it) == '-')) {
        start.negative = wxUniChar(*it) == '-';
        ++it;
    }
    start.digits = it;
    return start;
}

} // namespace tessarin
