#pragma once
// What the update worker takes from the world outside the program: host
// names turned into addresses, and time to pause in. The program uses the
// system's; a test stands in for both, so the worker takes its real steps
// against a server on this machine without sitting through real pauses.

#include <chrono>
#include <optional>

#include <wx/string.h>

#include "UpdateHttpGet.h"

class UpdateCheckLink;

// Called on worker threads, by more than one check at a time.
class UpdateCheckEnvironment
{
public:
    virtual ~UpdateCheckEnvironment() = default;

    // Nothing: the name did not resolve (this attempt).
    virtual std::optional<UpdateEndpoint> resolve(const wxString& host, unsigned short port) = 0;
    // Pauses for the duration unless the link is cut first; false once it is.
    virtual bool pause(UpdateCheckLink& link, std::chrono::milliseconds duration) = 0;
    // The check's completion event has gone to the window.
    virtual void completionPosted() {}
};

// The system's resolver and pauses as long as asked.
class SystemUpdateEnvironment final : public UpdateCheckEnvironment
{
public:
    std::optional<UpdateEndpoint> resolve(const wxString& host, unsigned short port) override;
    bool pause(UpdateCheckLink& link, std::chrono::milliseconds duration) override;
};
