#pragma once
// The recent-profiles list with menu labels that show each path as written.
// The toolkit builds its labels from the raw path, so a tab in a file name
// ("x<TAB>Ctrl+E") turned the rest into a keyboard accelerator for that
// entry. Here the list keeps the toolkit's entries, order, capacity,
// storage and numbering ("&1 name", the newest's folder shown only as its
// file name), and writes the labels itself.

#include <vector>

#include <wx/filehistory.h>

class RecentProfilesHistory : public wxFileHistory
{
public:
    using wxFileHistory::wxFileHistory;

    // The menus are held here, not by the toolkit, so no label of its
    // making ever reaches them. Each menu holds only the list's entries.
    void UseMenu(wxMenu* menu) override;
    void RemoveMenu(wxMenu* menu) override;

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
#if wxUSE_CONFIG
    void Load(const wxConfigBase& config) override;
#endif
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    wxString shownPath(size_t i) const;
    void refresh(wxMenu& menu) const;
    void refreshAll() const;

    std::vector<wxMenu*> m_menus;
};
