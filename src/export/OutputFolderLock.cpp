#include "OutputFolderLock.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/InOutError.h"
#include "platform/text/SystemErrorText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The system error of creating and writing a small file beside the lock file, as the lock does;
// 0 when that works.
int writeProbeError(const QString &lockPath)
{
    const QByteArray probe = QFile::encodeName(lockPath + QStringLiteral(".prova"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const QByteArray content(256, '0');
    int error = 0;
    if (::write(fd, content.constData(), std::size_t(content.size())) != content.size())
        error = errno != 0 ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return error;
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
    : m_lock(WindowsPath::toLocal(outputFolder + lockFileName))
{
    // A run may take long: only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0) && !(takeOverUnreadable() && m_lock.tryLock(0)))
        throw InOutError(refusal(outputFolder, lockFileName));
    removeLeftovers(runFiles);
}

// A live run holds its lock file open under an exclusive lock from the moment it creates it,
// before it writes its record; a file that nobody holds and that records nothing is a crash's.
bool OutputFolderLock::takeOverUnreadable()
{
    qint64 pid = 0;
    QString host, program;
    if (m_lock.error() != QLockFile::LockFailedError || m_lock.getLockInfo(&pid, &host, &program))
        return false;
    const QByteArray path = QFile::encodeName(m_lock.fileName());
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = unheld && !m_lock.getLockInfo(&pid, &host, &program)
                         && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

QString OutputFolderLock::otherWorkstation(const QString &outputFolder,
                                           const QString &lockFileName) const
{
    qint64 pid = 0;
    QString host, program;
    if (!m_lock.getLockInfo(&pid, &host, &program) || host.isEmpty()
        || host == QSysInfo::machineHostName())
        return {};
    const QDateTime written = QFileInfo(m_lock.fileName()).lastModified();
    const QString lockFile = outputFolder + lockFileName;
    return QStringLiteral("A pasta %1 está sendo usada por outra geração de arquivos: o programa "
                          "%2 da estação %3 a começou há %4 (arquivo de trava %5). Aguarde o "
                          "término dela ou escolha outra pasta. Se essa geração não está mais em "
                          "andamento (a estação foi desligada ou o programa fechado no meio dela), "
                          "apague o arquivo %5 para liberar a pasta.")
            .arg(outputFolder, program, host,
                 ageText(qMax<qint64>(0, written.secsTo(QDateTime::currentDateTime()))), lockFile);
}

void OutputFolderLock::removeLeftovers(const QStringList &runFiles) const
{
    QDir folder = QFileInfo(m_lock.fileName()).absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool leftover
                = std::any_of(runFiles.begin(), runFiles.end(), [&name](const QString &runFile) {
                      return AnsiTextWriter::isTemporaryNameOf(name, runFile);
                  });
        if (leftover)
            folder.remove(name);
    }
}

QString OutputFolderLock::refusal(const QString &outputFolder, const QString &lockFileName) const
{
    if (m_lock.error() == QLockFile::LockFailedError) {
        const QString elsewhere = otherWorkstation(outputFolder, lockFileName);
        if (!elsewhere.isEmpty())
            return elsewhere;
        return QStringLiteral("A pasta %1 está sendo usada por outra geração de arquivos. Aguarde "
                              "o término dela ou escolha outra pasta.")
                .arg(outputFolder);
    }
    errno = 0;
    int error = writeProbeError(m_lock.fileName());
    if (error == 0)
        error = m_lock.error() == QLockFile::PermissionError ? EACCES : EIO;
    return QStringLiteral("Não foi possível gravar na pasta %1: %2. Verifique a pasta ou escolha "
                          "outra.")
            .arg(outputFolder, SystemErrorText::describe(error));
}
