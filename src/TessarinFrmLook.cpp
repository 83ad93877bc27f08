// What the window tells at a glance and takes from the keyboard beyond the
// mouse: cell colours from the theme, each cell's tooltip from the
// register, Space on a focused cell, and the loaded profile in the title.

#include "BitCellLook.h"
#include "BitCellTable.h"
#include "register/BitCellToolTip.h"
#include "TessarinFrm.h"
#include "text/WindowTitle.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

void TessarinFrm::applyLook()
{
    m_cellColours = tessarin::look::cellColours();
    SetBackgroundColour(tessarin::look::frameBackground());
    for (int bit = 0; bit < kBits; ++bit)
        tessarin::look::paintBit(*WxBit[bit], m_register.isSet(bit), m_cellColours);
    Refresh();
}

void TessarinFrm::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // The theme changed under a running window: take its new colours.
    applyLook();
    event.Skip();
}

void TessarinFrm::refreshCellToolTips()
{
    // Between loads only a field's value moves a tooltip; a press would
    // otherwise write 32 texts to find the few that changed.
    std::uint32_t changing = 0;
    for (const tessarin::FieldDescription& field : m_register.description().fields)
        changing |= field.mask();
    if (m_cellTipsStale)
        changing = ~std::uint32_t{0};
    m_cellTipsStale = false;
    for (int bit = 0; bit < kBits; ++bit) {
        if (((changing >> bit) & 1u) == 0)
            continue;
        wxString tip = tessarin::bitCellToolTip(m_register, bit);
        wxString& shown = m_cellTips[static_cast<std::size_t>(bit)];
        // Most renders change no tooltip (only a field's value is in them);
        // setting all 64 at every press would cost more than the press.
        if (tip == shown)
            continue;
        shown = std::move(tip);
        WxBit[bit]->SetToolTip(shown);
        WxBitLabel[bit]->SetToolTip(shown);
    }
}

void TessarinFrm::OnBitKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE && !event.HasAnyModifiers()) {
        // The same press the mouse makes, so both paths stay one. A time of
        // 0 is never taken for a repeat of the last press.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetId(event.GetId());
        press.SetEventObject(event.GetEventObject());
        press.SetTimestamp(0);
        OnClickBit(press);
        return;
    }
    // The boxes are read-only: their text-editing menu offers nothing.
    if (key == WXK_MENU || (key == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT))
        return;
    event.Skip();
}

void TessarinFrm::showProfileInTitle(const wxString& path)
{
    SetTitle(tessarin::windowTitle(path));
}
