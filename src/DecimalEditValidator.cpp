#include "DecimalEditValidator.h"

#include "text/DecimalConversion.h"
#include "text/DecimalFieldKeys.h"

#include <wx/event.h>
#include <wx/textentry.h>

wxBEGIN_EVENT_TABLE(DecimalEditValidator, wxIntegerValidator<std::uint32_t>)
    EVT_CHAR(DecimalEditValidator::onChar)
wxEND_EVENT_TABLE()

DecimalEditValidator::DecimalEditValidator(Refused refused)
    : wxIntegerValidator<std::uint32_t>(nullptr, wxNUM_VAL_DEFAULT)
    , m_refused(std::move(refused))
{
    SetRange(0, 4294967295u);
}

bool DecimalEditValidator::IsCharOk(const wxString& val, int pos, wxChar ch) const
{
    return tessarin::judgeDecimalFieldKey(val, pos, ch).accepted;
}

void DecimalEditValidator::onChar(wxKeyEvent& event)
{
    // Skipped, the key goes on to the toolkit's filter, which asks IsCharOk
    // the same question and lets the key in.
    event.Skip();
    const int key = event.GetUnicodeKey();
    wxTextEntry* const entry = GetTextEntry();
    // Keys without a character (arrows, function keys), control characters
    // and Delete edit rather than type; the filter never stops them.
    if (!entry || key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || event.ControlDown() ||
        event.AltDown())
        return;
    // The text as it will be once the key replaced the selection.
    wxString text = entry->GetValue();
    long from = 0;
    long to = 0;
    entry->GetSelection(&from, &to);
    long pos = entry->GetInsertionPoint();
    if (to > from) {
        text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        pos = from;
    }
    const tessarin::TypedKey verdict = tessarin::judgeDecimalFieldKey(text, static_cast<int>(pos), wxUniChar(key));
    if (verdict.accepted)
        return;
    event.Skip(false);
    if (m_refused)
        m_refused(verdict.refusal);
}

wxString DecimalEditValidator::NormalizeString(const wxString& s) const
{
    return tessarin::keptDecimalText(s, wxIntegerValidator<std::uint32_t>::NormalizeString(s));
}
