/*
 * Works out, on plain strings, what an update check tells the user and which addresses it uses. A
 * fetched body goes through listedVersion and then decide, and boxFor turns the resulting Outcome
 * into a box. Separately, parseServer checks the server setting, and its result is what the
 * product page addresses are built from.
 */
#include "update/UpdateDatabase.h"

#include <wx/defs.h>
#include <wx/tokenzr.h>

namespace tessarin::updates {

namespace {

constexpr const char* kProductName = "Tessarin";

bool isHostChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

wxString origin(const ServerAddress& server)
{
    wxString url = "http://" + server.host;
    if (server.port != 80)
        url << ':' << static_cast<unsigned>(server.port);
    return url;
}

} // namespace

wxString listedVersion(const wxString& body)
{
    const wxString product = wxString(kProductName) + "=";
    // The default mode drops empty tokens, so blank lines are never candidates.
    wxStringTokenizer lines(body, "\n", wxTOKEN_DEFAULT);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        wxString rest;
        // The first match ends the search even if nothing follows the "=", which looks to the
        // caller the same as no product line.
        if (line.StartsWith(product, &rest))
            return rest;
    }
    return {};
}

bool isUsableVersion(const wxString& listed)
{
    if (listed.empty() || listed.length() > kMaxVersionLength)
        return false;
    // The letters, digits, dots and dashes of a host name, and "+" for build
    // metadata.
    for (const wxUniChar c : listed)
        if (!isHostChar(c) && c != '+')
            return false;
    return true;
}

Outcome decide(const wxString& listed)
{
    if (!isUsableVersion(listed))
        return Outcome::NoUsableVersion;
    if (listed == kRunningVersion)
        return Outcome::NoNewVersion;
    return Outcome::NewVersion;
}

wxString newVersionQuestion(const wxString& listed)
{
    return wxString(kProductName) + " " + listed + " is now available to download.\n" +
           "Would you like to go to the website to download it now?";
}

UpdateBox boxFor(Outcome outcome, const wxString& listed)
{
    switch (outcome) {
    case Outcome::RequestFailed:
        return {"Version Check Failed",
                "An error occurred accessing the version database.\nPlease try again.",
                wxOK | wxICON_ERROR, false};
    case Outcome::NoUsableVersion:
        return {"Error", "Unable to access the update database.\n Please try again.",
                wxOK | wxICON_ERROR, false};
    case Outcome::NoNewVersion:
        return {"No New Updates", "No new versions available.", wxOK, false};
    case Outcome::NewVersion:
        // Leaves the switch for the return below, the one box that uses LISTED and that a silent
        // check shows.
        break;
    }
    return {"Download New Version?", newVersionQuestion(listed), wxYES_NO | wxICON_EXCLAMATION,
            true};
}

std::optional<ServerAddress> parseServer(const wxString& text)
{
    ServerAddress server;
    wxString portText;
    // Without a colon the whole text is the host. A second colon, as in "host:80:1", lands in
    // portText and fails the digit test.
    server.host = text.BeforeFirst(':', &portText);
    if (server.host.empty() || server.host.StartsWith(".") || server.host.StartsWith("-"))
        return std::nullopt;
    for (const wxUniChar c : server.host)
        if (!isHostChar(c))
            return std::nullopt;

    // portText is empty for both "host" and "host:", so the colon itself is looked for: the first
    // keeps port 80, the second is refused.
    if (text.Find(':') != wxNOT_FOUND) {
        unsigned long port = 0;
        // ToULong alone would accept leading blanks and a sign. Five digits still allow 65536 to
        // 99999, which the range test below refuses.
        const bool digitsOnly = !portText.empty() && portText.length() <= 5 &&
                                portText.find_first_not_of("0123456789") == wxString::npos;
        if (!digitsOnly || !portText.ToULong(&port) || port == 0 || port > 65535)
            return std::nullopt;
        server.port = static_cast<unsigned short>(port);
    }
    return server;
}

wxString productPageForUpdate(const ServerAddress& server)
{
    return origin(server) + "/software/tessarin";
}

wxString productPageForWebsite(const ServerAddress& server)
{
    return productPageForUpdate(server) + "/";
}

} // namespace tessarin::updates
