#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or a headless driver) is refused before it writes
// anything. The lock file records its process: one left by a process of this workstation that
// died is taken over, and so is one that records nothing (a crash while it was made), and the
// temporary files a killed run left while it put a finished file in place. One recorded by
// another workstation is refused naming that workstation, its program, its age and the lock
// file, and how to free the folder when that run is gone: whether it still runs cannot be told
// from here.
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
    // Removes a lock file that records no owner and that no process holds open; true then.
    bool takeOverUnreadable();
    QString refusal(const QString &outputFolder, const QString &lockFileName) const;
    // The refusal of a folder held by a run of another workstation; empty when the lock file
    // names this workstation or none.
    QString otherWorkstation(const QString &outputFolder, const QString &lockFileName) const;
    void removeLeftovers(const QStringList &runFiles) const;

    QLockFile m_lock;
};
