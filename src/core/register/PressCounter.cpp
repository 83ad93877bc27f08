/*
 * Filters out repeated reports of one press by remembering the last counted time and widget.
 */
#include "register/PressCounter.h"

namespace tessarin {

bool PressCounter::isNewPress(long timestamp, int widgetId)
{
    if (timestamp != 0 && timestamp == m_lastTimestamp && widgetId == m_lastWidgetId)
        return false;
    m_lastTimestamp = timestamp;
    m_lastWidgetId = widgetId;
    return true;
}

} // namespace tessarin
