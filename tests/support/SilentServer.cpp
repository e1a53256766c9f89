/*
 * Opens a loopback listener on a port the system picks, accepts clients when asked and keeps their
 * sockets open, never reading or writing, until the object goes.
 */
#include "SilentServer.h"

#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address asks for port zero, so the system chooses a free port; getsockname then
    // reads back which one it chose.
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(listener, 8) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        // On any failure m_listener stays -1, so isListening() is false and waitForClient()
        // returns false at once.
        return;
    }
    m_listener = listener;
    m_port = ntohs(address.sin_port);
    std::snprintf(m_address, sizeof m_address, "127.0.0.1/%d", m_port);
}

SilentServer::~SilentServer()
{
    for (const int client : m_clients)
        ::close(client);
    if (m_listener >= 0)
        ::close(m_listener);
}

bool SilentServer::waitForClient(int milliseconds)
{
    pollfd readable {m_listener, POLLIN, 0};
    if (m_listener < 0 || ::poll(&readable, 1, milliseconds) != 1)
        return false;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return false;
    m_clients.push_back(client);
    return true;
}
