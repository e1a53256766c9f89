#pragma once

#include <QByteArrayView>
#include <QString>

// Puts whole files in place in one folder without waiting for the disk after each of them, and
// makes them all durable at once afterwards. Each file goes to a temporary file beside its name
// and is renamed over it, so a file is either complete or not there and an older file is only
// ever replaced by a complete one. Until makeDurable() succeeds, what was put in place may still
// be lost with the machine's power: a run that saves thousands of files waits for the disk once
// instead of once per file, and reports nothing as saved before that. Failures come with the
// reason in Portuguese.
class DeferredSyncFolder
{
public:
    explicit DeferredSyncFolder(const QString &localFolder);

    // Writes the bytes under localPath, a file of the folder, over any older file; an older
    // file keeps its permissions. False with the reason in *reason; nothing is left behind then.
    bool writeWhole(const QString &localPath, QByteArrayView bytes, QString *reason);
    // Makes every file written since the last call durable, with the folder's entries that name
    // them: a sync of the folder's file system, then of the folder. True at once when nothing
    // was written since.
    bool makeDurable(QString *reason);

private:
    QString m_folder;
    int m_temporaryCount = 0;
    bool m_unsynced = false;
};
