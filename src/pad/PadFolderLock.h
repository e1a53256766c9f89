#pragma once

#include <QLockFile>
#include <QString>

// Held by a run in its output folder for the whole run, so that a second run into the same
// folder (another instance of the program, or the headless driver) is refused before it
// writes anything. The lock file records its process: one left by a process that died is
// taken over.
class PadFolderLock
{
public:
    static QString fileName() { return QStringLiteral("GERACAO_PAD.LCK"); }

    // Raises InOutError naming the folder when another run holds it.
    explicit PadFolderLock(const QString &outputFolder);

private:
    QLockFile m_lock;
};
