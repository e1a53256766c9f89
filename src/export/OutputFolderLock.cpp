#include "OutputFolderLock.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/InOutError.h"
#include "platform/text/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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

} // namespace

OutputFolderLock::OutputFolderLock(const QString &outputFolder, const QString &lockFileName,
                                   const QStringList &runFiles)
    : m_lock(WindowsPath::toLocal(outputFolder + lockFileName))
{
    // A run may take long: only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0))
        throw InOutError(refusal(outputFolder));
    removeLeftovers(runFiles);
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

QString OutputFolderLock::refusal(const QString &outputFolder) const
{
    if (m_lock.error() == QLockFile::LockFailedError) {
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
