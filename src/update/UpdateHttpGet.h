#pragma once

#include <optional>
#include <string>

#include <wx/string.h>

#include "update/UpdateDatabase.h"
#include "update/UpdateFailure.h"

class UpdateCheckLink;

// An IPv4 address ("127.0.0.1") and port the resolver found for the server.
struct UpdateEndpoint {
    std::string address;
    unsigned short port = 80;
};

// What the fetch made of the server's answer. A window that went while it
// ran is not an answer: the worker then stops without a word.
struct Fetched {
    bool windowGone = false;
    std::optional<std::string> body; // nothing: the request failed
    tessarin::updates::Failure failure; // why, when there is no body
};

// The system's resolver; nothing when the name does not resolve.
std::optional<UpdateEndpoint> systemResolve(const wxString& host, unsigned short port);

// GET of the version database over HTTP/1.0 within a 10 s deadline and the
// size caps. The body only when it arrived whole with status 200.
Fetched fetchDatabase(const UpdateEndpoint& endpoint, const tessarin::updates::ServerAddress& server,
                      const UpdateCheckLink& link);
