#include "HexBinaryPanel.h"

#include "Accessibility.h"
#include "EntryKeys.h"
#include "NotAValueMark.h"
#include "WindowIds.h"
#include "register/PendingEntry.h"
#include "register/RegisterModel.h"
#include "text/HexText.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

namespace {

// Rewrites a field only when its text differs: a press renders every view,
// and most of them show what they showed before.
void showText(wxTextCtrl& field, const wxString& text)
{
    if (field.GetValue() != text)
        field.ChangeValue(text);
}

} // namespace

HexBinaryPanel::HexBinaryPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed,
                               int pointSize)
    : wxPanel(parent, WindowIds::ID_WXNUMBERPANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              "WxNumberPanel")
    , m_model(model)
    , m_changed(std::move(changed))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);

    // Fixed-width digits, so the groups of four line up as they change;
    // each field is sized to its longest text in this desktop's font.
    const wxFont digits(wxFontInfo(pointSize).Family(wxFONTFAMILY_TELETYPE));
    auto fieldFor = [&](int id, const wxString& widest, long style, const char* name) {
        auto* field = new wxTextCtrl(this, id, widest, wxDefaultPosition, wxDefaultSize, style,
                                     wxDefaultValidator, name);
        field->SetFont(digits);
        const wxSize best = field->GetSizeFromTextSize(field->GetTextExtent(widest + "0"));
        field->SetMinSize(best);
        return field;
    };
    auto labelFor = [&](int id, const char* text, const char* name) {
        auto* label = new wxStaticText(this, id, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0, name);
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };

    labelFor(WindowIds::ID_WXHEXLABEL, "Hex", "WxHexLabel");
    m_hex = fieldFor(WindowIds::ID_WXHEXEDIT, tessarin::formatGroupedHex(0xFFFFFFFFu, 32), 0, "WxHexEdit");
    row->Add(m_hex, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    labelFor(WindowIds::ID_WXBINARYLABEL, "Binary", "WxBinaryLabel");
    m_binary = fieldFor(WindowIds::ID_WXBINARYTEXT, tessarin::formatGroupedBinary(0xFFFFFFFFu, 32), wxTE_READONLY,
                        "WxBinaryText");
    row->Add(m_binary, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_hex->ChangeValue(tessarin::formatGroupedHex(0, 32));
    m_binary->ChangeValue(tessarin::formatGroupedBinary(0, 32));
    m_hex->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onHexText(); });
    m_hex->Bind(wxEVT_KILL_FOCUS, &HexBinaryPanel::onHexFocusLost, this);
    m_hex->Bind(wxEVT_TEXT_PASTE, &HexBinaryPanel::onHexPaste, this);
    m_hex->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        event.Skip();
        if (typesOverWholeText(event, *m_hex))
            m_entry.restart(m_model.value());
    });
}

void HexBinaryPanel::render()
{
    const std::uint32_t value = m_model.value();
    if (!m_typing) {
        // The value changed from elsewhere: what is typed next starts anew.
        m_entry.end();
        showText(*m_hex, tessarin::formatGroupedHex(value, m_model.width()));
        tessarin::notavalue::clear(*m_hex);
    }
    showText(*m_binary, tessarin::formatGroupedBinary(value, m_model.width()));
}

void HexBinaryPanel::onHexText()
{
    const wxString text = m_hex->GetValue();
    // A note that a text set nothing is about that text only.
    if (m_putBack) {
        m_putBack = false;
        m_hex->UnsetToolTip();
    }
    // An emptied field is a value on its way, not a wrong one; what is
    // typed into it next is a new entry.
    if (text.empty()) {
        tessarin::notavalue::clear(*m_hex);
        m_entry.restart(m_model.value());
        return;
    }
    const auto value = tessarin::parseHexText(text);
    // Only a whole text that is a value sets the bits: a ninth digit puts
    // them back to what they held before the entry began, not at the eight
    // digits before it.
    const std::uint32_t bits = m_entry.bitsFor(value, m_model.value());
    if (value)
        tessarin::notavalue::clear(*m_hex);
    else
        tessarin::notavalue::mark(*m_hex, "Not a register value: the field takes hex digits up to FFFFFFFF, "
                                          "with an optional 0x and '_', ' or blanks between them. The bits "
                                          "keep their value, " +
                                              tessarin::formatGroupedHex(bits, m_model.width()) + ".");
    setValueKeepingText(bits);
}

void HexBinaryPanel::setValueKeepingText(std::uint32_t value)
{
    if (m_model.value() == value)
        return;
    m_model.setValue(value);
    m_typing = true;
    m_changed();
    m_typing = false;
}

void HexBinaryPanel::onHexFocusLost(wxFocusEvent& event)
{
    event.Skip();
    // Afterwards, not now: the focus also leaves as the window closes, when
    // the model is gone; the call goes with the panel.
    CallAfter(&HexBinaryPanel::showValueAfterEntry);
}

void HexBinaryPanel::showValueAfterEntry()
{
    // Typed "2a" becomes "0000_002A" once the user moves on. Text that set
    // nothing goes too: the field shows the bits' value again and says so,
    // so the number typed does not seem to have been taken.
    const wxString typed = m_hex->GetValue();
    const bool refused = tessarin::notavalue::isMarked(*m_hex) && !tessarin::parseHexText(typed);
    m_entry.end();
    showText(*m_hex, tessarin::formatGroupedHex(m_model.value(), m_model.width()));
    tessarin::notavalue::clear(*m_hex);
    if (refused) {
        m_hex->SetToolTip(tessarin::putBackNote(typed, "the register's value"));
        m_putBack = true;
    }
}

void HexBinaryPanel::onHexPaste(wxClipboardTextEvent& event)
{
    // GTK keeps only the first 65,534 characters of what is pasted into an
    // entry; read from those, a longer text would set a value it never
    // named. It is refused whole instead.
    constexpr std::size_t kFieldKeeps = 65534;
    wxString pasted;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            pasted = data.GetText();
        wxTheClipboard->Close();
    }
    if (pasted.length() <= kFieldKeeps) {
        event.Skip();
        return;
    }
    tessarin::notavalue::mark(*m_hex, wxString::Format("Not pasted: %zu characters are more than the field holds. "
                                                       "The bits still hold ",
                                                       pasted.length()) +
                                          tessarin::formatGroupedHex(m_model.value(), m_model.width()) + ".");
}

void HexBinaryPanel::exposeAccessibleNames()
{
    tessarin::accessibility::setName(*m_hex, "Hex");
    tessarin::accessibility::setName(*m_binary, "Binary");
}
