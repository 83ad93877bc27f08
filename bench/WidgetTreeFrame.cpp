// A second floor for start-up: a frame holding the same kinds and number of
// native widgets as the register window (per cell two panels, a read-only
// box, a caption and a small bit number; the hidden field list; the bottom
// row's panels, field and buttons; the hex and binary line), with the
// attributes the layout gives them, and nothing else: no settings, icons,
// accessibility names, profile or update check, and of the menus only the
// titles of Edit and View, which came after this floor was laid (File and
// Help, and every menu's items, stay the program's own). Start-up above this
// line is what the program itself adds; below it is what the toolkit charges
// for the widget tree.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCells = 32;

void addCell(wxWindow* grid, wxSizer* gridSizer, const wxCursor& hand, wxFont& indexFont, int bit)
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
    box->SetForegroundColour(wxColour("BLACK"));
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

    auto* index = new wxStaticText(cell, wxID_ANY, wxString::Format("%d", bit), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    if (!indexFont.IsOk())
        indexFont = index->GetFont().Smaller();
    index->SetFont(indexFont);
    index->SetMinSize(wxSize(index->GetTextExtent("31").x, -1));
    cellSizer->Insert(0, index, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    box->SetCursor(hand);
}

wxPanel* addHolder(wxWindow* row, wxSizer* rowSizer, int proportion)
{
    auto* holder = new wxPanel(row);
    rowSizer->Add(holder, proportion, wxEXPAND | wxALL, 5);
    holder->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    return holder;
}

// Hex and binary under the decimal field, in fixed-width digits, each
// field as wide as its longest text.
void addNumberLine(wxWindow* frame, wxSizer* frameSizer)
{
    auto* line = new wxPanel(frame);
    frameSizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* lineSizer = new wxBoxSizer(wxHORIZONTAL);
    line->SetSizer(lineSizer);
    const wxFont digits(wxFontInfo(wxNORMAL_FONT->GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    const struct {
        const char* label;
        const char* widest;
        long style;
    } numbers[] = {{"Hex", "FFFF_FFFF", 0},
                   {"Binary", "1111 1111 1111 1111 1111 1111 1111 1111", wxTE_READONLY}};
    for (const auto& number : numbers) {
        lineSizer->Add(new wxStaticText(line, wxID_ANY, number.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* field = new wxTextCtrl(line, wxID_ANY, number.widest, wxDefaultPosition, wxDefaultSize, number.style);
        field->SetFont(digits);
        field->SetMinSize(field->GetSizeFromTextSize(field->GetTextExtent(wxString(number.widest) + "0")));
        lineSizer->Add(field, number.style ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
}

class WidgetTreeApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Widget tree");
        auto* menus = new wxMenuBar();
        for (const char* title : {"&Edit", "&View"})
            menus->Append(new wxMenu(), title);
        frame->SetMenuBar(menus);
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(frameSizer);

        auto* grid = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(537, 342));
        frameSizer->Add(grid, 1, wxEXPAND | wxALL, 5);
        auto* gridSizer = new wxGridSizer(0, 4, 0, 0);
        grid->SetSizer(gridSizer);
        const wxCursor hand(wxCURSOR_HAND);
        wxFont indexFont;
        for (int i = 0; i < kCells; ++i)
            addCell(grid, gridSizer, hand, indexFont, (i % 4) * 8 + i / 4);

        // The field list, hidden until a profile has fields.
        auto* fields = new wxPanel(frame);
        fields->SetSizer(new wxBoxSizer(wxVERTICAL));
        auto* rows = new wxScrolledWindow(fields, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
        rows->SetScrollRate(0, 10);
        rows->SetSizer(new wxFlexGridSizer(5, 2, 8));
        fields->GetSizer()->Add(rows, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        auto* reset = new wxButton(fields, wxID_ANY, "Reset value");
        reset->SetToolTip("Sets the bits to the value the profile documents for reset");
        fields->GetSizer()->Add(reset, 0, wxALIGN_RIGHT | wxALL, 5);
        fields->Hide();
        frameSizer->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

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

        addNumberLine(frame, frameSizer);

        frameSizer->SetSizeHints(frame);
        frame->SetBackgroundColour(wxColour("LIGHTGRAY"));
        frame->Centre();
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(WidgetTreeApp);
