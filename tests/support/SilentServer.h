#pragma once

#include <vector>

// A listener on a free port of the loopback address that takes every connection and never says
// a word: a database server that hangs after the network accepted the client. The connections
// stay open until the instance goes.
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool isListening() const { return m_listener >= 0; }
    int port() const { return m_port; }
    // "127.0.0.1/port", the server part of a database path.
    const char *address() const { return m_address; }
    // Waits up to the time for a client to connect and takes it; false when none came.
    bool waitForClient(int milliseconds);

private:
    int m_listener = -1;
    int m_port = 0;
    char m_address[32] = {};
    std::vector<int> m_clients;
};
