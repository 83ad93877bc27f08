// Comparing the register with a pinned reference value: the View menu's
// commands. The model holds the reference; every view marks what differs.

#include "CompareDialog.h"
#include "FieldListPanel.h"
#include "TessarinFrm.h"

#include <wx/menu.h>

void TessarinFrm::CreateViewMenu()
{
    m_viewMenu = new wxMenu();
    // Before Help, which stays the last menu as desktops place it.
    WxMenuBar1->Insert(WxMenuBar1->GetMenuCount() - 1, m_viewMenu, _("&View"));
    Bind(wxEVT_MENU, &TessarinFrm::MnuCompareWith1763Click, this, ID_MNU_COMPAREWITH_1763);
    Bind(wxEVT_MENU, &TessarinFrm::MnuClearComparison1764Click, this, ID_MNU_CLEARCOMPARISON_1764);
    // The items (a GTK widget each) are wanted at the first click, not
    // before the window shows; the title is there from the start, so the
    // menu bar does not shift under the user.
    Bind(wxEVT_IDLE, &TessarinFrm::fillViewMenu, this);
}

void TessarinFrm::fillViewMenu(wxIdleEvent& event)
{
    event.Skip();
    Unbind(wxEVT_IDLE, &TessarinFrm::fillViewMenu, this);
    m_viewMenu->Append(ID_MNU_COMPAREWITH_1763, wxString::FromUTF8("&Compare with\u2026"));
    m_viewMenu->Append(ID_MNU_CLEARCOMPARISON_1764, _("C&lear Comparison"));
    m_viewMenu->Enable(ID_MNU_CLEARCOMPARISON_1764, m_register.reference().has_value());
}

void TessarinFrm::MnuCompareWith1763Click(wxCommandEvent& WXUNUSED(event))
{
    CompareDialog dialog(this, m_register.value(), m_register.description().resetValue, m_register.width());
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (const auto reference = dialog.value())
        pinReference(*reference);
}

void TessarinFrm::MnuClearComparison1764Click(wxCommandEvent& WXUNUSED(event))
{
    clearReference();
}

void TessarinFrm::pinReference(std::uint64_t reference)
{
    m_register.pinReference(reference);
    showComparisonState();
}

void TessarinFrm::clearReference()
{
    m_register.clearReference();
    showComparisonState();
}

void TessarinFrm::showComparisonState()
{
    // Before the first idle the item is not there yet; it is made in this state.
    if (WxMenuBar1->FindItem(ID_MNU_CLEARCOMPARISON_1764))
        WxMenuBar1->Enable(ID_MNU_CLEARCOMPARISON_1764, m_register.reference().has_value());
    m_fieldList->showReferenceColumn();
    renderRegister();
}
