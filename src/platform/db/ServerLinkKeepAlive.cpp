#include "platform/db/ServerLinkKeepAlive.h"

#include "platform/db/ServerLinks.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

bool isConnectedTcp(int socket)
{
    struct stat status = {};
    if (::fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
    sockaddr_storage peer = {};
    length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return false;
    return peer.ss_family == AF_INET || peer.ss_family == AF_INET6;
}

bool setOption(int socket, int level, int option, int value)
{
    return ::setsockopt(socket, level, option, &value, sizeof value) == 0;
}

} // namespace

bool ServerLinkKeepAlive::apply(int socket)
{
    if (!isConnectedTcp(socket))
        return false;
    return setOption(socket, SOL_SOCKET, SO_KEEPALIVE, 1)
           && setOption(socket, IPPROTO_TCP, TCP_KEEPIDLE, idleSeconds)
           && setOption(socket, IPPROTO_TCP, TCP_KEEPINTVL, intervalSeconds)
           && setOption(socket, IPPROTO_TCP, TCP_KEEPCNT, probes)
           && setOption(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, giveUpSeconds * 1000);
}

void ServerLinkKeepAlive::applyToOpenLinks()
{
    for (const int link : ServerLinks::open())
        apply(link);
}
