#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or a headless driver) is refused before it writes
// anything. The lock file records its process, program and workstation, and the process holds
// it open under an exclusive lock: one left by a process of this workstation that died is taken
// over, and so is one that records nothing (a crash while it was made), and the temporary files
// a killed run left while it put a finished file in place. One recorded by another workstation
// is refused naming that workstation, its program, its age and the lock file, and how to free
// the folder when that run is gone: whether it still runs cannot be told from here. A folder
// removed during the run takes the lock file with it: there is nothing left to free then.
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
    ~OutputFolderLock();
    OutputFolderLock(const OutputFolderLock &) = delete;
    OutputFolderLock &operator=(const OutputFolderLock &) = delete;

private:
    // What a lock file records.
    struct Owner
    {
        qint64 pid = 0;
        QString program;
        QString host;
    };

    // Puts a lock file held by this process in place; the system error when the folder takes
    // none, EEXIST when another lock file stands.
    int tryLock();
    // Removes a lock file of this workstation, or one that records no owner, that no process
    // holds; true then.
    bool takeOverStale() const;
    std::optional<Owner> owner() const;
    QString refusal(const QString &outputFolder, const QString &lockFileName, int error) const;
    // The refusal of a folder held by a run of another workstation; empty when the lock file
    // names this workstation or none.
    QString otherWorkstation(const QString &outputFolder, const QString &lockFileName) const;
    void removeLeftovers(const QStringList &runFiles) const;

    QString m_path;
    int m_fd = -1;
};
