// A second floor for start-up: a frame holding the same kinds and number of
// native widgets as the register window (per cell two panels, a read-only
// box and a label; the bottom row's panels, field and buttons), with the
// attributes the layout gives them, and nothing else: no menus, settings,
// icons, accessibility names, profile or update check. Start-up above this
// line is what the program itself adds; below it is what the toolkit charges
// for the widget tree.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCells = 32;

void addCell(wxWindow* grid, wxSizer* gridSizer, const wxCursor& hand, int bit)
{
    const wxString weight = wxString::Format("%lu", static_cast<unsigned long>(1ul << bit));
    auto* cell = new wxPanel(grid, wxID_ANY, wxDefaultPosition, wxSize(123, 32));
    gridSizer->Add(cell, 0, wxEXPAND | wxALL, 5);
    auto* cellSizer = new wxBoxSizer(wxHORIZONTAL);
    cell->SetSizer(cellSizer);

    auto* box = new wxTextCtrl(cell, wxID_ANY, "0", wxDefaultPosition, wxSize(35, 22),
                               wxTE_READONLY | wxTE_CENTRE);
    box->SetToolTip(weight);
    box->SetBackgroundColour(wxColour("WHITE"));
    cellSizer->Add(box, 0, wxALIGN_CENTER | wxALL, 5);

    auto* captionPanel = new wxPanel(cell, wxID_ANY, wxDefaultPosition, wxSize(68, 30));
    cellSizer->Add(captionPanel, 1, wxALIGN_CENTER, 0);
    auto* captionSizer = new wxBoxSizer(wxVERTICAL);
    captionPanel->SetSizer(captionSizer);
    auto* caption = new wxStaticText(captionPanel, wxID_ANY, wxString::Format("1 << %d", bit),
                                     wxDefaultPosition, wxSize(60, 19),
                                     wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    caption->SetToolTip(weight);
    captionSizer->Add(caption, 1, wxEXPAND | wxALL, 5);
    box->SetCursor(hand);
}

wxPanel* addHolder(wxWindow* row, wxSizer* rowSizer, int proportion)
{
    auto* holder = new wxPanel(row);
    rowSizer->Add(holder, proportion, wxEXPAND | wxALL, 5);
    holder->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    return holder;
}

class WidgetTreeApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Widget tree");
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(frameSizer);

        auto* grid = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(537, 342));
        frameSizer->Add(grid, 1, wxEXPAND | wxALL, 5);
        auto* gridSizer = new wxGridSizer(0, 4, 0, 0);
        grid->SetSizer(gridSizer);
        const wxCursor hand(wxCURSOR_HAND);
        for (int i = 0; i < kCells; ++i)
            addCell(grid, gridSizer, hand, (i % 4) * 8 + i / 4);

        auto* row = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(570, 50));
        frameSizer->Add(row, 0, wxEXPAND | wxALL, 5);
        auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
        row->SetSizer(rowSizer);
        wxPanel* label = addHolder(row, rowSizer, 0);
        label->GetSizer()->Add(new wxStaticText(label, wxID_ANY, "Decimal Value:"), 0, wxALIGN_CENTER | wxALL, 5);
        wxPanel* field = addHolder(row, rowSizer, 0);
        field->GetSizer()->Add(new wxTextCtrl(field, wxID_ANY, "0", wxDefaultPosition, wxSize(129, 24)), 0,
                               wxALIGN_CENTER | wxALL, 5);
        rowSizer->AddStretchSpacer(1);
        wxPanel* buttons = addHolder(row, rowSizer, 1);
        for (const char* text : {"All On", "All Off", "Exit"})
            buttons->GetSizer()->Add(new wxButton(buttons, wxID_ANY, text, wxDefaultPosition, wxSize(87, 30)), 0,
                                     wxEXPAND | wxALL, 5);

        frameSizer->SetSizeHints(frame);
        frame->SetBackgroundColour(wxColour("LIGHTGRAY"));
        frame->Centre();
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(WidgetTreeApp);
