// The floor for start-up: an empty toolkit frame built with our flags.

#include <wx/app.h>
#include <wx/frame.h>

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Bare"))->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
