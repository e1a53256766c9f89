#pragma once

#include <QLockFile>
#include <QString>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or a headless driver) is refused before it writes
// anything. The lock file records its process: one left by a process that died is taken over.
class OutputFolderLock
{
public:
    // Raises InOutError naming the folder when another run holds it. lockFileName names the
    // lock file inside the folder.
    OutputFolderLock(const QString &outputFolder, const QString &lockFileName);

private:
    QLockFile m_lock;
};
