// The register: 32 value boxes hold the value, the decimal field shows it,
// and each side rewrites the other (a press ends in recalcBitVal, whose
// SetValue runs decimal entry, which rewrites every box).

#include "Accessibility.h"
#include "BitCellTable.h"
#include "CaptionLabel.h"
#include "DecimalConversion.h"
#include "DecimalEditValidator.h"
#include "FieldListPanel.h"
#include "ProfileView.h"
#include "TessarinFrm.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
const wxString kSet = "1";
const wxString kClear = "0";

// The register value as the boxes hold it: the weights of the boxes that
// read exactly "1", hidden cells included.
std::uint32_t valueOfBoxes(const std::array<wxTextCtrl*, TessarinFrm::kBits>& boxes)
{
    std::uint32_t total = 0;
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        if (boxes[static_cast<std::size_t>(bit)]->GetValue() == kSet)
            total |= std::uint32_t{1} << bit;
    return total;
}

} // namespace

void TessarinFrm::setBitCell(int bit, bool set)
{
    wxTextCtrl* box = WxBit[bit];
    const wxFont& font = set ? boldFont : normalFont;
    const wxString& text = set ? kSet : kClear;
    // Every resync rewrites all 32 boxes; skipping what is already in place
    // keeps a press far below a millisecond without changing what is shown.
    if (box->GetFont() != font)
        box->SetFont(font);
    if (box->GetValue() != text)
        box->ChangeValue(text);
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
    setBitCell(bit, WxBit[bit]->GetValue() == kClear);
    recalcBitVal();
    // Not skipped: the press must not move the focus or a caret into the box.
}

void TessarinFrm::recalcBitVal()
{
    // SetValue, not ChangeValue: its text event is what spreads the value
    // back over all 32 cells, even when the text does not change.
    WxDecimalEdit->SetValue(tessarin::formatRegisterDecimal(valueOfBoxes(WxBit)));
}

// Callers refresh the accessible names once they are done with the
// captions: a profile load renaming each cell twice would be announced twice.
void TessarinFrm::resetBitLabels()
{
    for (int bit = 0; bit < kBits; ++bit)
        showCaption(*WxBitLabel[bit], tessarin::defaultCaption(bit));
}

void TessarinFrm::refreshCellAccessibleNames()
{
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
    for (int bit = 0; bit < kBits; ++bit)
        if (WxBit[bit]->IsShown())
            setBitCell(bit, true);
    recalcBitVal();
}

void TessarinFrm::WxAllOffButtonClick(wxCommandEvent& WXUNUSED(event))
{
    // Through the field, so hidden cells are cleared as well.
    WxDecimalEdit->SetValue(kClear);
}

void TessarinFrm::WxCalcButtonClick(wxCommandEvent& WXUNUSED(event))
{
    const wxString tmp = WxDecimalEdit->GetValue();
    if (tmp.empty()) {
        WxDecimalEdit->SetFocus();
        WxDecimalEdit->SetValue(kClear);
        // Selected, so that the next key replaces the "0": with the caret
        // before it, clearing the field and typing 42 gave 420. GTK reports
        // typing or pasting over a selection as one change, so this never
        // runs halfway through such a replacement.
        WxDecimalEdit->SelectAll();
        return;
    }
    const auto val = tessarin::parseRegisterDecimal(tmp);
    if (!val) {
        // The cells keep their value; the field shows that its text is not
        // that value, so the two never disagree unseen (a paste passes the
        // key filter).
        tessarin::decimalfield::markNotAValue(*WxDecimalEdit, valueOfBoxes(WxBit));
        WxDecimalEdit->SetFocus();
        return;
    }
    tessarin::decimalfield::clearNotAValue(*WxDecimalEdit);
    for (int bit = 0; bit < kBits; ++bit)
        setBitCell(bit, (*val >> bit) & 1u);
    m_register.setValue(*val);
    if (m_fieldList)
        m_fieldList->refresh();
}

void TessarinFrm::renderRegister()
{
    WxDecimalEdit->SetValue(tessarin::formatRegisterDecimal(m_register.value()));
}
