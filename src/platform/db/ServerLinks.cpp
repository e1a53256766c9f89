#include "platform/db/ServerLinks.h"

#include <cstdlib>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

int socketOption(int socket, int option)
{
    int value = -1;
    socklen_t length = sizeof value;
    return ::getsockopt(socket, SOL_SOCKET, option, &value, &length) == 0 ? value : -1;
}

// A socket's own address tells its family before it is connected, as a connect in progress is.
bool isOutgoingTcp(int socket)
{
    struct stat status = {};
    if (::fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    if (socketOption(socket, SO_TYPE) != SOCK_STREAM || socketOption(socket, SO_ACCEPTCONN) != 0)
        return false;
    sockaddr_storage own = {};
    socklen_t length = sizeof own;
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&own), &length) != 0)
        return false;
    return own.ss_family == AF_INET || own.ss_family == AF_INET6;
}

} // namespace

std::vector<int> ServerLinks::open()
{
    std::vector<int> links;
    DIR *descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return links;
    while (const dirent *entry = ::readdir(descriptors)) {
        char *end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && number != ::dirfd(descriptors)
            && isOutgoingTcp(int(number)))
            links.push_back(int(number));
    }
    ::closedir(descriptors);
    return links;
}

void ServerLinks::shutDown(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
}
