#include "FieldListPanel.h"

#include "DecimalEditValidator.h"
#include "register/FieldEntry.h"
#include "register/RegisterModel.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// Rows shown before the list scrolls: a register of 32 one-bit fields must
// not push the buttons off a laptop's screen.
constexpr int kVisibleRows = 8;
constexpr std::size_t kNotEditing = static_cast<std::size_t>(-1);

wxString hexText(std::uint32_t value, int width)
{
    const int digits = std::max(1, (width + 3) / 4);
    return wxString::Format("0x%0*lX", digits, static_cast<unsigned long>(value));
}

void setLabelIfChanged(wxStaticText& text, const wxString& label)
{
    // Relabelling relayouts; a press must stay cheap with many fields.
    if (text.GetLabel() != label)
        text.SetLabel(label);
}

} // namespace

FieldListPanel::FieldListPanel(wxWindow* parent, wxWindowID id, wxWindowID resetButtonId,
                               tessarin::RegisterModel& model, std::function<void()> changed)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "WxFieldList"),
      m_model(model), m_changed(std::move(changed))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_scroller = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, "WxFieldRows");
    m_scroller->SetScrollRate(0, 10);
    m_grid = new wxFlexGridSizer(5, 2, 8);
    m_grid->AddGrowableCol(4, 1);
    m_scroller->SetSizer(m_grid);
    sizer->Add(m_scroller, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    m_reset = new wxButton(this, resetButtonId, "Reset value", wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "WxResetValueButton");
    m_reset->SetToolTip("Sets the bits to the value the profile documents for reset");
    m_reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_model.applyReset())
            m_changed();
    });
    sizer->Add(m_reset, 0, wxALIGN_RIGHT | wxALL, 5);

    Hide();
}

void FieldListPanel::rebuild()
{
    const bool wasShown = IsShown();
    m_editing = kNotEditing;
    m_rows.clear();
    m_invalid.clear();
    m_scroller->DestroyChildren();
    m_grid->Clear(false);

    const tessarin::RegisterDescription& description = m_model.description();
    const bool hasFields = !description.fields.empty();
    if (hasFields) {
        for (const char* heading : {"Field", "Bits", "Value", "Decimal", "Meaning"}) {
            auto* text = new wxStaticText(m_scroller, wxID_ANY, heading);
            text->SetFont(text->GetFont().Bold());
            m_grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        }
        for (std::size_t field = 0; field < description.fields.size(); ++field)
            addRow(field);
    }
    m_scroller->Show(hasFields);
    m_reset->Show(description.resetValue.has_value());

    if (hasFields) {
        // The list's height is that of its first rows; the rest scroll.
        m_scroller->SetMinSize(wxDefaultSize);
        const wxSize all = m_grid->CalcMin();
        const int rows = static_cast<int>(m_rows.size()) + 1;
        const int rowHeight = all.y / rows;
        const int shownRows = std::min(rows, kVisibleRows + 1);
        const int scrollbar = rows > shownRows ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : 0;
        m_scroller->SetMinSize(wxSize(all.x + scrollbar, rowHeight * shownRows));
        m_scroller->FitInside();
    }
    refresh();
    Show(hasFields || description.resetValue.has_value());
    fitFrame(wasShown);
}

void FieldListPanel::addRow(std::size_t field)
{
    const tessarin::FieldDescription& f = m_model.description().fields[field];
    const std::size_t row = m_rows.size();
    const wxString suffix = wxString::Format("%zu", row);

    auto* name = new wxStaticText(m_scroller, wxID_ANY, wxString::FromUTF8(f.name), wxDefaultPosition,
                                  wxDefaultSize, 0, "WxFieldName" + suffix);
    if (!f.description.empty())
        name->SetToolTip(wxString::FromUTF8(f.description));
    m_grid->Add(name, 0, wxALIGN_CENTER_VERTICAL);
    m_grid->Add(new wxStaticText(m_scroller, wxID_ANY, tessarin::fieldBitRange(f), wxDefaultPosition,
                                 wxDefaultSize, 0, "WxFieldBits" + suffix),
                0, wxALIGN_CENTER_VERTICAL);

    Row r;
    const std::vector<wxString> names = tessarin::fieldChoiceNames(f);
    // Wide enough for the field's widest hex value or the longest name.
    wxString widest = hexText(tessarin::fieldLargest(f), f.width);
    for (const wxString& choice : names)
        if (choice.length() > widest.length())
            widest = choice;
    const wxSize size(GetTextExtent(widest + "MM").x + (names.empty() ? 0 : 40), -1);
    if (names.empty()) {
        auto* text = new wxTextCtrl(m_scroller, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                                    wxTE_PROCESS_ENTER, wxDefaultValidator, "WxFieldValue" + suffix);
        r.editor = text;
        r.entry = text;
    } else {
        wxArrayString choices;
        for (const wxString& choice : names)
            choices.Add(choice);
        auto* combo = new wxComboBox(m_scroller, wxID_ANY, wxEmptyString, wxDefaultPosition, size, choices,
                                     wxTE_PROCESS_ENTER, wxDefaultValidator, "WxFieldValue" + suffix);
        // A name chosen from the list has set the field already; the box
        // then shows the value in hex like every other row.
        combo->Bind(wxEVT_COMBOBOX, [this, row](wxCommandEvent&) {
            onEdited(row);
            CallAfter([this, row] { if (row < m_rows.size()) showRow(row); });
        });
        r.editor = combo;
        r.entry = combo;
    }
    r.help = "A number (decimal, 0x hex or 0b binary)" +
                         wxString(names.empty() ? "" : " or one of the listed names") + "; at most " +
                         wxString::Format("%lu", static_cast<unsigned long>(tessarin::fieldLargest(f)));
    r.editor->SetToolTip(r.help);
    r.editor->Bind(wxEVT_TEXT, [this, row](wxCommandEvent&) { onEdited(row); });
    r.editor->Bind(wxEVT_TEXT_ENTER, [this, row](wxCommandEvent&) { showRow(row); });
    r.editor->Bind(wxEVT_KILL_FOCUS, [this, row](wxFocusEvent& event) {
        event.Skip();
        // Leaving the box tidies it to the value the bits hold, so text
        // that set nothing does not stay looking as if it had.
        if (row < m_rows.size())
            showRow(row);
    });
    m_grid->Add(r.editor, 0, wxALIGN_CENTER_VERTICAL);

    r.decimal = new wxStaticText(m_scroller, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 "WxFieldDecimal" + suffix);
    m_grid->Add(r.decimal, 0, wxALIGN_CENTER_VERTICAL);
    r.meaning = new wxStaticText(m_scroller, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                                 wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "WxFieldMeaning" + suffix);
    m_grid->Add(r.meaning, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND);

    m_rows.push_back(r);
    m_invalid.push_back(false);
}

void FieldListPanel::refresh()
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const tessarin::FieldDescription& f = m_model.description().fields[row];
        const std::uint32_t value = m_model.fieldValue(row);
        Row& r = m_rows[row];
        // The text being typed stays as typed ("007" until the box is left).
        if (row != m_editing) {
            const wxString hex = hexText(value, f.width);
            if (r.entry->GetValue() != hex)
                r.entry->ChangeValue(hex);
            clearInvalid(row);
        }
        setLabelIfChanged(*r.decimal, wxString::Format("%lu", static_cast<unsigned long>(value)));
        const wxString meaning = tessarin::fieldMeaning(f, value);
        if (r.meaning->GetLabel() != meaning) {
            r.meaning->SetLabel(meaning);
            r.meaning->SetToolTip(meaning);
        }
    }
}

void FieldListPanel::showRow(std::size_t row)
{
    const std::size_t editing = m_editing;
    m_editing = kNotEditing;
    refresh();
    m_editing = editing == row ? kNotEditing : editing;
}

void FieldListPanel::onEdited(std::size_t row)
{
    if (row >= m_rows.size())
        return;
    const wxString text = m_rows[row].entry->GetValue();
    // An emptied box is a value on its way, not a wrong one.
    if (text.empty()) {
        clearInvalid(row);
        return;
    }
    const tessarin::FieldEntry entry = tessarin::parseFieldEntry(m_model.description().fields[row], text);
    if (!entry.value) {
        markInvalid(row, entry.error);
        return;
    }
    clearInvalid(row);
    m_editing = row;
    m_model.setField(row, *entry.value);
    m_changed();
    m_editing = kNotEditing;
}

void FieldListPanel::markInvalid(std::size_t row, const wxString& why)
{
    wxWindow& editor = *m_rows[row].editor;
    editor.SetBackgroundColour(tessarin::decimalfield::notAValueBackground());
    editor.SetForegroundColour(tessarin::decimalfield::notAValueForeground());
    editor.SetToolTip(why + ". The bits keep their value.");
    editor.Refresh();
    m_invalid[row] = true;
}

void FieldListPanel::clearInvalid(std::size_t row)
{
    if (!m_invalid[row])
        return;
    wxWindow& editor = *m_rows[row].editor;
    editor.SetBackgroundColour(wxNullColour);
    editor.SetForegroundColour(wxNullColour);
    editor.SetToolTip(m_rows[row].help);
    editor.Refresh();
    m_invalid[row] = false;
}

void FieldListPanel::fitFrame(bool wasShown)
{
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top || !top->GetSizer())
        return;
    if (!wasShown && !IsShown())
        return;
    top->Layout();
    // Fitted both ways: with the list the frame grows to take it, and
    // without it goes back to the size it has with no profile.
    top->GetSizer()->SetSizeHints(top);
}
