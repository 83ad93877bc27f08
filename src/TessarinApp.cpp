#include "TessarinApp.h"

#include "AppFolders.h"
#include "AppIcon.h"
#include "TessarinFrm.h"
#include "Tessarin_private.h"

#include <cstdio>
#include <cstring>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgout.h>
#include <wx/uilocale.h>

// clang-format off
const wxCmdLineEntryDesc g_cmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "Displays help on the command line parameters",
     wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "p", "profilepath", "The folder the Load Profile dialog opens in",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_NEEDS_SEPARATOR},
    {wxCMD_LINE_OPTION, "c", "configpath", "The location of the config file",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_NEEDS_SEPARATOR},
    {wxCMD_LINE_SWITCH, nullptr, "version", "Displays the version of Tessarin",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "profile.tspr", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};
// clang-format on

namespace {

// The toolkit writes the usage it was asked for and a usage error through
// one output; they are told apart afterwards by the exit status.
class CollectedOutput : public wxMessageOutput
{
public:
    void Output(const wxString& text) override { m_text += text; }
    const wxString& text() const { return m_text; }

private:
    wxString m_text;
};

// The toolkit's own form for a usage error: the usage, then the reason.
std::optional<int> usageError(wxCmdLineParser& parser, const wxString& reason)
{
    parser.Usage();
    wxMessageOutput::Get()->Printf("%s\n", reason);
    return kExitUsage;
}

// What the toolkit's parser lets through but no folder can be: an empty
// name (which would put the settings at the root of the file system), and
// a settings folder that is a file.
std::optional<int> checkFolderOptions(wxCmdLineParser& parser)
{
    for (const char* option : {"p", "c"}) {
        wxString folder;
        if (parser.Found(option, &folder) && folder.empty())
            return usageError(parser, wxString::Format("Option '%s' needs a folder name.", option));
    }
    wxString configFolder;
    if (parser.Found("c", &configFolder) && wxFileName::Exists(configFolder) &&
        !wxFileName::DirExists(configFolder))
        return usageError(parser,
                          wxString::Format("Option 'c': '%s' is not a folder.", configFolder));
    return std::nullopt;
}

// A profile named on the command line must be one the window can open now:
// anything else is told at the console, where it was typed, not in a box.
std::optional<int> checkProfileArgument(const wxCmdLineParser& parser)
{
    if (parser.GetParamCount() == 0)
        return std::nullopt;
    const wxString file = parser.GetParam(0);
    wxString problem;
    if (file.empty())
        problem = "the profile name is empty";
    else if (wxFileName::DirExists(file))
        problem = wxString::Format("'%s' is a folder, not a profile", file);
    else if (!wxFileName::Exists(file))
        problem = wxString::Format("'%s': no such file", file);
    else if (!wxFileName::FileExists(file))
        problem = wxString::Format("'%s' is not a regular file", file);
    else if (!wxFile::Access(file, wxFile::read))
        problem = wxString::Format("'%s' cannot be read", file);
    if (problem.empty())
        return std::nullopt;
    wxMessageOutput::Get()->Printf("%s: %s\n", PRODUCT_NAME, problem);
    return kExitUsage;
}

// Linux names are bytes; the toolkit turns arguments into text and drops one
// it cannot read, which would surface as a misleading "requires a value".
std::optional<int> checkArgumentsAreText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::size_t length = std::strlen(argv[i]);
        if (length > 0 && wxString::FromUTF8(argv[i], length).empty()) {
            std::fprintf(stderr,
                         "Argument %d is not valid UTF-8; Tessarin takes folder and file names "
                         "in UTF-8 only. Rename it or choose another one.\n",
                         i);
            return kExitUsage;
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

std::optional<int> parseAndCheck(wxCmdLineParser& parser)
{
    switch (parser.Parse(true)) {
    case 0:
        if (parser.Found("version")) {
            wxMessageOutput::Get()->Printf("%s %s\n", PRODUCT_NAME, PRODUCT_VERSION);
            return kExitHelp;
        }
        if (const auto status = checkFolderOptions(parser))
            return status;
        return checkProfileArgument(parser);
    case -1:
        return kExitHelp;
    default:
        return kExitUsage;
    }
}

} // namespace

std::optional<int> parseTessarinCommandLine(wxCmdLineParser& parser)
{
    parser.SetDesc(g_cmdLineDesc);
    parser.SetSwitchChars("-");
    CollectedOutput collected;
    wxMessageOutput* const previous = wxMessageOutput::Set(&collected);
    const std::optional<int> status = parseAndCheck(parser);
    wxMessageOutput::Set(previous);
    // What the user asked for goes to standard output, where a pipe or a
    // pager finds it; a usage error stays on standard error.
    if (!collected.text().empty()) {
        std::FILE* const stream = status == kExitHelp ? stdout : stderr;
        std::fputs(collected.text().utf8_str().data(), stream);
        std::fflush(stream);
    }
    return status;
}

std::optional<int> commandLineExitStatus(int argc, char** argv)
{
    if (const auto status = checkArgumentsAreText(argc, argv))
        return status;
    wxCmdLineParser early(argc, argv);
    return parseTessarinCommandLine(early);
}

bool TessarinFrmApp::OnInit()
{
    parser.SetCmdLine(argc, argv);
    m_exitWithoutWindow = parseTessarinCommandLine(parser);
    // Returning false would make the toolkit exit with 255 for help and
    // errors alike; OnRun hands out the right status instead.
    if (m_exitWithoutWindow)
        return true;

    const tessarin::AppFolders folders = tessarin::settleAppFolders(parser);
    defaultConfigPath = folders.configPath;
    defaultProfilePath = folders.profilePath;

    auto* frame = new TessarinFrm(defaultProfilePath, defaultConfigPath, nullptr, 1, "Tessarin",
                                  wxDefaultPosition, wxDefaultSize, TessarinFrm_STYLE);
    SetTopWindow(frame);
    frame->SetIcons(tessarin::appIconBundle());
    frame->setProfileLibrary(folders.libraryPath);
    frame->Show(true);
    if (parser.GetParamCount() == 1) {
        // The recent list and the settings keep the path; the folder it was
        // typed in is not the one the next start runs in.
        wxFileName profile(parser.GetParam(0));
        profile.MakeAbsolute();
        const wxString path = profile.GetFullPath();
        // Once the window is up, so a box about the file has a window to sit on.
        frame->CallAfter([frame, path] { frame->openProfile(path); });
    }
    return true;
}

// The program ships no translations and never leaves the "C" locale, which
// reads left to right. The toolkit would find that out by building its table
// of some 900 languages while the first window is made; a tenth of the time
// to the window shown went there.
wxLayoutDirection TessarinFrmApp::GetLayoutDirection() const
{
    if (wxUILocale::GetCurrent().GetName() == "C")
        return wxLayout_LeftToRight;
    return wxApp::GetLayoutDirection();
}

int TessarinFrmApp::OnRun()
{
    if (m_exitWithoutWindow)
        return *m_exitWithoutWindow;
    return wxApp::OnRun();
}

wxIMPLEMENT_APP_NO_MAIN(TessarinFrmApp);
