#pragma once

#include "PadFileItems.h"

#include "export/OutputFolderLock.h"

#include <QString>

// The lock a PAD run holds in its output folder.
class PadFolderLock : public OutputFolderLock
{
public:
    static QString fileName() { return QStringLiteral("GERACAO_PAD.LCK"); }

    explicit PadFolderLock(const QString &outputFolder)
        : OutputFolderLock(outputFolder, fileName(), PadFileItems::fileNames())
    { }
};
