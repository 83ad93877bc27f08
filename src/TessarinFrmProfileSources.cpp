// Where profiles come from besides the Load dialog's own folder: a file
// named on the command line, and the profiles installed with the program.

#include "TessarinFrm.h"

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/log.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// Hidden entries (a file manager's notes) do not count. A folder that cannot
// be read is not empty: the dialog then shows the user why.
bool folderHasNoEntries(const wxString& folder)
{
    wxLogNull quiet;
    wxDir dir;
    if (folder.empty() || !wxDir::Exists(folder) || !dir.Open(folder))
        return false;
    wxString name;
    return !dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
}

} // namespace

void TessarinFrm::openProfile(const wxString& path)
{
    loadProfile(path, false);
}

void TessarinFrm::setProfileLibrary(const wxString& folder)
{
    m_profileLibrary = folder;
}

void TessarinFrm::offerProfileLibrary(wxFileDialog& dialog) const
{
    if (m_profileLibrary.empty())
        return;
    // A first start of an installed copy has an empty folder of the user's
    // own: the library is what there is to open, so the dialog starts there.
    if (folderHasNoEntries(profilePath))
        dialog.SetDirectory(m_profileLibrary);
#ifdef __WXGTK__
    // Otherwise the dialog opens in the user's own folder, where saved
    // profiles live; the installed ones sit in the sidebar, one click away,
    // wherever the program was installed. The toolkit has no word for this,
    // so the native chooser is asked directly.
    GtkWidget* const native = dialog.GetHandle();
    if (native == nullptr || !GTK_IS_FILE_CHOOSER(native))
        return;
    const wxScopedCharBuffer folder = m_profileLibrary.utf8_str();
    // Fails only for a folder already there, which leaves nothing to do.
    gtk_file_chooser_add_shortcut_folder(GTK_FILE_CHOOSER(native), folder.data(), nullptr);
#else
    wxUnusedVar(dialog);
#endif
}
