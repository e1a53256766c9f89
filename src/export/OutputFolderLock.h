#pragma once

#include <QLockFile>
#include <QString>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or a headless driver) is refused before it writes
// anything. The lock file records its process: one left by a process that died is taken over.
class OutputFolderLock
{
public:
    // Raises InOutError naming the folder when the lock cannot be taken: another run holds it,
    // or the folder takes no file (no permission, a read-only or full disk); the message says
    // which. lockFileName names the lock file inside the folder.
    OutputFolderLock(const QString &outputFolder, const QString &lockFileName);

private:
    QString refusal(const QString &outputFolder) const;

    QLockFile m_lock;
};
