#pragma once

#include <vector>

// The TCP sockets of this process that reach out to a server: connected, or still connecting,
// and not listening. The client library's links to database servers are the only ones the
// program opens.
namespace ServerLinks {

std::vector<int> open();
// Ends the link on this side at once: a call that waits on it, a connect in progress too, fails
// as a broken connection. The descriptor stays its owner's to close.
void shutDown(int socket);

} // namespace ServerLinks
