#pragma once
// One press of the mouse button, counted once. GTK reports the second press
// of a double click as a double-click event, and to a native text box also
// as a plain press of the same instant; a third press may arrive twice. The
// window counts every press, however fast they follow each other, so it
// needs to know which reports belong to a press it has already counted.

namespace tessarin {

class PressCounter
{
public:
    // Whether a press reported on `widgetId` at `timestamp` (the toolkit's
    // event time in milliseconds) is a new press. A report with the time and
    // widget of the last counted press is that press again. A time of 0
    // means the toolkit gave none (a press made by a program), so such a
    // report always counts.
    bool isNewPress(long timestamp, int widgetId);

private:
    long m_lastTimestamp = 0;
    int m_lastWidgetId = 0;
};

} // namespace tessarin
