/*
 * Builds the dialog that asks for a reference value and checks the text as it changes. Every
 * change of the field, by typing or by a fill button, raises a text event, and onText then parses
 * the text, enables or disables the OK button and shows or clears the reason for a refusal. The
 * parsed number is not stored: value() parses the field again with the same arguments, so it gives
 * a value exactly when onText accepts the text.
 */
#include "CompareDialog.h"

#include "NotAValueMark.h"
#include "WindowIds.h"
#include "text/HexText.h"
#include "text/RegisterValueParser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxString whatItTakes(int bits)
{
    return "A value: decimal, 0x hex or 0b binary, with '_' or ' between digits, up to " +
           tessarin::formatHexBits(tessarin::registerLimit(bits), bits) + ".";
}

} // namespace

// The width given decides the hex form that fill writes, while parsing knows only two sizes: a
// width of 16 is parsed as 32 bits, one of 40 as 64. Members are initialised in the order the
// class declares them, so m_bits must stay declared before m_takes, which is built from it.
CompareDialog::CompareDialog(wxWindow* parent, std::uint64_t current, std::optional<std::uint64_t> reset,
                             int widthBits)
    : wxDialog(parent, WindowIds::ID_WXCOMPAREDIALOG, wxString::FromUTF8("Compare with\u2026"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "WxCompareDialog")
    , m_width(widthBits)
    , m_bits(widthBits > 32 ? 64 : 32)
    , m_takes(whatItTakes(m_bits))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                "The bits that differ from this value are marked, and the fields show its value\n"
                                "beside their own, until the comparison is cleared."),
               0, wxALL, 10);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Reference value:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_field = new wxTextCtrl(this, WindowIds::ID_WXREFERENCEEDIT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "WxReferenceEdit");
    // Wide enough for 32 binary digits, or for 48 with a 64-bit register; longer text scrolls
    // within the field.
    m_field->SetMinSize(wxSize(m_field->GetTextExtent(tessarin::formatBinaryBits(0, std::min(m_bits, 48))).x, -1));
    m_field->SetToolTip(m_takes);
    row->Add(m_field, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* fills = new wxBoxSizer(wxHORIZONTAL);
    auto* currentButton = new wxButton(this, WindowIds::ID_WXREFERENCECURRENT, "&Current value", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "WxReferenceCurrent");
    // Captured by value, because the handler runs long after the constructor's parameters are
    // gone.
    currentButton->Bind(wxEVT_BUTTON, [this, current](wxCommandEvent&) { fill(current); });
    fills->Add(currentButton, 0, wxRIGHT, 5);
    if (reset) {
        auto* resetButton = new wxButton(this, WindowIds::ID_WXREFERENCERESET, "Re&set value", wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, "WxReferenceReset");
        resetButton->SetToolTip("The value the profile documents for reset");
        const std::uint64_t resetValue = *reset;
        resetButton->Bind(wxEVT_BUTTON, [this, resetValue](wxCommandEvent&) { fill(resetValue); });
        fills->Add(resetButton, 0);
    }
    sizer->Add(fills, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    m_problem = new wxStaticText(this, WindowIds::ID_WXREFERENCEPROBLEM, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, 0, "WxReferenceProblem");
    m_problem->SetForegroundColour(tessarin::notavalue::foreground());
    sizer->Add(m_problem, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    sizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // The button exists only once the sizer above has been created, so the lookup has to follow
    // it.
    m_ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    if (m_ok) {
        m_ok->SetLabel("&Compare");
        m_ok->SetDefault();
    }
    SetSizerAndFit(sizer);

    m_field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onText(); });
    // Filled last: SetValue raises the text event, so onText already runs here and needs m_problem
    // and m_ok in place.
    fill(current);
    m_field->SetFocus();
    CentreOnParent();
}

std::optional<std::uint64_t> CompareDialog::value() const
{
    const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(m_field->GetValue().utf8_string(), false, m_bits);
    if (!parsed.ok)
        return std::nullopt;
    return parsed.value;
}

void CompareDialog::fill(std::uint64_t value)
{
    // In hex, as registers are read; the user may type any form over it.
    m_field->SetValue("0x" + tessarin::formatGroupedHex(value, m_width));
    m_field->SelectAll();
}

void CompareDialog::onText()
{
    const tessarin::ParsedValue parsed = tessarin::parseRegisterValue(m_field->GetValue().utf8_string(), false, m_bits);
    if (m_ok)
        m_ok->Enable(parsed.ok);
    if (parsed.ok) {
        tessarin::notavalue::clear(*m_field, m_takes);
        m_problem->SetLabel(wxEmptyString);
        return;
    }
    const wxString why = wxString::FromUTF8(parsed.error);
    tessarin::notavalue::mark(*m_field, why + ". " + m_takes);
    m_problem->SetLabel("Not a value: " + why);
    // The message has a new length, so the sizer must place the label again.
    Layout();
}
