#include "OutputFolderLock.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/BlockingFileCall.h"
#include "platform/text/InOutError.h"
#include "platform/text/SystemErrorText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The record of this process, as a lock file holds it: process, program and workstation, one a
// line.
QByteArray ownRecord()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QCoreApplication::applicationName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Writes the whole record and makes it durable; the system error, 0 when that works.
int writeRecord(int fd)
{
    const QByteArray record = ownRecord();
    const ssize_t written = ::write(fd, record.constData(), std::size_t(record.size()));
    if (written != record.size())
        return written < 0 ? errno : ENOSPC;
    int error = 0;
    BlockingFileCall::run([fd, &error] { error = ::fsync(fd) == 0 ? 0 : errno; });
    return error;
}

// True while path names the file open as fd.
bool isNamed(int fd, const QByteArray &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
           && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

// How long ago the lock file was written: its two largest units ("2 horas e 5 minutos").
QString ageText(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    if (minutes < 1)
        return QStringLiteral("menos de um minuto");
    const auto unit = [](qint64 count, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
    };
    const qint64 days = minutes / (24 * 60);
    const qint64 hours = minutes / 60 % 24;
    QStringList parts;
    if (days > 0)
        parts << unit(days, "dia", "dias");
    if (hours > 0)
        parts << unit(hours, "hora", "horas");
    if (days == 0 && minutes % 60 > 0)
        parts << unit(minutes % 60, "minuto", "minutos");
    return parts.join(QStringLiteral(" e "));
}

} // namespace

OutputFolderLock::OutputFolderLock(const QString &outputFolder, const QString &lockFileName,
                                   const QStringList &runFiles)
    : m_path(WindowsPath::toLocal(outputFolder + lockFileName))
{
    int error = tryLock();
    if (error == EEXIST && takeOverStale())
        error = tryLock();
    if (error != 0)
        throw InOutError(refusal(outputFolder, lockFileName, error));
    removeLeftovers(runFiles);
}

// A lock file already gone (its folder removed during the run) leaves nothing to free, and one
// put there since by another run is that run's.
OutputFolderLock::~OutputFolderLock()
{
    const QByteArray path = QFile::encodeName(m_path);
    if (isNamed(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);
}

// The lock file is made whole and held under a name of its own, then linked under its name:
// no other run ever sees it empty or unheld.
int OutputFolderLock::tryLock()
{
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray draft = path + '.' + QByteArray::number(QCoreApplication::applicationPid());
    const int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? writeRecord(fd) : errno;
    if (error == 0 && ::link(draft.constData(), path.constData()) != 0)
        error = errno;
    ::unlink(draft.constData());
    if (error != 0) {
        ::close(fd);
        return error;
    }
    m_fd = fd;
    return 0;
}

// A live run holds its lock file under an exclusive lock. Across workstations that lock is not
// seen, so only this workstation's files and those that record nobody are taken over. The file
// is removed only while it is still the one locked here.
bool OutputFolderLock::takeOverStale() const
{
    const std::optional<Owner> recorded = owner();
    if (recorded && recorded->host != QSysInfo::machineHostName())
        return false;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && isNamed(fd, path)
                         && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// Nothing when the file records no process.
std::optional<OutputFolderLock::Owner> OutputFolderLock::owner() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    Owner recorded;
    recorded.pid = lines.value(0).toLongLong();
    if (lines.size() < 3 || recorded.pid <= 0)
        return std::nullopt;
    recorded.program = QString::fromUtf8(lines.at(1));
    recorded.host = QString::fromUtf8(lines.at(2));
    return recorded;
}

QString OutputFolderLock::otherWorkstation(const QString &outputFolder,
                                           const QString &lockFileName) const
{
    const std::optional<Owner> recorded = owner();
    if (!recorded || recorded->host.isEmpty() || recorded->host == QSysInfo::machineHostName())
        return {};
    const QDateTime written = QFileInfo(m_path).lastModified();
    const QString lockFile = outputFolder + lockFileName;
    return QStringLiteral("A pasta %1 está sendo usada por outra geração de arquivos: o programa "
                          "%2 da estação %3 a começou há %4 (arquivo de trava %5). Aguarde o "
                          "término dela ou escolha outra pasta. Se essa geração não está mais em "
                          "andamento (a estação foi desligada ou o programa fechado no meio dela), "
                          "apague o arquivo %5 para liberar a pasta.")
            .arg(outputFolder, recorded->program, recorded->host,
                 ageText(qMax<qint64>(0, written.secsTo(QDateTime::currentDateTime()))), lockFile);
}

void OutputFolderLock::removeLeftovers(const QStringList &runFiles) const
{
    QDir folder = QFileInfo(m_path).absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool leftover
                = std::any_of(runFiles.begin(), runFiles.end(), [&name](const QString &runFile) {
                      return AnsiTextWriter::isTemporaryNameOf(name, runFile);
                  });
        if (leftover)
            folder.remove(name);
    }
}

QString OutputFolderLock::refusal(const QString &outputFolder, const QString &lockFileName,
                                  int error) const
{
    if (error == EEXIST || error == EWOULDBLOCK) {
        const QString elsewhere = otherWorkstation(outputFolder, lockFileName);
        if (!elsewhere.isEmpty())
            return elsewhere;
        return QStringLiteral("A pasta %1 está sendo usada por outra geração de arquivos. Aguarde "
                              "o término dela ou escolha outra pasta.")
                .arg(outputFolder);
    }
    return QStringLiteral("Não foi possível gravar na pasta %1: %2. Verifique a pasta ou escolha "
                          "outra.")
            .arg(outputFolder, SystemErrorText::describe(error));
}
