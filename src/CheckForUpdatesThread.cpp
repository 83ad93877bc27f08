#include "CheckForUpdatesThread.h"

const wxEventType wxEVT_CHECKFORUPDATESTHREAD = wxNewEventType();
