#include "HexBinaryPanel.h"

#include "Accessibility.h"
#include "BinaryReadoutMarks.h"
#include "ClipboardText.h"
#include "FrameFit.h"
#include "EntryKeys.h"
#include "NotAValueMark.h"
#include "ReplaceText.h"
#include "WindowIds.h"
#include "register/PendingEntry.h"
#include "register/RegisterModel.h"
#include "register/ReservedBits.h"
#include "register/ValueComparison.h"
#include "text/HexText.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

HexBinaryPanel::HexBinaryPanel(wxWindow* parent, tessarin::RegisterModel& model, std::function<void()> changed,
                               int pointSize)
    : wxPanel(parent, WindowIds::ID_WXNUMBERPANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              "WxNumberPanel")
    , m_model(model)
    , m_changed(std::move(changed))
{
    // The readouts' row, and under it room for the notes line.
    auto* lines = new wxBoxSizer(wxVERTICAL);
    SetSizer(lines);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(row, 0, wxEXPAND);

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

bool HexBinaryPanel::fitToRegister()
{
    const int bits = m_model.bits();
    if (bits == m_fittedBits)
        return false;
    m_fittedBits = bits;
    const std::uint64_t widest = tessarin::bitsOfWidth(bits);
    for (auto [field, text] : {std::pair{m_hex, tessarin::formatGroupedHex(widest, bits)},
                               std::pair{m_binary, tessarin::formatGroupedBinary(widest, bits)}})
        field->SetMinSize(field->GetSizeFromTextSize(field->GetTextExtent(text + "0")));
    return true;
}

void HexBinaryPanel::render()
{
    const std::uint64_t value = m_model.value();
    if (!m_typing) {
        // The value changed from elsewhere: what is typed next starts anew.
        m_entry.end();
        showHex(tessarin::formatGroupedHex(value, m_model.width()));
        tessarin::notavalue::clear(*m_hex);
    }
    const tessarin::ReservedBits reserved =
        tessarin::reservedBits(m_model.description(), m_model.hiddenMask(), value);
    tessarin::look::showMarkedBinary(*m_binary, tessarin::formatGroupedBinary(value, m_model.width()), reserved.set,
                                     m_model.differingBits());
    renderNotes(reserved);
}

HexBinaryPanel::~HexBinaryPanel() = default;

void HexBinaryPanel::renderNotes(const tessarin::ReservedBits& reserved)
{
    wxString reservedText = tessarin::reservedBitsNote(reserved);
    if (reservedText.empty())
        reservedText = tessarin::clearedOnLoadNote(m_model.clearedByLoad());
    if (const wxString dropped = tessarin::droppedUpperHalfNote(m_model.droppedByNarrowing()); !dropped.empty())
        reservedText = reservedText.empty() ? dropped : reservedText + "; " + dropped;
    bool moved = showNote(m_reservedNote, WindowIds::ID_WXRESERVEDNOTE, "WxReservedNote", reservedText);
    moved = showNote(m_comparisonNote, WindowIds::ID_WXCOMPARENOTE, "WxCompareNote", comparisonText()) || moved;
    if (moved)
        tessarin::look::makeRoomFor(*this);
}

wxString HexBinaryPanel::comparisonText()
{
    const auto& reference = m_model.reference();
    if (!reference) {
        m_comparison.reset();
        return {};
    }
    if (!m_comparison || m_comparisonLayout != m_model.layoutGeneration()) {
        m_comparisonView = tessarin::viewOf(m_model);
        m_comparison = std::make_unique<tessarin::ValueComparison>(m_model.description(), m_comparisonView);
        m_comparisonLayout = m_model.layoutGeneration();
    }
    return tessarin::comparisonNote(*reference, m_model.width(), m_comparison->compare(*reference, m_model.value()),
                                    m_model.description(), m_comparisonView);
}

// True when the note came or went, so the window makes room or takes it back.
bool HexBinaryPanel::showNote(wxStaticText*& note, int id, const char* name, const wxString& text)
{
    if (!note) {
        if (text.empty())
            return false;
        if (!m_notesIndent) {
            auto* notes = new wxBoxSizer(wxHORIZONTAL);
            m_notesIndent = notes->AddSpacer(0);
            m_notesColumn = new wxBoxSizer(wxVERTICAL);
            notes->Add(m_notesColumn, 1, wxEXPAND);
            GetSizer()->Add(notes, 0, wxEXPAND);
        }
        // As wide as the window gives, cut with "…" beyond: a long note must
        // not widen the window; the whole of it is in the tooltip.
        note = new wxStaticText(this, id, wxEmptyString, wxDefaultPosition, wxSize(40, -1),
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, name);
        if (id == WindowIds::ID_WXRESERVEDNOTE)
            note->SetForegroundColour(wxColour(0xE0, 0x1B, 0x24));
        note->Hide();
        m_notesColumn->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        tessarin::accessibility::exposeWindowName(*note);
    }
    const wxString label = wxControl::EscapeMnemonics(text);
    if (note->GetLabel() != label) {
        note->SetLabel(label);
        note->SetToolTip(text);
    }
    const bool show = !text.empty();
    if (note->IsShown() == show)
        return false;
    // Under the binary readout, wherever the row above put it.
    m_notesIndent->AssignSpacer(wxSize(std::max(0, m_binary->GetPosition().x - 5), 0));
    note->Show(show);
    return true;
}

void HexBinaryPanel::showHex(const wxString& text)
{
    m_writing = true;
    tessarin::look::replaceText(*m_hex, text);
    m_writing = false;
}

void HexBinaryPanel::onHexText()
{
    if (m_writing)
        return;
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
    const auto value = tessarin::parseHexText(text, m_model.bits());
    // Only a whole text that is a value sets the bits: a ninth digit puts
    // them back to what they held before the entry began, not at the eight
    // digits before it.
    const std::uint64_t bits = m_entry.bitsFor(value, m_model.value());
    if (value)
        tessarin::notavalue::clear(*m_hex);
    else
        tessarin::notavalue::mark(*m_hex, "Not a register value: the field takes hex digits up to FFFFFFFF, "
                                          "with an optional 0x and '_', ' or blanks between them. The bits "
                                          "keep their value, " +
                                              tessarin::formatGroupedHex(bits, m_model.width()) + ".");
    setValueKeepingText(bits);
}

void HexBinaryPanel::setValueKeepingText(std::uint64_t value)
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
    const bool refused = tessarin::notavalue::isMarked(*m_hex) && !tessarin::parseHexText(typed, m_model.bits());
    m_entry.end();
    showHex(tessarin::formatGroupedHex(m_model.value(), m_model.width()));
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
    const wxString pasted = tessarin::clipboard::text().value_or(wxString());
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
