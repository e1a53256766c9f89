#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// A Firebird server of the test program's own: Debian's server binary run as a child process
// with its own root folder (firebird.conf, a security database holding one account, lock and
// temporary folders), listening on a free port of the loopback address. Nothing of the machine's
// own server is used or touched. start() returns once the server accepts connections; stop() and
// the destructor end it and wait for it. The process also ends when the test program dies.
// Started by root, the server runs as the system's "firebird" user, as the machine's own server
// would: a database file is then the server's only once grantAccess() gave it to that user.
class PrivateFirebirdServer
{
public:
    // The account that clients log in with; the name must be a plain SQL identifier.
    PrivateFirebirdServer(const QString &rootFolder, const QString &user, const QString &password);
    ~PrivateFirebirdServer();
    PrivateFirebirdServer(const PrivateFirebirdServer &) = delete;
    PrivateFirebirdServer &operator=(const PrivateFirebirdServer &) = delete;

    // One more account that clients may log in with (a plain SQL identifier), made when the
    // server starts; it owns nothing and has only the rights that a database grants it.
    void addAccount(const QString &user, const QString &password);

    // False, with errorString() saying why, when the server could not be started.
    bool start();
    void stop();
    // Ends the server at once, as a crash or a power cut ends it: its clients' connections are
    // lost in the middle of what they do.
    void kill();
    // Starts the server again on the port it listened on before a kill() or stop(), as a server
    // that comes back after a crash: its clients reach it at the same address. False, with
    // errorString() saying why, when it does not come back there.
    bool startAgain();
    // Stops the server's process where it is (SIGSTOP), as a server that hangs: its clients'
    // connections stay open and get no answer. thaw() lets it go on; stop() and kill() end a
    // frozen server too.
    void freeze();
    void thaw();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    // Gives the file or folder (with what it holds) to the server's user and lets that user
    // reach it through the folders above it, as an administrator gives a database to the server.
    bool grantAccess(const QString &path) const;

    // A port of the loopback address on which nothing listens right now.
    static int freePort();

    // "127.0.0.1/port": the server part of a database path ("127.0.0.1/port:/path/X.FDB").
    QString address() const;
    // Makes folder a workstation whose VESKA.INI reaches the year's database of the data folder
    // through this server: the server and this machine see the data folder at the same path.
    bool writeWorkstation(const QString &folder, const QString &dataFolder,
                          const QString &year) const;
    int port() const { return m_port; }

private:
    bool prepareRoot();
    bool createSecurityDatabase();
    QStringList accountNames() const;
    bool writeConfiguration(int port) const;
    bool launch();
    enum class Listening { Yes, PortTaken, ProcessEnded, TimedOut };
    Listening waitUntilListening(int port) const;
    bool fail(const QString &error);

    struct Account
    {
        unsigned uid = 0;
        unsigned gid = 0;
        bool switchUser = false;
    };

    QString m_root;
    QString m_user;
    QString m_password;
    QList<std::pair<QString, QString>> m_otherAccounts;
    QString m_error;
    int m_port = 0;
    int m_lastPort = 0;
    Account m_account;
    std::unique_ptr<QProcess> m_process;
};
