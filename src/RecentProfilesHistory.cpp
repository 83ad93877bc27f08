/*
 * Keeps a set of menus in step with the toolkit's recent-file list. Changes go to the base class
 * first, then refreshAll rewrites the labels in each registered menu from the updated list. An
 * entry's place in the list fixes its menu id, counted from GetBaseId.
 */
#include "RecentProfilesHistory.h"

#include "text/VisibleText.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/menu.h>

void RecentProfilesHistory::UseMenu(wxMenu* menu)
{
    if (!menu || std::find(m_menus.begin(), m_menus.end(), menu) != m_menus.end())
        return;
    m_menus.push_back(menu);
    refresh(*menu);
}

// The menus are held as plain pointers, so one must be removed here before it is destroyed, or the
// next refreshAll would use a dangling pointer.
void RecentProfilesHistory::RemoveMenu(wxMenu* menu)
{
    m_menus.erase(std::remove(m_menus.begin(), m_menus.end(), menu), m_menus.end());
}

void RecentProfilesHistory::AddFileToHistory(const wxString& file)
{
    wxFileHistory::AddFileToHistory(file);
    refreshAll();
}

void RecentProfilesHistory::RemoveFileFromHistory(size_t i)
{
    wxFileHistory::RemoveFileFromHistory(i);
    refreshAll();
}

#if wxUSE_CONFIG
void RecentProfilesHistory::Load(const wxConfigBase& config)
{
    wxFileHistory::Load(config);
    refreshAll();
}
#endif

void RecentProfilesHistory::AddFilesToMenu()
{
    refreshAll();
}

void RecentProfilesHistory::AddFilesToMenu(wxMenu* menu)
{
    if (menu)
        refresh(*menu);
}

// The toolkit's choice of how much of a path to show.
wxString RecentProfilesHistory::shownPath(size_t i) const
{
    const wxFileName file(GetHistoryFile(i));
    switch (GetMenuPathStyle()) {
    case wxFH_PATH_SHOW_NEVER:
        return file.HasName() ? file.GetFullName() : file.GetFullPath();
    case wxFH_PATH_SHOW_ALWAYS:
        return file.GetFullPath();
    case wxFH_PATH_SHOW_IF_DIFFERENT:
        break;
    }
    // With /a/x newest, /a/y shows as "y" and /b/z in full.
    const wxString newestFolder = wxFileName(GetHistoryFile(0)).GetPath();
    return file.HasName() && file.GetPath() == newestFolder ? file.GetFullName() : file.GetFullPath();
}

// Existing items are relabelled in place and missing ones appended, so the menu keeps the list's
// order without being rebuilt.
void RecentProfilesHistory::refresh(wxMenu& menu) const
{
    const wxWindowID base = GetBaseId();
    const size_t count = GetCount();
    for (size_t i = 0; i < count; ++i) {
        const wxWindowID id = base + static_cast<wxWindowID>(i);
        const wxString label = wxString::Format("&%zu ", i + 1) + tessarin::menuLabelText(shownPath(i));
        if (menu.FindItem(id))
            menu.SetLabel(id, label);
        else
            menu.Append(id, label);
    }
    // Drops items left from a longer list: with 3 entries and room for 9, ids base+3 to base+8 go.
    for (size_t i = count; i < static_cast<size_t>(GetMaxFiles()); ++i) {
        const wxWindowID id = base + static_cast<wxWindowID>(i);
        if (menu.FindItem(id))
            menu.Delete(id);
    }
}

void RecentProfilesHistory::refreshAll() const
{
    for (wxMenu* menu : m_menus)
        refresh(*menu);
}
