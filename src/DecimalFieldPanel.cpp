#include "DecimalFieldPanel.h"

#include "Accessibility.h"
#include "DecimalEditValidator.h"
#include "NotAValueMark.h"
#include "WindowIds.h"
#include "register/RegisterModel.h"
#include "text/DecimalConversion.h"
#include "text/HexText.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

DecimalFieldPanel::DecimalFieldPanel(wxWindow* parent, tessarin::RegisterModel& model,
                                     std::function<void()> changed)
    : wxPanel(parent, WindowIds::ID_WXPANEL5, wxDefaultPosition, wxSize(144, 36))
    , m_model(model)
    , m_changed(std::move(changed))
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    const DecimalEditValidator validator;
    m_field = new wxTextCtrl(this, WindowIds::ID_WXDECIMALEDIT, _("0"), wxDefaultPosition, wxSize(129, 24), 0,
                             validator, "WxDecimalEdit");
    sizer->Add(m_field, 0, wxALIGN_CENTER | wxALL, 5);
    m_field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { takeText(); });
}

void DecimalFieldPanel::render()
{
    // The field being typed in keeps its text ("0042" stays until the next
    // recalculation).
    if (m_typing)
        return;
    const wxString text = tessarin::formatRegisterDecimal(m_model.value());
    if (m_field->GetValue() != text)
        m_field->ChangeValue(text);
    tessarin::notavalue::clear(*m_field);
}

void DecimalFieldPanel::takeText()
{
    const wxString text = m_field->GetValue();
    auto showOwnText = [this](std::uint32_t value) {
        m_model.setValue(value);
        tessarin::notavalue::clear(*m_field);
        m_typing = true;
        m_changed();
        m_typing = false;
    };
    if (text.empty()) {
        m_field->SetFocus();
        m_field->ChangeValue("0");
        // Selected, so that the next key replaces the "0": with the caret
        // before it, clearing the field and typing 42 gave 420. GTK reports
        // typing or pasting over a selection as one change, so this never
        // runs halfway through such a replacement.
        m_field->SelectAll();
        showOwnText(0);
        return;
    }
    if (const auto value = tessarin::parseRegisterDecimal(text)) {
        showOwnText(*value);
        return;
    }
    // The key filter keeps x and b out, so only a paste brings 0x... or
    // 0b... here: it names a value, which the field then shows in decimal.
    if (const auto named = tessarin::parsePrefixedValue(text)) {
        m_model.setValue(*named);
        m_changed();
        m_field->SetInsertionPointEnd();
        return;
    }
    // The cells keep their value; the field shows that its text is not
    // that value, so the two never disagree unseen (a paste passes the
    // key filter).
    markNotAValue();
    m_field->SetFocus();
}

void DecimalFieldPanel::markNotAValue()
{
    tessarin::notavalue::mark(*m_field, "Not a register value: the field takes a whole number from 0 to "
                                        "4294967295. The bits still hold " +
                                            tessarin::formatRegisterDecimal(m_model.value()) + ".");
}

void DecimalFieldPanel::setAccessibleName(const wxString& name)
{
    tessarin::accessibility::setName(*m_field, name);
}
