#include "DecimalEditValidator.h"

#include "text/DecimalConversion.h"
#include "text/DecimalFieldKeys.h"

#include <wx/event.h>
#include <wx/textentry.h>

wxBEGIN_EVENT_TABLE(DecimalEditValidator, wxIntegerValidator<std::uint32_t>)
    EVT_CHAR(DecimalEditValidator::onChar)
wxEND_EVENT_TABLE()

DecimalEditValidator::DecimalEditValidator(Refused refused, Bits bits)
    : wxIntegerValidator<std::uint32_t>(nullptr, wxNUM_VAL_DEFAULT)
    , m_refused(std::move(refused))
    , m_bits(std::move(bits))
{
    // The keys are judged by the register's width (IsCharOk), so a 64-bit
    // register's values get in; the range is the 32-bit one the field has
    // always had, and only its tidying (below) looks at it.
    SetRange(0, 4294967295u);
}

bool DecimalEditValidator::IsCharOk(const wxString& val, int pos, wxChar ch) const
{
    return tessarin::judgeDecimalFieldKey(val, pos, ch, bits()).accepted;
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
    const tessarin::TypedKey verdict = tessarin::judgeDecimalFieldKey(text, static_cast<int>(pos), wxUniChar(key), bits());
    if (verdict.accepted)
        return;
    event.Skip(false);
    if (m_refused)
        m_refused(verdict.refusal);
}

wxString DecimalEditValidator::NormalizeString(const wxString& s) const
{
    wxString tidied = wxIntegerValidator<std::uint32_t>::NormalizeString(s);
    // The toolkit tidies only what 32 bits hold; a wider value loses its
    // leading zeros the same way.
    if (tidied.empty() && bits() > 32 && !s.empty() && s.find_first_not_of("0123456789") == wxString::npos)
        if (const auto value = tessarin::parseRegisterDecimal(s, bits()))
            tidied = tessarin::formatRegisterDecimal(*value);
    return tessarin::keptDecimalText(s, tidied, bits());
}
