/*
 * Paints a tint over the panel's background from an erase handler, which showTint binds once and
 * then steers through m_tint.
 */
#include "HolderPanel.h"

#include <wx/dc.h>

HolderPanel::HolderPanel(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size)
{
    m_container.DisableSelfFocus();
}

void HolderPanel::showTint(const wxColour& tint)
{
    if (!m_painting) {
        // Bound with the first tint: most panels never show one.
        Bind(wxEVT_ERASE_BACKGROUND, &HolderPanel::onErase, this);
        m_painting = true;
    }
    m_tint = tint;
    // Set directly, so GetBackgroundColour answers without a SetBackgroundColour call.
    m_backgroundColour = tint.IsOk() ? tint : GetParent()->GetBackgroundColour();
    m_hasBgCol = true;
    Refresh();
}

void HolderPanel::onErase(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    // The handler stays bound after a tint is withdrawn; skipping restores the default erase.
    if (!m_tint.IsOk() || dc == nullptr) {
        event.Skip();
        return;
    }
    dc->SetBackground(wxBrush(m_tint));
    dc->Clear();
}
