// Building the frame out of its views: the bit cells, the field list, the
// row under them with the decimal field and the buttons, and hex and binary.

#include "Accessibility.h"
#include "BitCellLook.h"
#include "BitGridPanel.h"
#include "DecimalFieldPanel.h"
#include "FieldListPanel.h"
#include "HexBinaryPanel.h"
#include "TessarinFrm.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Alignment flags that have no effect beside wxEXPAND are left out: wx 3.2
// asserts on such combinations, and the layout is the same without them.
constexpr int kPanelFlags = wxEXPAND | wxALL;

// The bottom row's panels were sized for a smaller system font; where this
// desktop's text needs more room, the panel grows instead of cutting it.
void growToContent(wxPanel* panel)
{
    wxSize minSize = panel->GetMinSize();
    minSize.IncTo(panel->GetSizer()->GetMinSize());
    panel->SetMinSize(minSize);
}

} // namespace

void TessarinFrm::CreateGUIControls()
{
    // The frame's colour comes before its children: set afterwards, it
    // would make GTK restyle every widget already measured.
    SetBackgroundColour(tessarin::look::frameBackground());

    WxBoxSizer1 = new wxBoxSizer(wxVERTICAL);
    SetSizer(WxBoxSizer1);

    // Every view renders the model, and after it changed the model the
    // frame renders them all: one path for every change.
    const auto changed = [this] { renderRegister(); };
    // The views that are typed into say where, for the history's steps.
    const auto typed = [this](auto view) {
        return [this, view] {
            noteTyping(this->*view);
            renderRegister();
        };
    };
    m_bitGrid = new BitGridPanel(this, m_register, changed);
    WxBoxSizer1->Add(m_bitGrid, 1, kPanelFlags, 5);
    // Hidden until a profile describes fields or a reset value, so the
    // window without one keeps its size and look.
    m_fieldList = new FieldListPanel(this, ID_WXFIELDLIST, ID_WXRESETVALUEBUTTON, m_register,
                                     typed(&TessarinFrm::m_fieldList));
    WxBoxSizer1->Add(m_fieldList, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    CreateBottomRow();
    // Hex and binary under the decimal field: a line of their own, so the
    // row above keeps its look and the window its width.
    m_hexBinary = new HexBinaryPanel(this, m_register, typed(&TessarinFrm::m_hexBinary),
                                     m_decimalField->field()->GetFont().GetPointSize());
    WxBoxSizer1->Add(m_hexBinary, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    CreateMenuBar();
    CreateViewMenu();

    SetTitle(_("Tessarin"));
    SetIcon(wxNullIcon);

    m_bitGrid->fitToFont();
    for (wxWindow* part : {static_cast<wxWindow*>(m_fieldList), static_cast<wxWindow*>(WxPanel2),
                           static_cast<wxWindow*>(m_hexBinary)})
        tessarin::look::fitPanelToFont(*part);
    fitToScreen();
    Center(wxBOTH);

    Bind(wxEVT_SYS_COLOUR_CHANGED, &TessarinFrm::OnSysColourChanged, this);
    Bind(wxEVT_CHAR_HOOK, &TessarinFrm::OnCharHook, this);
    m_decimalField->field()->SetFocus();

    // Making an accessible object for each of the ~130 widgets would hold
    // the window back from the screen; nothing can ask for the names before
    // the window is there, so they follow its first paint.
    m_bitGrid->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (!m_accessibleNamesSet)
            CallAfter(&TessarinFrm::exposeAccessibleNames);
    });
}

bool TessarinFrm::Layout()
{
    // Before the views exist the toolkit lays out an empty frame.
    if (m_fieldList && m_fieldList->IsShown()) {
        const int list = m_fieldList->GetMinSize().y;
        const int others = WxBoxSizer1->CalcMin().y - list;
        m_fieldList->fitRowsTo(GetClientSize().y - others);
    }
    return wxFrame::Layout();
}

void TessarinFrm::fitToScreen()
{
    // The least the content takes has one field row in sight; the size the
    // window opens at shows every row the list asks for. Neither is larger
    // than the work area, which a netbook's 600 lines make small: there the
    // field list scrolls rather than the cells shrinking, and the cells
    // give up the room between them before the list gives up its rows.
    const wxRect work = wxDisplay(this).GetClientArea();
    wxSize least;
    wxSize wanted;
    const auto measure = [&] {
        least = WxBoxSizer1->CalcMin();
        wanted = least;
        if (m_fieldList->IsShown()) {
            const int list = m_fieldList->GetMinSize().y;
            least.y += m_fieldList->leastHeight() - list;
            wanted.y += m_fieldList->wantedHeight() - list;
        }
        least = ClientToWindowSize(least);
        wanted = ClientToWindowSize(wanted);
    };
    m_bitGrid->setTight(false);
    measure();
    if (wanted.y > work.height) {
        m_bitGrid->setTight(true);
        measure();
    }
    least.DecTo(work.GetSize());
    wanted.DecTo(work.GetSize());
    wanted.IncTo(least);
    SetMinSize(least);
    SetSize(wanted);
    // A window grown for a profile's fields stays on its screen.
    wxRect rect = GetRect();
    if (rect.GetRight() > work.GetRight())
        rect.x = work.GetRight() - rect.width + 1;
    if (rect.GetBottom() > work.GetBottom())
        rect.y = work.GetBottom() - rect.height + 1;
    rect.x = std::max(rect.x, work.x);
    rect.y = std::max(rect.y, work.y);
    if (rect.GetPosition() != GetPosition())
        Move(rect.GetPosition());
    Layout();
}

void TessarinFrm::exposeAccessibleNames()
{
    if (m_accessibleNamesSet)
        return;
    m_accessibleNamesSet = true;
    tessarin::accessibility::exposeWindowNames(*this);
    m_bitGrid->exposeAccessibleNames();
    // The field's label sits in a panel of its own, so nothing ties the two
    // together for a screen reader: the field speaks the label's words.
    wxString fieldName = WxStaticText1->GetLabelText();
    if (fieldName.EndsWith(":"))
        fieldName.RemoveLast();
    m_decimalField->setAccessibleName(fieldName);
    m_hexBinary->exposeAccessibleNames();
}

void TessarinFrm::CreateBottomRow()
{
    WxPanel2 = new wxPanel(this, ID_WXPANEL2, wxDefaultPosition, wxSize(570, 50));
    WxBoxSizer1->Add(WxPanel2, 0, kPanelFlags, 5);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    WxPanel2->SetSizer(rowSizer);

    auto* labelPanel = new wxPanel(WxPanel2, ID_WXPANEL4, wxDefaultPosition, wxSize(100, 36));
    rowSizer->Add(labelPanel, 0, kPanelFlags, 5);
    auto* labelSizer = new wxBoxSizer(wxHORIZONTAL);
    labelPanel->SetSizer(labelSizer);
    WxStaticText1 = new wxStaticText(labelPanel, ID_WXSTATICTEXT1, _("Decimal Value:"), wxDefaultPosition,
                                     wxDefaultSize, 0, "WxStaticText1");
    labelSizer->Add(WxStaticText1, 0, wxALIGN_CENTER | wxALL, 5);

    m_decimalField = new DecimalFieldPanel(WxPanel2, m_register, [this] {
        noteTyping(m_decimalField);
        renderRegister();
    });
    rowSizer->Add(m_decimalField, 0, kPanelFlags, 5);

    rowSizer->Add(0, 0, 1, 0, 0);

    auto* buttonPanel = new wxPanel(WxPanel2, ID_WXPANEL6, wxDefaultPosition, wxSize(295, 36));
    rowSizer->Add(buttonPanel, 1, kPanelFlags, 5);
    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    buttonPanel->SetSizer(buttonSizer);

    struct ButtonRow {
        wxButton*& member;
        int id;
        const char* text;
        const char* name;
    };
    const ButtonRow buttons[] = {
        {WxAllOnButton, ID_WXALLONBUTTON, "All On", "WxAllOnButton"},
        {WxAllOffButton, ID_WXALLOFFBUTTON, "All Off", "WxAllOffButton"},
        {WxExitButton, ID_WXEXITBUTTON, "Exit", "WxExitButton"},
    };
    for (const ButtonRow& row : buttons) {
        row.member = new wxButton(buttonPanel, row.id, wxGetTranslation(row.text), wxDefaultPosition,
                                  wxSize(87, 30), 0, wxDefaultValidator, row.name);
        buttonSizer->Add(row.member, 0, kPanelFlags, 5);
    }

    for (wxPanel* panel : {labelPanel, static_cast<wxPanel*>(m_decimalField), buttonPanel})
        growToContent(panel);
}

void TessarinFrm::applyLook()
{
    SetBackgroundColour(tessarin::look::frameBackground());
    m_bitGrid->applyLook();
    Refresh();
}

void TessarinFrm::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // The theme changed under a running window: take its new colours.
    applyLook();
    event.Skip();
}
