#include "AppFolders.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace tessarin {

AppFolders settleAppFolders(const wxCmdLineParser& parser)
{
    const wxString appPath = wxStandardPaths::Get().GetExecutablePath();
    const wxString appFolder = wxPathOnly(appPath);

    AppFolders folders;
    folders.configPath = appFolder;
    parser.Found("c", &folders.configPath);

    folders.profilePath = appFolder + wxFileName::GetPathSeparator() + "profiles";
    parser.Found("p", &folders.profilePath);

    if (!wxFileName::DirExists(folders.profilePath)) {
        // A folder we cannot make is no reason to refuse to start, and no
        // reason for an error box either: the dialog then opens beside the
        // program. The folder, not the executable file, so that the dialog
        // opens somewhere sensible.
        wxLogNull quiet;
        if (!wxFileName::Mkdir(folders.profilePath, 0777, 0))
            folders.profilePath = appFolder;
    }
    return folders;
}

} // namespace tessarin
