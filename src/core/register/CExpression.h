#pragma once
// The register value as a C expression of the loaded profile's names, for
// pasting into source that includes the register's header:
//
//   SIE | MIE | (3u << 11) /* MPP */ | 0x80000000u
//
// - 0 is "0".
// - A one-bit field that is set is its name; a set bit outside the fields
//   is its caption. Both only when the name is a C identifier that the
//   profile gives to no other bit.
// - A field of several bits that is not zero is "(VALUEu << LSB)", with its
//   name in a comment after it; the value in decimal up to 9, else in hex.
//   A field at bit 0 is its value alone ("5u /* DIV */").
// - Every other set bit (no name, a name that is no identifier, a hidden
//   bit) goes into one hex literal at the end.
// - Terms go from the lowest bit up, joined by " | "; numbers carry "u", so
//   no shift overflows an int. Fields that overlap one already written are
//   left to the names or the literal.
// The terms OR together to exactly the value.

#include <wx/string.h>

namespace tessarin {

class RegisterModel;

wxString cExpression(const RegisterModel& model);

// Letters, digits and '_', not starting with a digit, ASCII only.
bool isCIdentifier(const wxString& name);

} // namespace tessarin
