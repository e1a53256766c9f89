/*
 * Runs a Firebird server belonging to the test, in Super mode on a free loopback port, from a root
 * folder that links the machine's plugins and messages and holds its own configuration, security
 * database and locks. start() prepares the root, creates the security database with the embedded
 * engine of isql, hands the root to the server's user when the tests run as root, and then tries
 * ports until the launched process is seen listening on one through /proc. stop(), kill(),
 * freeze() and thaw() act on that process, and startAgain() launches it again on the last port.
 * Each failing step stores its message through fail() and returns false.
 */
#include "PrivateFirebirdServer.h"

#include "platform/ini/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <set>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The machine's Firebird root: plugins, messages and character sets come from there.
const QString systemRoot = QStringLiteral(ZOBRIA_FIREBIRD_ROOT);
// A chosen port that another process takes first costs one attempt; a port that cannot be chosen
// costs one as well.
constexpr int portAttempts = 5;
// The bound for each launch to show a listening socket, polled every 50 ms.
constexpr int startSeconds = 30;

// Makes a quoted SQL string literal by doubling inner quotes: it's becomes 'it''s'.
QString sqlText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// True only when the file opens, the write does not fail and the flush succeeds; empty contents
// leave an empty file.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) >= 0
           && file.flush();
}

// The system user of the machine's own server.
const char *const serverUserName = "firebird";

bool giveTo(const QString &path, unsigned uid, unsigned gid)
{
    // lchown changes a symbolic link itself and not its target, so the links into the machine's
    // root leave the machine's files with their owners.
    return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

// Adds search permission for others to each folder above path that lacks it.
bool makeReachable(const QString &path)
{
    // The walk starts at the parent of path and stops before "/": for /home/u/t/root it checks
    // /home/u/t, /home/u and /home, and the server's user can then reach the root.
    for (QString folder = QFileInfo(path).absolutePath(); folder != u"/";
         folder = QFileInfo(folder).absolutePath()) {
        const QByteArray name = QFile::encodeName(folder);
        struct stat status
        { };
        if (::stat(name.constData(), &status) != 0)
            return false;
        if (!(status.st_mode & S_IXOTH) && ::chmod(name.constData(), status.st_mode | S_IXOTH) != 0)
            return false;
    }
    return true;
}

} // namespace

int PrivateFirebirdServer::freePort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back. The socket
    // is then closed, so another process may take the port before the server binds it;
    // waitUntilListening reports that as PortTaken. Any failure returns 0.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), length) == 0
        && ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

namespace {

// The inodes of the sockets listening on 127.0.0.1:port, from the kernel's socket table.
std::set<QString> listeningSockets(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    std::set<QString> inodes;
    if (!table.open(QIODevice::ReadOnly))
        return inodes;
    // The kernel's table writes the local address as hexadecimal in the same form built here, and
    // the port as four uppercase hex digits: port 3050 becomes 0100007F:0BEA. The value "0A" in
    // the fourth field is the state that the table gives a listening socket.
    const QString local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QChar(u'0')).toUpper();
    const QString listen = QStringLiteral("0A");
    for (const QByteArray &line : table.readAll().split('\n')) {
        // simplified() drops the leading blanks and joins runs of blanks, so the fields split
        // cleanly: field 1 is the local address, 3 the state and 9 the inode.
        const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
        if (fields.size() > 9 && fields.at(1) == local && fields.at(3) == listen)
            inodes.insert(fields.at(9));
    }
    return inodes;
}

bool ownsSocket(qint64 pid, const std::set<QString> &inodes)
{
    const QString folder = QStringLiteral("/proc/%1/fd/").arg(pid);
    for (const QString &descriptor : QDir(folder).entryList(QDir::Files | QDir::System)) {
        // The zeroed buffer, with one byte kept back from readlink, makes the target always end in
        // a terminating zero.
        char target[64] = {};
        const QByteArray path = QFile::encodeName(folder + descriptor);
        if (::readlink(path.constData(), target, sizeof target - 1) <= 0)
            continue;
        const QString link = QString::fromLatin1(target);
        // A socket descriptor links to "socket:[inode]": mid(8) drops "socket:[" and chopped(1)
        // drops "]", leaving the inode to compare with the table's.
        if (link.startsWith(u"socket:[") && inodes.count(link.mid(8).chopped(1)) > 0)
            return true;
    }
    return false;
}

QProcessEnvironment serverEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The three variables make the engine take its configuration, lock files and temporary files
    // from the private root instead of the machine's.
    environment.insert(QStringLiteral("FIREBIRD"), root);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/tmp"));
    return environment;
}

} // namespace

PrivateFirebirdServer::PrivateFirebirdServer(const QString &rootFolder, const QString &user,
                                             const QString &password)
    : m_root(QDir(rootFolder).absolutePath())
    , m_user(user)
    , m_password(password)
{
    // The server runs as the machine's firebird user only when the tests run as root and that user
    // exists; otherwise m_account keeps its default and the server runs as the tests' own user.
    const passwd *account = ::geteuid() == 0 ? ::getpwnam(serverUserName) : nullptr;
    if (account)
        m_account = {account->pw_uid, account->pw_gid, true};
}

PrivateFirebirdServer::~PrivateFirebirdServer()
{
    stop();
}

void PrivateFirebirdServer::addAccount(const QString &user, const QString &password)
{
    // The extra accounts go into the security database, so they must be added before start().
    m_otherAccounts.append({user, password});
}

bool PrivateFirebirdServer::start()
{
    // prepareRoot, createSecurityDatabase and grantAccess run before any launch. grantAccess comes
    // last, so the files that the first two create are handed over as well.
    if (!prepareRoot() || !createSecurityDatabase())
        return false;
    if (!grantAccess(m_root))
        return fail(QStringLiteral("cannot give %1 to the server's user").arg(m_root));
    for (int attempt = 0; attempt < portAttempts; ++attempt) {
        const int port = freePort();
        // A failed choice still uses up one of the attempts.
        if (port == 0)
            continue;
        if (!writeConfiguration(port))
            return fail(QStringLiteral("cannot write %1/firebird.conf").arg(m_root));
        if (!launch())
            return false;
        const Listening listening = waitUntilListening(port);
        // m_lastPort survives stop() and kill(), and startAgain() relaunches on it.
        if (listening == Listening::Yes) {
            m_port = port;
            m_lastPort = port;
            return true;
        }
        stop();
        // Only PortTaken tries again with a new port. A server that ended or never listened will
        // not do better on another port.
        if (listening == Listening::ProcessEnded || listening == Listening::TimedOut)
            return fail(QStringLiteral("the server did not start; see %1/server.log").arg(m_root));
    }
    return fail(QStringLiteral("no free port for the server"));
}

void PrivateFirebirdServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // A process stopped by freeze() does not act on SIGTERM until it is continued, so it is
        // thawed first; otherwise the full 20 s would pass before the kill.
        thaw();
        m_process->terminate();
        if (!m_process->waitForFinished(20000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // m_port becomes 0 so that isRunning() is false, while m_lastPort is kept for startAgain().
    m_process.reset();
    m_port = 0;
}

void PrivateFirebirdServer::kill()
{
    if (!m_process)
        return;
    // SIGKILL ends even a frozen process at once, with no chance for the server to clean up.
    m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
    m_port = 0;
}

void PrivateFirebirdServer::freeze()
{
    // SIGSTOP makes the server stop answering while QProcess still sees it as running, so
    // isRunning() stays true.
    if (m_process && m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void PrivateFirebirdServer::thaw()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

bool PrivateFirebirdServer::startAgain()
{
    // A running server is left as it is; the call does not restart it.
    if (isRunning())
        return true;
    if (m_lastPort == 0)
        return fail(QStringLiteral("the server was never started"));
    // firebird.conf still names m_lastPort from the last start() and is not rewritten. If another
    // process took that port meanwhile, the wait reports PortTaken and this fails.
    if (!launch())
        return false;
    if (waitUntilListening(m_lastPort) == Listening::Yes) {
        m_port = m_lastPort;
        return true;
    }
    stop();
    return fail(QStringLiteral("the server did not come back on port %1; see %2/server.log")
                        .arg(m_lastPort)
                        .arg(m_root));
}

bool PrivateFirebirdServer::isRunning() const
{
    // m_port is set only once the server is seen listening, so a process still starting counts as
    // not running.
    return m_process && m_process->state() == QProcess::Running && m_port != 0;
}

QString PrivateFirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

bool PrivateFirebirdServer::writeWorkstation(const QString &folder, const QString &dataFolder,
                                             const QString &year) const
{
    if (!QDir().mkpath(folder))
        return false;
    IniFile ini(QDir(folder).filePath(QStringLiteral("VESKA.INI")));
    const std::pair<const char *, QString> keys[] = {{"Ano", year},
                                                     {"Servidor", address()},
                                                     {"SO_Servidor", "LINUX"},
                                                     {"Caminho_Base_Dados", dataFolder},
                                                     {"Diretorio_Servidor", dataFolder}};
    // The first key that cannot be written ends the loop with false, leaving the earlier keys in
    // the file.
    for (const auto &[key, value] : keys) {
        if (!ini.WriteString("VESKA", QString::fromLatin1(key), value))
            return false;
    }
    return true;
}

bool PrivateFirebirdServer::grantAccess(const QString &path) const
{
    // Without a change of user, the server's files already belong to whoever runs it.
    if (!m_account.switchUser)
        return true;
    if (!makeReachable(path) || !giveTo(path, m_account.uid, m_account.gid))
        return false;
    // Hidden and system entries are included, so lock files and other files under the root all go
    // to the server's user.
    QDirIterator entries(path,
                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        if (!giveTo(entries.next(), m_account.uid, m_account.gid))
            return false;
    }
    return true;
}

// The root holds what differs from the machine's (configuration, security database, locks);
// plugins and messages are the machine's. The character set module is copied: the engine
// refuses one that it reaches through a link to another folder.
bool PrivateFirebirdServer::prepareRoot()
{
    QDir root(m_root);
    // The lock and tmp folders are the ones that serverEnvironment names for the engine.
    for (const char *folder : {"lock", "tmp", "intl"}) {
        if (!root.mkpath(QString::fromLatin1(folder)))
            return fail(
                    QStringLiteral("cannot create %1/%2").arg(m_root, QString::fromLatin1(folder)));
    }
    for (const char *name : {"plugins", "plugins.conf", "firebird.msg", "intl/fbintl.conf"}) {
        const QString link = m_root + u'/' + QString::fromLatin1(name);
        // An entry that already exists is kept, so a root that was prepared before can be prepared
        // again.
        if (!QFile::exists(link)
            && !QFile::link(systemRoot + u'/' + QString::fromLatin1(name), link))
            return fail(QStringLiteral("cannot link %1").arg(link));
    }
    const QString module = QStringLiteral("/intl/libfbintl.so");
    if (!QFile::exists(m_root + module) && !QFile::copy(systemRoot + module, m_root + module))
        return fail(QStringLiteral("cannot copy %1").arg(systemRoot + module));
    // fail() returns false, so the result is false with m_error set when the write fails.
    return writeFile(m_root + QStringLiteral("/databases.conf"), QByteArray())
           || fail(QStringLiteral("cannot write databases.conf"));
}

// Made by the embedded engine of isql under the private root, whose configuration names the
// new file as the security database; the password travels on isql's input, not its arguments.
bool PrivateFirebirdServer::createSecurityDatabase()
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    // The user names go into the SQL unquoted, which is why each one must pass the identifier
    // check below before isql runs.
    QString accounts = QStringLiteral("CREATE USER %1 PASSWORD %2 USING PLUGIN Srp;\n")
                               .arg(m_user, sqlText(m_password));
    for (const auto &[user, password] : m_otherAccounts)
        accounts += QStringLiteral("CREATE USER %1 PASSWORD %2 USING PLUGIN Srp;\n")
                            .arg(user, sqlText(password));
    for (const QString &user : accountNames()) {
        if (!identifier.match(user).hasMatch())
            return fail(QStringLiteral("the account name %1 is not a plain identifier").arg(user));
    }
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        return fail(QStringLiteral("isql-fb is not installed (scripts/setup.sh installs it)"));
    const QString database = m_root + QStringLiteral("/security3.fdb");
    // CREATE DATABASE fails on an existing file, so any security database from an earlier run is
    // removed first.
    QFile::remove(database);
    // Port 0 is enough here: only the embedded engine of isql reads this configuration, and it
    // needs only the name of the security database.
    if (!writeConfiguration(0))
        return false;
    QProcess process;
    process.setProcessEnvironment(serverEnvironment(m_root));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -b makes isql stop at the first error with a nonzero exit code, so a failed CREATE USER
    // shows up in the check below.
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                         QStringLiteral("SYSDBA")});
    process.write(QStringLiteral("CREATE DATABASE %1;\n%2COMMIT;\n")
                          .arg(sqlText(database), accounts)
                          .toUtf8());
    process.closeWriteChannel();
    // Success needs a normal exit with code 0 and the new file. Otherwise the merged output of
    // isql goes into the error message.
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0 && QFile::exists(database);
    return done
           || fail(QStringLiteral("creating the security database failed: %1")
                           .arg(QString::fromLocal8Bit(process.readAll())));
}

QStringList PrivateFirebirdServer::accountNames() const
{
    // The main user comes first, followed by the extra accounts in the order they were added.
    QStringList names {m_user};
    for (const auto &account : m_otherAccounts)
        names.append(account.first);
    return names;
}

bool PrivateFirebirdServer::writeConfiguration(int port) const
{
    // The server binds only the loopback address. Both occurrences of %2 take the root, and the
    // same security database that isql created is the one the server uses.
    const QString configuration = QStringLiteral("RemoteServicePort = %1\n"
                                                 "RemoteBindAddress = 127.0.0.1\n"
                                                 "SecurityDatabase = %2/security3.fdb\n"
                                                 "TempDirectories = %2/tmp\n"
                                                 "ServerMode = Super\n"
                                                 "UdfAccess = None\n")
                                          .arg(port)
                                          .arg(m_root);
    return writeFile(m_root + QStringLiteral("/firebird.conf"), configuration.toUtf8());
}

bool PrivateFirebirdServer::launch()
{
    const QString server = QStandardPaths::findExecutable(
            QStringLiteral("firebird"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (server.isEmpty())
        return fail(QStringLiteral("the Firebird server is not installed (scripts/setup.sh "
                                   "installs firebird3.0-server)"));
    // Any previous QProcess is replaced. Output is appended to server.log, so every launch and
    // restart adds to the same log.
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(serverEnvironment(m_root));
    m_process->setWorkingDirectory(m_root);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_root + QStringLiteral("/server.log"), QIODevice::Append);
    // The server ends with the test program, however that ends; a change of user would clear
    // that setting, so it comes after.
    const Account account = m_account;
    m_process->setChildProcessModifier([account] {
        // The test program may block the end signals for a thread of its own; the server
        // must receive them.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Groups, then group, then user: once setuid has dropped root, setgid would no longer be
        // allowed. Exit code 127 marks a failed switch.
        if (account.switchUser
            && (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0
                || ::setuid(account.uid) != 0))
            ::_exit(127);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    m_process->start(server, {});
    // fail() returns false, so a process that does not start within 10 s gives false with the
    // message set.
    return m_process->waitForStarted(10000) || fail(QStringLiteral("cannot run %1").arg(server));
}

// The server is up when a socket of its own listens on the port; a socket of another process
// there means the port was taken between choosing and binding it.
PrivateFirebirdServer::Listening PrivateFirebirdServer::waitUntilListening(int port) const
{
    // A process that ends is reported at once, without waiting for the deadline.
    const QDeadlineTimer deadline(startSeconds * 1000);
    while (!deadline.hasExpired()) {
        if (m_process->state() != QProcess::Running)
            return Listening::ProcessEnded;
        const std::set<QString> sockets = listeningSockets(port);
        // The first listening socket seen on the port decides the result: this process's socket
        // means Yes, any other process's socket means PortTaken.
        if (!sockets.empty())
            return ownsSocket(m_process->processId(), sockets) ? Listening::Yes
                                                               : Listening::PortTaken;
        QThread::msleep(50);
    }
    return Listening::TimedOut;
}

bool PrivateFirebirdServer::fail(const QString &error)
{
    // Only the latest message is kept, and the false result lets callers write return fail(...) or
    // ok || fail(...).
    m_error = error;
    return false;
}
