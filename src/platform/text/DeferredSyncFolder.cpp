#include "DeferredSyncFolder.h"
#include "BlockingFileCall.h"

#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates a temporary file beside path that no other file has the name of; -1 with errno set
// when it cannot.
int createTemporary(const QByteArray &path, int &count, QByteArray &temporaryPath)
{
    for (;;) {
        temporaryPath = path + ".gravando" + QByteArray::number(++count);
        const int fd
                = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

// 0 when all bytes reached the file, else the system's error.
int writeAll(int fd, QByteArrayView bytes)
{
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        next += written;
        left -= written;
    }
    return 0;
}

// An older file's permissions pass to the file that replaces it.
int keepPermissions(int fd, const QByteArray &path)
{
    struct stat older = {};
    if (::stat(path.constData(), &older) != 0)
        return 0;
    return ::fchmod(fd, older.st_mode & 07777) == 0 ? 0 : errno;
}

bool failed(int error, QString *reason)
{
    if (reason)
        *reason = SystemErrorText::describe(error);
    return false;
}

} // namespace

DeferredSyncFolder::DeferredSyncFolder(const QString &localFolder)
    : m_folder(localFolder)
{ }

bool DeferredSyncFolder::writeWhole(const QString &localPath, QByteArrayView bytes, QString *reason)
{
    const QByteArray path = QFile::encodeName(localPath);
    QByteArray temporaryPath;
    const int fd = createTemporary(path, m_temporaryCount, temporaryPath);
    if (fd < 0)
        return failed(errno, reason);
    m_unsynced = true;
    int error = writeAll(fd, bytes);
    if (error == 0)
        error = keepPermissions(fd, path);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporaryPath.constData(), path.constData()) != 0)
        error = errno;
    if (error == 0)
        return true;
    ::unlink(temporaryPath.constData());
    return failed(error, reason);
}

bool DeferredSyncFolder::makeDurable(QString *reason)
{
    if (!m_unsynced)
        return true;
    const int fd
            = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno, reason);
    int error = 0;
    BlockingFileCall::run([fd, &error] {
        if (::syncfs(fd) != 0 || ::fsync(fd) != 0)
            error = errno;
    });
    ::close(fd);
    if (error != 0)
        return failed(error, reason);
    m_unsynced = false;
    return true;
}
