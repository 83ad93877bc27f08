// The register: the model holds it, every view renders it, and input goes
// to the model first. One renderRegister() shows a change everywhere, so no
// view depends on another's text events to hear of it.

#include "Accessibility.h"
#include "BitCellLook.h"
#include "BitCellTable.h"
#include "CaptionLabel.h"
#include "text/DecimalConversion.h"
#include "DecimalEditValidator.h"
#include "FieldListPanel.h"
#include "HexField.h"
#include "text/HexText.h"
#include "TessarinFrm.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
const wxString kSet = "1";
const wxString kClear = "0";

// Rewrites a field only when its text differs: a press renders every view,
// and most of them show what they showed before.
void showText(wxTextCtrl& field, const wxString& text)
{
    if (field.GetValue() != text)
        field.ChangeValue(text);
}

} // namespace

void TessarinFrm::setBitCell(int bit, bool set)
{
    wxTextCtrl* box = WxBit[bit];
    const wxString& text = set ? kSet : kClear;
    // Every resync rewrites all 32 boxes; skipping what is already in place
    // keeps a press far below a millisecond without changing what is shown.
    if (m_cellShownBold[static_cast<std::size_t>(bit)] != set)
        setCellFont(bit, set);
    tessarin::look::paintBit(*box, set, m_cellColours);
    if (box->GetValue() != text)
        box->ChangeValue(text);
}

void TessarinFrm::setCellFont(int bit, bool bold)
{
    if (!boldFont.IsOk()) {
        // Every box starts in the same default font; the first set bit is
        // the first time a second one is needed.
        normalFont = WxBit[bit]->GetFont();
        boldFont = normalFont.Bold();
    }
    WxBit[bit]->SetFont(bold ? boldFont : normalFont);
    m_cellShownBold[static_cast<std::size_t>(bit)] = bold;
}

void TessarinFrm::renderRegister(const wxWindow* editing)
{
    const std::uint32_t value = m_register.value();
    for (int bit = 0; bit < kBits; ++bit)
        setBitCell(bit, m_register.isSet(bit));
    // The field being typed in keeps its text ("0042" stays until the next
    // recalculation); the others show the value as the model has it.
    if (editing != WxDecimalEdit) {
        showText(*WxDecimalEdit, tessarin::formatRegisterDecimal(value));
        tessarin::decimalfield::clearNotAValue(*WxDecimalEdit);
    }
    if (editing != WxHexEdit) {
        showText(*WxHexEdit, tessarin::formatGroupedHex(value, m_register.width()));
        tessarin::hexfield::clearNotAValue(*WxHexEdit);
    }
    showText(*WxBinaryText, tessarin::formatGroupedBinary(value, m_register.width()));
    refreshCellToolTips();
    if (m_fieldList)
        m_fieldList->refresh();
}

// Captions and shown cells as the model has them, after a load or unload.
void TessarinFrm::renderRegisterLayout()
{
    m_cellTipsStale = true;
    resetBitLabels();
    for (int bit = 0; bit < kBits; ++bit) {
        const bool shown = !m_register.isHidden(bit);
        if (WxBit[bit]->IsShown() != shown) {
            WxBitSizer[bit]->ShowItems(shown);
            WxBitSizer[bit]->Layout();
        }
    }
    refreshCellAccessibleNames();
    WxGridSizer2->Layout();
    if (m_fieldList)
        m_fieldList->rebuild();
}

void TessarinFrm::OnClickBit(wxMouseEvent& event)
{
    const int bit = bitForCellId(event.GetId());
    if (bit < 0)
        return;
    // Presses faster than the double-click time arrive as double clicks,
    // and GTK may report one press twice; each press flips the bit once.
    if (!m_presses.isNewPress(event.GetTimestamp(), event.GetId()))
        return;
    m_register.press(bit);
    recalcBitVal();
    // Not skipped: the press must not move the focus or a caret into the box.
}

void TessarinFrm::recalcBitVal()
{
    renderRegister();
}

// Callers refresh the accessible names once they are done with the
// captions: a profile load renaming each cell twice would be announced twice.
void TessarinFrm::resetBitLabels()
{
    for (int bit = 0; bit < kBits; ++bit)
        showCaption(*WxBitLabel[bit], m_register.caption(bit));
}

void TessarinFrm::refreshCellAccessibleNames()
{
    if (!m_accessibleNamesSet)
        return;
    // Box and caption speak alike, so a screen reader names the bit on
    // whichever of the two the user lands.
    for (int bit = 0; bit < kBits; ++bit) {
        const wxString name =
            tessarin::accessibility::bitCellName(WxBitLabel[bit]->GetLabelText(), bit);
        tessarin::accessibility::setName(*WxBit[bit], name);
        tessarin::accessibility::setName(*WxBitLabel[bit], name);
    }
}

void TessarinFrm::WxAllOnButtonClick(wxCommandEvent& WXUNUSED(event))
{
    m_register.allOn();
    recalcBitVal();
}

void TessarinFrm::WxAllOffButtonClick(wxCommandEvent& WXUNUSED(event))
{
    // Hidden bits are cleared as well.
    m_register.allOff();
    recalcBitVal();
}

void TessarinFrm::WxCalcButtonClick(wxCommandEvent& WXUNUSED(event))
{
    const wxString tmp = WxDecimalEdit->GetValue();
    if (tmp.empty()) {
        WxDecimalEdit->SetFocus();
        WxDecimalEdit->ChangeValue(kClear);
        // Selected, so that the next key replaces the "0": with the caret
        // before it, clearing the field and typing 42 gave 420. GTK reports
        // typing or pasting over a selection as one change, so this never
        // runs halfway through such a replacement.
        WxDecimalEdit->SelectAll();
        m_register.setValue(0);
        tessarin::decimalfield::clearNotAValue(*WxDecimalEdit);
        renderRegister(WxDecimalEdit);
        return;
    }
    if (const auto val = tessarin::parseRegisterDecimal(tmp)) {
        m_register.setValue(*val);
        tessarin::decimalfield::clearNotAValue(*WxDecimalEdit);
        renderRegister(WxDecimalEdit);
        return;
    }
    // The key filter keeps x and b out, so only a paste brings 0x... or
    // 0b... here: it names a value, which the field then shows in decimal.
    if (const auto named = tessarin::parsePrefixedValue(tmp)) {
        m_register.setValue(*named);
        renderRegister();
        WxDecimalEdit->SetInsertionPointEnd();
        return;
    }
    // The cells keep their value; the field shows that its text is not
    // that value, so the two never disagree unseen (a paste passes the
    // key filter).
    tessarin::decimalfield::markNotAValue(*WxDecimalEdit, m_register.value());
    WxDecimalEdit->SetFocus();
}

void TessarinFrm::OnHexEdit(wxCommandEvent& WXUNUSED(event))
{
    const auto val = tessarin::parseHexText(WxHexEdit->GetValue());
    if (!val) {
        // Empty text too: the field would otherwise show no value while
        // the cells hold one.
        tessarin::hexfield::markNotAValue(*WxHexEdit, m_register.value(), m_register.width());
        return;
    }
    m_register.setValue(*val);
    tessarin::hexfield::clearNotAValue(*WxHexEdit);
    renderRegister(WxHexEdit);
}

void TessarinFrm::OnHexFocusLost(wxFocusEvent& event)
{
    // Typed "2a" becomes "0000_002A" once the user moves on; text that is
    // no value stays, marked, until it is mended or the cells change.
    if (tessarin::parseHexText(WxHexEdit->GetValue()))
        showText(*WxHexEdit, tessarin::formatGroupedHex(m_register.value(), m_register.width()));
    event.Skip();
}
