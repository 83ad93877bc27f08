#include "FrameFit.h"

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
    if (size != top->GetSize() && !top->IsMaximized() && !top->IsFullScreen())
        top->SetSize(size);
    top->Layout();
}

} // namespace tessarin::look
