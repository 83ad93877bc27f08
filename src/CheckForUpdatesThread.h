#pragma once

#include <wx/event.h>
#include <wx/thread.h>

// Posted to the frame when a check has finished, whatever its outcome.
extern const wxEventType wxEVT_CHECKFORUPDATESTHREAD;

class UpdateCheckLink;
