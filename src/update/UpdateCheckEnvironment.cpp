/*
 * Backs the worker's environment with the system's resolver and with pauses slept on the link
 * itself.
 */
#include "UpdateCheckEnvironment.h"

#include "UpdateCheckLink.h"

std::optional<UpdateEndpoint> SystemUpdateEnvironment::resolve(const wxString& host, unsigned short port)
{
    return systemResolve(host, port);
}

bool SystemUpdateEnvironment::pause(UpdateCheckLink& link, std::chrono::milliseconds duration)
{
    return link.sleepFor(duration);
}
