#pragma once
// What the update check makes of the maker's version database and of the
// server setting. Kept free of windows and sockets so every rule can be
// checked on plain strings.

#include <cstddef>
#include <optional>

#include <wx/string.h>

#include "Tessarin_private.h"

namespace tessarin::updates {

// The version this build is; anything else the database lists is offered.
constexpr const char* kRunningVersion = PRODUCT_VERSION;
constexpr const char* kDatabasePath = "/versionDB.txt";
// The database is a handful of lines; a body past this is not ours.
constexpr std::size_t kMaxDatabaseBytes = 64 * 1024;
// Release names like "1.2.0-rc.1+build.7" fit with room to spare; the version
// ends up in a box, which a longer text would stretch off the screen.
constexpr std::size_t kMaxVersionLength = 32;

enum class Outcome {
    RequestFailed,   // no connection, a status but 200, a slow, oversized or cut-off answer
    NoUsableVersion, // no product line, or one that names no version we could show
    NoNewVersion,    // it lists exactly the running version
    NewVersion,      // it lists another version: versions are not ordered
};

// The rest of the first line starting with "Tessarin=", kept verbatim (a CR
// of a CR LF file stays); empty when there is no such line.
wxString listedVersion(const wxString& body);

// A version is 1 to kMaxVersionLength ASCII letters, digits, dots, dashes
// and pluses. Anything else (a CR, a NUL, a blank, markup) would reach the
// question text and bend the box around it.
bool isUsableVersion(const wxString& listed);

Outcome decide(const wxString& listed);

wxString newVersionQuestion(const wxString& listed);

// One row of the box table of the check.
struct UpdateBox {
    wxString caption;
    wxString text;
    long style = 0;
    bool shownWhenSilent = false;
};

UpdateBox boxFor(Outcome outcome, const wxString& listed);

struct ServerAddress {
    wxString host;
    unsigned short port = 80;
};

// "host" or "host:port". The host ends up in a URL handed to the desktop's
// launcher, so only name characters pass; anything else is refused.
std::optional<ServerAddress> parseServer(const wxString& text);

// The page the Yes answer opens, and the one the Website command opens: the
// same page, told apart only by the trailing slash.
wxString productPageForUpdate(const ServerAddress& server);
wxString productPageForWebsite(const ServerAddress& server);

} // namespace tessarin::updates
