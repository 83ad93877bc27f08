#include "DecimalFieldPanel.h"

#include "Accessibility.h"
#include "DecimalEditValidator.h"
#include "NotAValueMark.h"
#include "ReplaceText.h"
#include "WindowIds.h"
#include "register/RegisterModel.h"
#include "text/DecimalConversion.h"
#include "text/DecimalFieldKeys.h"
#include "text/HexText.h"

#include <utility>

#include <wx/sizer.h>
#include <wx/textctrl.h>

DecimalFieldPanel::DecimalFieldPanel(wxWindow* parent, tessarin::RegisterModel& model,
                                     std::function<void()> changed)
    : wxPanel(parent, WindowIds::ID_WXPANEL5, wxDefaultPosition, wxSize(144, 36))
    , m_model(model)
    , m_changed(std::move(changed))
    , m_refusalTimer(this)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    const DecimalEditValidator validator([this](const wxString& why) { showRefusal(why); },
                                         [this] { return m_model.bits(); });
    m_field = new wxTextCtrl(this, WindowIds::ID_WXDECIMALEDIT, _("0"), wxDefaultPosition, wxSize(129, 24), 0,
                             validator, "WxDecimalEdit");
    sizer->Add(m_field, 0, wxALIGN_CENTER | wxALL, 5);
    m_field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_writing)
            takeText();
    });
    // Only keys the filter let in get here; the text they make follows
    // within the same key press, before anything queued runs.
    m_field->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        event.Skip();
        if (event.GetUnicodeKey() < WXK_SPACE || event.ControlDown())
            return;
        m_keyTyped = true;
        CallAfter([this] { m_keyTyped = false; });
    });
    // Left with "0x" and no digits: now it is no value, and says so.
    // Afterwards, not now: the focus also leaves as the window closes, when
    // the model is gone; the call goes with the panel.
    m_field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (!showsAValue())
                markNotAValue();
        });
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { endRefusal(); }, m_refusalTimer.GetId());
}

void DecimalFieldPanel::render()
{
    // The field being typed in keeps its text ("0042" stays until the next
    // recalculation).
    if (m_typing)
        return;
    m_writing = true;
    tessarin::look::replaceText(*m_field, tessarin::formatRegisterDecimal(m_model.value()));
    m_writing = false;
    tessarin::notavalue::clear(*m_field);
}

bool DecimalFieldPanel::fitToRegister()
{
    const int bits = m_model.bits();
    if (bits == m_fittedBits)
        return false;
    if (m_narrowMinSize == wxDefaultSize) {
        m_narrowMinSize = m_field->GetMinSize();
        m_narrowPanelMinSize = GetMinSize();
    }
    m_fittedBits = bits;
    wxSize least = m_narrowMinSize;
    if (bits > 32)
        least.IncTo(m_field->GetSizeFromTextSize(m_field->GetTextExtent(tessarin::largestDecimal(bits) + "0")));
    m_field->SetMinSize(least);
    wxSize panel = m_narrowPanelMinSize;
    panel.IncTo(GetSizer()->CalcMin());
    SetMinSize(panel);
    GetParent()->InvalidateBestSize();
    return true;
}

void DecimalFieldPanel::takeText()
{
    const wxString text = m_field->GetValue();
    const bool typed = std::exchange(m_keyTyped, false);
    // A key taken after a refused one: the field shows what its text is.
    m_refusalTimer.Stop();
    auto showOwnText = [this](std::uint64_t value) {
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
    if (const auto value = tessarin::parseRegisterDecimal(text, m_model.bits())) {
        showOwnText(*value);
        return;
    }
    // Typed 0x... or 0b... stays as typed while the user goes on (each key
    // a new value, as with decimal digits) and shows in decimal once the
    // field is left; pasted, it names a value the field shows in decimal
    // at once.
    bool prefixed = false;
    if (const auto named = tessarin::parsePrefixedValue(text, &prefixed, m_model.bits())) {
        if (typed) {
            showOwnText(*named);
            return;
        }
        m_model.setValue(*named);
        m_changed();
        m_field->SetInsertionPointEnd();
        return;
    }
    // "0x" just typed is a value on its way: the key filter lets in only
    // digits of the form, so it is left as it is (marked only if a paste
    // already made it no value) until the next key or the field is left.
    if (typed && prefixed)
        return;
    // The cells keep their value; the field shows that its text is not
    // that value, so the two never disagree unseen (a paste passes the
    // key filter).
    markNotAValue();
    m_field->SetFocus();
}

void DecimalFieldPanel::markNotAValue()
{
    tessarin::notavalue::mark(*m_field, "Not a register value: the field takes a whole number from 0 to " +
                                        tessarin::largestDecimal(m_model.bits()) +
                                        ", or hex after 0x or binary after 0b. The bits still hold " +
                                            tessarin::formatRegisterDecimal(m_model.value()) + ".");
}

bool DecimalFieldPanel::showsAValue() const
{
    const wxString text = m_field->GetValue();
    return text.empty() || tessarin::parseRegisterDecimal(text, m_model.bits()) || tessarin::parsePrefixedValue(text, nullptr, m_model.bits());
}

void DecimalFieldPanel::showRefusal(const wxString& why)
{
    tessarin::notavalue::mark(*m_field, why);
    m_refusalTimer.StartOnce(kRefusalShownMs);
}

void DecimalFieldPanel::endRefusal()
{
    // Back to what the text itself calls for: no mark for a value (or the
    // empty text the next key fills, or "0x" while it is being typed), the
    // lasting mark for one that is none.
    if (showsAValue() || (m_field->HasFocus() && tessarin::isPrefixedValueOnItsWay(m_field->GetValue(), m_model.bits())))
        tessarin::notavalue::clear(*m_field);
    else
        markNotAValue();
}

void DecimalFieldPanel::setAccessibleName(const wxString& name)
{
    tessarin::accessibility::setName(*m_field, name);
}
