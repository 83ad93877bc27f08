#pragma once
// Why a check from the menu found no version, said in the box the check
// shows, below its own text: the server it asked and what went wrong, so
// that "Please try again" is not all a user has to go on.

#include <wx/string.h>

#include "update/UpdateDatabase.h"

namespace tessarin::updates {

enum class FailureKind {
    NotFound,     // the server's name did not resolve
    Refused,      // nobody listens on its port
    Unreachable,  // no route, or the connection failed otherwise
    NoAnswer,     // no answer, or none whole, within the deadline
    Closed,       // it closed the connection before its answer ended
    NotHttp,      // what came back is not an HTTP answer
    Status,       // a status other than 200 (the status line is the detail)
    TooLarge,     // headers or body past the caps
    NotAVersion,  // the database lists no usable version (the listed text is the detail)
};

struct Failure {
    FailureKind kind = FailureKind::NoAnswer;
    wxString detail; // the status line, or the listed version, as received
};

// "host" or "host:port", as the setting names it.
wxString serverName(const ServerAddress& server);

// One or two sentences naming the server. Text from the server is shown
// only in part, and only as printable characters.
wxString failureReason(const Failure& failure, const ServerAddress& server);

// The box of the table with the reason below its text, after an empty line.
UpdateBox boxWithReason(UpdateBox box, const wxString& reason);

} // namespace tessarin::updates
