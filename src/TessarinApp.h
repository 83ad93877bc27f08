#pragma once

#include <optional>

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/string.h>

// Exit statuses of a start that stops at the command line: a help or
// version request is no failure; bad usage is 2, as with other Unix tools.
constexpr int kExitHelp = 0;
constexpr int kExitUsage = 2;

extern const wxCmdLineEntryDesc g_cmdLineDesc[];

// Parses argv with the program's table and "-" as the only switch
// character, printing the toolkit's usage, the version or an error text.
// Nothing when the program should go on; otherwise the status to exit with.
std::optional<int> parseTessarinCommandLine(wxCmdLineParser& parser);

// The same, for a process that has not started the toolkit yet.
std::optional<int> commandLineExitStatus(int argc, char** argv);

class TessarinFrmApp : public wxApp
{
public:
    bool OnInit() override;
    int OnRun() override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    wxCmdLineParser parser;
    wxString defaultProfilePath;
    wxString defaultConfigPath;
    // Set when the command line ends the start before any window exists.
    std::optional<int> m_exitWithoutWindow;
};

wxDECLARE_APP(TessarinFrmApp);
