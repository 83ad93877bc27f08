// Building the frame's content: the grid of bit cells and the bottom row.

#include "Accessibility.h"
#include "BitCellLook.h"
#include "BitCellTable.h"
#include "DecimalEditValidator.h"
#include "FieldListPanel.h"
#include "text/HexText.h"
#include "profile/ProfileView.h"
#include "TessarinFrm.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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

    WxPanel1 = new wxPanel(this, ID_WXPANEL1, wxDefaultPosition, wxSize(537, 342));
    WxBoxSizer1->Add(WxPanel1, 1, kPanelFlags, 5);
    WxGridSizer2 = new wxGridSizer(0, 4, 0, 0);
    WxPanel1->SetSizer(WxGridSizer2);

    CreateBitCells();
    // Hidden until a profile describes fields or a reset value, so the
    // window without one keeps its size and look.
    m_fieldList = new FieldListPanel(this, ID_WXFIELDLIST, ID_WXRESETVALUEBUTTON, m_register,
                                     [this] { renderRegister(); });
    WxBoxSizer1->Add(m_fieldList, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    CreateBottomRow();
    CreateMenuBar();

    SetTitle(_("Tessarin"));
    SetIcon(wxNullIcon);

    tessarin::look::fitCellsToFont(WxBit, WxBitLabel);
    for (wxWindow* part : {static_cast<wxWindow*>(m_fieldList), static_cast<wxWindow*>(WxPanel2),
                           static_cast<wxWindow*>(WxNumberPanel)})
        tessarin::look::fitPanelToFont(*part);
    GetSizer()->SetSizeHints(this);
    Center(wxBOTH);

    // A press that follows the last one within the double-click time comes
    // as a double click; it is a press all the same.
    const wxCursor hand(wxCURSOR_HAND);
    for (int bit = 0; bit < kBits; ++bit) {
        WxBit[bit]->SetCursor(hand);
        for (wxWindow* target : {static_cast<wxWindow*>(WxBit[bit]), static_cast<wxWindow*>(WxBitLabel[bit])}) {
            target->Bind(wxEVT_LEFT_DOWN, &TessarinFrm::OnClickBit, this);
            target->Bind(wxEVT_LEFT_DCLICK, &TessarinFrm::OnClickBit, this);
        }
        // Tab reaches the box, Space presses it; the mouse's right button
        // and the menu key would open a text-editing menu with nothing to
        // edit in it.
        WxBit[bit]->Bind(wxEVT_KEY_DOWN, &TessarinFrm::OnBitKey, this);
        WxBit[bit]->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
        WxBit[bit]->Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
    }

    Bind(wxEVT_SYS_COLOUR_CHANGED, &TessarinFrm::OnSysColourChanged, this);
    WxDecimalEdit->SetFocus();

    // Making an accessible object for each of the ~130 widgets would hold
    // the window back from the screen; nothing can ask for the names before
    // the window is there, so they follow its first paint.
    WxPanel1->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (!m_accessibleNamesSet)
            CallAfter(&TessarinFrm::exposeAccessibleNames);
    });
}

void TessarinFrm::exposeAccessibleNames()
{
    if (m_accessibleNamesSet)
        return;
    m_accessibleNamesSet = true;
    tessarin::accessibility::exposeWindowNames(*this);
    refreshCellAccessibleNames();
    // The field's label sits in a panel of its own, so nothing ties the two
    // together for a screen reader: the field speaks the label's words.
    wxString fieldName = WxStaticText1->GetLabelText();
    if (fieldName.EndsWith(":"))
        fieldName.RemoveLast();
    tessarin::accessibility::setName(*WxDecimalEdit, fieldName);
    tessarin::accessibility::setName(*WxHexEdit, "Hex");
    tessarin::accessibility::setName(*WxBinaryText, "Binary");
}

void TessarinFrm::CreateBitCells()
{
    m_cellColours = tessarin::look::cellColours();
    // Every bit number has the same small font and width, found once: asking
    // each label for its default font would make GTK build a throwaway label
    // 32 times, and each measure lays the text out anew.
    wxFont indexFont;
    int indexWidth = 0;
    for (const BitCellRow& cell : kBitCells) {
        const int bit = cell.bit;
        const wxString name = wxString::Format("WxBit%d", bit);

        auto* cellPanel = new wxPanel(WxPanel1, cell.cellPanelId, wxDefaultPosition, wxSize(123, 32));
        WxGridSizer2->Add(cellPanel, 0, kPanelFlags, 5);
        auto* cellSizer = new wxBoxSizer(wxHORIZONTAL);
        cellPanel->SetSizer(cellSizer);

        // Bit 7 alone keeps its selection shown without the focus; the cells
        // were never alike in this, and nothing is gained by changing it.
        const long boxStyle = wxTE_READONLY | wxTE_CENTRE | (bit == 7 ? wxTE_NOHIDESEL : 0);
        auto* box = new wxTextCtrl(cellPanel, cell.boxId, _("0"), wxDefaultPosition,
                                   wxSize(cell.boxWidth, cell.boxHeight), boxStyle,
                                   wxDefaultValidator, name);
        box->SetBackgroundColour(m_cellColours.clearBack);
        box->SetForegroundColour(m_cellColours.text);
        cellSizer->Add(box, 0, wxALIGN_CENTER | wxALL, 5);

        auto* labelPanel = new wxPanel(cellPanel, cell.labelPanelId, wxDefaultPosition, wxSize(68, 30));
        cellSizer->Add(labelPanel, 1, wxALIGN_CENTER, 0);
        auto* labelSizer = new wxBoxSizer(wxVERTICAL);
        labelPanel->SetSizer(labelSizer);

        // Ellipsized from the start: GTK takes the mode only when the label
        // is made, so adding the style later left long captions cut short
        // with no sign that anything was missing.
        auto* label = new wxStaticText(labelPanel, cell.labelId, tessarin::defaultCaption(bit), wxDefaultPosition,
                                       wxSize(cell.labelWidth, cell.labelHeight),
                                       wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, name + "Label");
        labelSizer->Add(label, 1, kPanelFlags, 5);

        // A profile's captions replace "1 << n"; the bit number stays in
        // sight beside the box, small, as a datasheet prints it.
        auto* index = new wxStaticText(cellPanel, ID_WXBITINDEX0 + bit, wxString::Format("%d", bit),
                                       wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_RIGHT | wxST_NO_AUTORESIZE, name + "Index");
        if (!indexFont.IsOk()) {
            indexFont = index->GetFont().Smaller();
            int height = 0;
            index->GetTextExtent("31", &indexWidth, &height, nullptr, nullptr, &indexFont);
        }
        index->SetFont(indexFont);
        // As wide as the widest number, so the boxes of a column line up.
        index->SetMinSize(wxSize(indexWidth, -1));
        cellSizer->Insert(0, index, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

        WxBit[bit] = box;
        WxBitLabel[bit] = label;
        WxBitSizer[bit] = cellSizer;
    }
    refreshCellToolTips();
}

void TessarinFrm::CreateBottomRow()
{
    WxPanel2 = new wxPanel(this, ID_WXPANEL2, wxDefaultPosition, wxSize(570, 50));
    WxBoxSizer1->Add(WxPanel2, 0, kPanelFlags, 5);
    WxBoxSizer2 = new wxBoxSizer(wxHORIZONTAL);
    WxPanel2->SetSizer(WxBoxSizer2);

    WxPanel4 = new wxPanel(WxPanel2, ID_WXPANEL4, wxDefaultPosition, wxSize(100, 36));
    WxBoxSizer2->Add(WxPanel4, 0, kPanelFlags, 5);
    auto* labelSizer = new wxBoxSizer(wxHORIZONTAL);
    WxPanel4->SetSizer(labelSizer);
    WxStaticText1 = new wxStaticText(WxPanel4, ID_WXSTATICTEXT1, _("Decimal Value:"), wxDefaultPosition,
                                     wxDefaultSize, 0, "WxStaticText1");
    labelSizer->Add(WxStaticText1, 0, wxALIGN_CENTER | wxALL, 5);

    WxPanel5 = new wxPanel(WxPanel2, ID_WXPANEL5, wxDefaultPosition, wxSize(144, 36));
    WxBoxSizer2->Add(WxPanel5, 0, kPanelFlags, 5);
    auto* fieldSizer = new wxBoxSizer(wxHORIZONTAL);
    WxPanel5->SetSizer(fieldSizer);

    const DecimalEditValidator decimalEditValidator;
    WxDecimalEdit = new wxTextCtrl(WxPanel5, ID_WXDECIMALEDIT, _("0"), wxDefaultPosition, wxSize(129, 24),
                                   0, decimalEditValidator, "WxDecimalEdit");
    fieldSizer->Add(WxDecimalEdit, 0, wxALIGN_CENTER | wxALL, 5);

    WxBoxSizer2->Add(0, 0, 1, 0, 0);

    WxPanel6 = new wxPanel(WxPanel2, ID_WXPANEL6, wxDefaultPosition, wxSize(295, 36));
    WxBoxSizer2->Add(WxPanel6, 1, kPanelFlags, 5);
    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    WxPanel6->SetSizer(buttonSizer);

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
        row.member = new wxButton(WxPanel6, row.id, wxGetTranslation(row.text), wxDefaultPosition,
                                  wxSize(87, 30), 0, wxDefaultValidator, row.name);
        buttonSizer->Add(row.member, 0, kPanelFlags, 5);
    }

    for (wxPanel* panel : {WxPanel4, WxPanel5, WxPanel6})
        growToContent(panel);

    CreateNumberRow();
}

// Hex and binary under the decimal field: a line of their own, so the row
// above keeps its look and the window its width.
void TessarinFrm::CreateNumberRow()
{
    WxNumberPanel = new wxPanel(this, ID_WXNUMBERPANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                "WxNumberPanel");
    WxBoxSizer1->Add(WxNumberPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    WxNumberPanel->SetSizer(row);

    // Fixed-width digits, so the groups of four line up as they change;
    // each field is sized to its longest text in this desktop's font.
    const wxFont digits(wxFontInfo(WxDecimalEdit->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    auto fieldFor = [&](int id, const wxString& widest, long style, const char* name) {
        auto* field = new wxTextCtrl(WxNumberPanel, id, widest, wxDefaultPosition, wxDefaultSize, style,
                                     wxDefaultValidator, name);
        field->SetFont(digits);
        const wxSize best = field->GetSizeFromTextSize(field->GetTextExtent(widest + "0"));
        field->SetMinSize(best);
        return field;
    };
    auto labelFor = [&](int id, const char* text, const char* name) {
        auto* label = new wxStaticText(WxNumberPanel, id, wxGetTranslation(text), wxDefaultPosition,
                                       wxDefaultSize, 0, name);
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };

    labelFor(ID_WXHEXLABEL, "Hex", "WxHexLabel");
    WxHexEdit = fieldFor(ID_WXHEXEDIT, tessarin::formatGroupedHex(0xFFFFFFFFu, 32), 0, "WxHexEdit");
    row->Add(WxHexEdit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    labelFor(ID_WXBINARYLABEL, "Binary", "WxBinaryLabel");
    WxBinaryText = fieldFor(ID_WXBINARYTEXT, tessarin::formatGroupedBinary(0xFFFFFFFFu, 32), wxTE_READONLY,
                            "WxBinaryText");
    row->Add(WxBinaryText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    WxHexEdit->ChangeValue(tessarin::formatGroupedHex(0, 32));
    WxBinaryText->ChangeValue(tessarin::formatGroupedBinary(0, 32));
    WxHexEdit->Bind(wxEVT_TEXT, &TessarinFrm::OnHexEdit, this);
    WxHexEdit->Bind(wxEVT_KILL_FOCUS, &TessarinFrm::OnHexFocusLost, this);
}
