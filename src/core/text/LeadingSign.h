#pragma once
// How C's number readers (strtoul, atoi) begin, which both the decimal field
// and the profile reader follow: the C locale's white space, then one
// optional sign. What they make of the digits after it is their own.

#include <wx/string.h>

namespace tessarin {

struct NumberStart {
    wxString::const_iterator digits; // the first character after the sign
    bool negative = false;
};

NumberStart skipBlanksAndSign(const wxString& text);

} // namespace tessarin
