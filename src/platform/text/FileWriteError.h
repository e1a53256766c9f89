#pragma once

#include "InOutError.h"

#include <QString>

// The error of a file that could not be written: its path as the user typed the folder,
// and the system's reason.
inline InOutError fileWriteError(const QString &path, const QString &reason)
{
    return InOutError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(path, reason));
}
