/*
 * Words the reason a check failed and adds it to the box the user sees. failureReason picks the
 * sentence by kind and names the server through serverName, while text received from the server
 * passes through shownDetail first. boxWithReason then puts the finished sentence under the box's
 * own text.
 */
#include "update/UpdateFailure.h"

#include "text/VisibleText.h"

namespace tessarin::updates {

namespace {

// A status line or a version from the server, as short printable text: a
// hostile server must not fill the box or forge lines in it.
wxString shownDetail(const wxString& text)
{
    constexpr std::size_t kShownChars = 40;
    // Characters are replaced one for one, so at most 40 remain, 43 with the dots; cutting first
    // spares a huge text a full scan.
    wxString shown = visibleText(text.Left(kShownChars));
    if (text.length() > kShownChars)
        shown += "...";
    return shown;
}

} // namespace

wxString serverName(const ServerAddress& server)
{
    wxString name = server.host;
    if (server.port != 80)
        name << ':' << static_cast<unsigned>(server.port);
    return name;
}

wxString failureReason(const Failure& failure, const ServerAddress& server)
{
    const wxString name = serverName(server);
    switch (failure.kind) {
    case FailureKind::NotFound:
        return "The server " + name + " was not found (its name does not resolve).";
    case FailureKind::Refused:
        return "The server " + name + " refused the connection.";
    case FailureKind::Unreachable:
        return "The server " + name + " could not be reached.";
    case FailureKind::NoAnswer:
        return "The server " + name + " gave no answer within 10 seconds.";
    case FailureKind::Closed:
        return "The server " + name + " closed the connection before its answer ended.";
    case FailureKind::NotHttp:
        return "The server " + name + " did not answer in HTTP.";
    case FailureKind::Status:
        // A detail such as "404 Not Found" gets a sentence that also names the path asked for;
        // other statuses are just quoted.
        if (failure.detail.StartsWith("404"))
            return "The server " + name + " has no version database (" + kDatabasePath + " not found: " +
                   shownDetail(failure.detail) + ").";
        return "The server " + name + " answered \"" + shownDetail(failure.detail) +
               "\" instead of sending the version database.";
    case FailureKind::TooLarge:
        return "The server " + name + " sent more than a version database holds.";
    case FailureKind::NotAVersion:
        break;
    }
    // Empty means no product line or nothing after its "="; an unusable text such as "1.2 beta" is
    // quoted instead.
    if (failure.detail.empty())
        return "The server " + name + " lists no version of Tessarin.";
    return "The server " + name + " lists \"" + shownDetail(failure.detail) +
           "\" for Tessarin, which is not a version.";
}

UpdateBox boxWithReason(UpdateBox box, const wxString& reason)
{
    if (!reason.empty())
        box.text += "\n\n" + reason;
    return box;
}

} // namespace tessarin::updates
