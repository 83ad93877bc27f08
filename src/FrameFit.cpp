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
    const wxSize fitting = top->GetSizer()->ComputeFittingWindowSize(top);
    top->SetMinSize(fitting);
    wxSize size = top->GetSize();
    size.IncTo(fitting);
    if (size != top->GetSize() && !top->IsMaximized() && !top->IsFullScreen()) {
        // Grown within the screen's work area: moved up or left where the
        // new size would reach past its edge, never larger than it.
        const int index = wxDisplay::GetFromWindow(top);
        const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
        size.DecTo(area.GetSize());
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
