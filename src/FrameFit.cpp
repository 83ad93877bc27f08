#include "FrameFit.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace tessarin::look {

void makeRoomFor(wxWindow& part)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&part));
    if (top == nullptr || top->GetSizer() == nullptr)
        return;
    // Grown within the screen's work area: moved up or left where the new
    // size would reach past its edge, never larger than it; on a small
    // screen the field list gives up rows for what does not fit.
    const wxRect area = wxDisplay(top).GetClientArea();
    wxSize fitting = top->GetSizer()->ComputeFittingWindowSize(top);
    fitting.DecTo(area.GetSize());
    top->SetMinSize(fitting);
    wxSize size = top->GetSize();
    size.IncTo(fitting);
    if (size != top->GetSize() && !top->IsMaximized() && !top->IsFullScreen()) {
        wxRect rect(top->GetPosition(), size);
        if (rect.GetBottom() > area.GetBottom())
            rect.y = std::max(area.y, area.GetBottom() + 1 - rect.height);
        if (rect.GetRight() > area.GetRight())
            rect.x = std::max(area.x, area.GetRight() + 1 - rect.width);
        top->SetSize(rect);
    }
    top->Layout();
}

} // namespace tessarin::look
