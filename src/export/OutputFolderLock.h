#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or a headless driver) is refused before it writes
// anything. The lock file records its process: one left by a process that died is taken over,
// and so are the temporary files a killed run left while it put a finished file in place.
class OutputFolderLock
{
public:
    // Raises InOutError naming the folder when the lock cannot be taken: another run holds it,
    // or the folder takes no file (no permission, a read-only or full disk); the message says
    // which. lockFileName names the lock file inside the folder; runFiles, the files a run
    // writes there, whose writers' temporary files are removed once the lock is held (no other
    // run writes them then).
    OutputFolderLock(const QString &outputFolder, const QString &lockFileName,
                     const QStringList &runFiles);

private:
    QString refusal(const QString &outputFolder) const;
    void removeLeftovers(const QStringList &runFiles) const;

    QLockFile m_lock;
};
