#pragma once

// The client library asks the system to probe a silent link to a database server, but the
// system's defaults send the first probe after two hours: a link that died (a cable pulled, a
// server powered off) kept a statement waiting that long. The links of this process to a server
// are probed after idleSeconds of silence, every intervalSeconds, and given up after probes
// unanswered (and data unacknowledged) for giveUpSeconds, so that whatever waits on them fails as
// a lost connection within that bound. A server that is busy, or stopped while its machine still
// answers, is not affected: the machine acknowledges the probes.
class ServerLinkKeepAlive
{
public:
    static constexpr int idleSeconds = 30;
    static constexpr int intervalSeconds = 10;
    static constexpr int probes = 3;
    static constexpr int giveUpSeconds = idleSeconds + intervalSeconds * probes;

    // Applies the bounds to every connected TCP socket of the process (the client library's
    // links to servers; the program opens no other).
    static void applyToOpenLinks();
    // The same for one socket; false when it is no connected TCP socket.
    static bool apply(int socket);
};
