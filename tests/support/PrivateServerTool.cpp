// Runs the tests' private Firebird server until interrupted, for measuring a run through a
// server by hand (bench/pad_run --server):
//
//   zobria_private_server <root folder> [database or folder to give to the server]...
//
// Prints the server's address ("127.0.0.1/port") and stops the server on SIGINT or SIGTERM.

#include "PrivateFirebirdServer.h"

#include "shell/DatabaseCredentials.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: zobria_private_server <root folder> [path to give]...\n", stderr);
        return 2;
    }
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    PrivateFirebirdServer server(arguments.first(), DatabaseCredentials::user(),
                                 DatabaseCredentials::password());
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.errorString()));
        return 1;
    }
    for (const QString &path : arguments.mid(1)) {
        if (!server.grantAccess(path))
            std::fprintf(stderr, "cannot give %s to the server\n", qPrintable(path));
    }
    std::printf("%s\n", qPrintable(server.address()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&endSignals, &received);
    return 0;
}
