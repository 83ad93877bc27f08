#pragma once
// While one lives, the toolkit's assertions are silent. For the settings
// parser, whose internal assertion on a hand-edited line such as "=value"
// would otherwise raise a box offering to stop the program; the parser drops
// the line either way and logs what it skipped.

#include <wx/debug.h>

namespace tessarin {

class AssertsOff
{
public:
    AssertsOff() : m_previous(wxSetAssertHandler(nullptr)) {}
    ~AssertsOff() { wxSetAssertHandler(m_previous); }
    AssertsOff(const AssertsOff&) = delete;
    AssertsOff& operator=(const AssertsOff&) = delete;

private:
    wxAssertHandler_t m_previous;
};

} // namespace tessarin
