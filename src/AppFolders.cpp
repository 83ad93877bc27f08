#include "AppFolders.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace tessarin {

namespace {

// $VAR when it names an absolute folder (as the XDG rules ask), else
// $HOME followed by the fallback.
wxString xdgFolder(const char* variable, const char* homeFallback)
{
    wxString folder;
    if (wxGetEnv(variable, &folder) && wxFileName(folder).IsAbsolute())
        return folder;
    return wxGetHomeDir() + homeFallback;
}

// Whether FOLDER is there now. A folder we cannot make is no reason for an
// error box: callers decide what to do without it.
bool makeFolderQuietly(const wxString& folder, int flags)
{
    wxLogNull quiet;
    return wxFileName::DirExists(folder) || wxFileName::Mkdir(folder, 0777, flags);
}

} // namespace

wxString installedProfileLibrary(const wxString& programFolder)
{
    wxFileName library = wxFileName::DirName(programFolder + wxFileName::GetPathSeparator() +
                                             TESSARIN_LIBRARY_FROM_BINDIR);
    library.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (!library.DirExists())
        return wxString();
    // A file chooser's sidebar names a folder by its file name, and the
    // installed folder is plainly "profiles"; the install puts a link of the
    // name a user should see beside it.
    wxFileName named = library;
    named.RemoveLastDir();
    named.AppendDir(kProfileLibraryName);
    if (named.DirExists())
        return named.GetPath();
    return library.GetPath();
}

AppFolders settleAppFolders(const wxCmdLineParser& parser)
{
    const wxString appPath = wxStandardPaths::Get().GetExecutablePath();
    const wxString appFolder = wxPathOnly(appPath);

    AppFolders folders;
    // Beside the program is the portable layout: a copy on a stick carries
    // its settings along. An installed program's folder is not ours to
    // write, and settings kept there would be lost at every close, so
    // there the user's own folders take over. The folder installed into
    // counts as not ours even for root, who could write it: settings left
    // in /usr/bin would outlive the package.
    const bool installed = wxFileName::DirName(appFolder).SameAs(wxFileName::DirName(TESSARIN_INSTALL_BINDIR));
    const bool portable = !installed && wxFileName::IsDirWritable(appFolder);
    if (portable) {
        folders.configPath = appFolder;
        folders.profilePath = appFolder + wxFileName::GetPathSeparator() + "profiles";
    } else {
        folders.configPath = xdgFolder("XDG_CONFIG_HOME", "/.config") + "/tessarin";
        folders.profilePath = xdgFolder("XDG_DATA_HOME", "/.local/share") + "/tessarin/profiles";
    }
    const bool configGiven = parser.Found("c", &folders.configPath);
    const bool profilesGiven = parser.Found("p", &folders.profilePath);

    // A folder given with -c is made like one given with -p: last component
    // only, so a mistyped parent is not quietly built.
    if (configGiven)
        makeFolderQuietly(folders.configPath, 0);
    else if (!portable)
        makeFolderQuietly(folders.configPath, wxPATH_MKDIR_FULL);

    // A profile folder we cannot make is no reason to refuse to start: the
    // dialog then opens beside the program. The folder, not the executable
    // file, so that it opens somewhere sensible. A folder given with -p is
    // made as asked, last component only; our own default may need its
    // parents.
    const int flags = (profilesGiven || portable) ? 0 : wxPATH_MKDIR_FULL;
    if (!makeFolderQuietly(folders.profilePath, flags))
        folders.profilePath = appFolder;
    folders.libraryPath = installedProfileLibrary(appFolder);
    return folders;
}

} // namespace tessarin
