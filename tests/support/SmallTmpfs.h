#pragma once

#include <QFile>
#include <QString>

#include <sys/mount.h>

// A memory file system of a given size mounted on a folder for the life of the object: a disk
// that fills as a real one does, a write beyond its room failing with "no space left". Mounting
// needs the right to (the tests run as root); mounted() says whether it was given.
class SmallTmpfs
{
public:
    SmallTmpfs(const QString &folder, qint64 bytes)
        : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }

    // Detached, so that a file the run still holds open does not keep it.
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }

    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
