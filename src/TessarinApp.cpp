#include "TessarinApp.h"

#include "AppFolders.h"
#include "AppIcon.h"
#include "TessarinFrm.h"

#include <wx/msgout.h>
#include <wx/socket.h>

// clang-format off
const wxCmdLineEntryDesc g_cmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "Displays help on the command line parameters",
     wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "p", "profilepath", "The default location to save and load profiles",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_NEEDS_SEPARATOR},
    {wxCMD_LINE_OPTION, "c", "configpath", "The location of the config file",
     wxCMD_LINE_VAL_STRING, wxCMD_LINE_NEEDS_SEPARATOR},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};
// clang-format on

std::optional<int> parseTessarinCommandLine(wxCmdLineParser& parser)
{
    parser.SetDesc(g_cmdLineDesc);
    parser.SetSwitchChars("-");
    switch (parser.Parse(true)) {
    case 0:
        return std::nullopt;
    case -1:
        return kExitHelp;
    default:
        return kExitUsage;
    }
}

std::optional<int> commandLineExitStatus(int argc, char** argv)
{
    // Without an application object the toolkit has no message output yet.
    wxMessageOutputStderr toStderr;
    wxMessageOutput* const previous = wxMessageOutput::Set(&toStderr);
    wxCmdLineParser early(argc, argv);
    const auto status = parseTessarinCommandLine(early);
    wxMessageOutput::Set(previous);
    return status;
}

bool TessarinFrmApp::OnInit()
{
    parser.SetCmdLine(argc, argv);
    m_exitWithoutWindow = parseTessarinCommandLine(parser);
    // Returning false would make the toolkit exit with 255 for help and
    // errors alike; OnRun hands out the right status instead.
    if (m_exitWithoutWindow)
        return true;

    wxSocketBase::Initialize();

    const tessarin::AppFolders folders = tessarin::settleAppFolders(parser);
    defaultConfigPath = folders.configPath;
    defaultProfilePath = folders.profilePath;

    auto* frame = new TessarinFrm(defaultProfilePath, defaultConfigPath, nullptr, 1, "Tessarin",
                                  wxDefaultPosition, wxDefaultSize, TessarinFrm_STYLE);
    SetTopWindow(frame);
    frame->SetIcons(tessarin::appIconBundle());
    frame->Show(true);
    return true;
}

int TessarinFrmApp::OnRun()
{
    if (m_exitWithoutWindow)
        return *m_exitWithoutWindow;
    return wxApp::OnRun();
}

int TessarinFrmApp::OnExit()
{
    return 0;
}

wxIMPLEMENT_APP_NO_MAIN(TessarinFrmApp);
