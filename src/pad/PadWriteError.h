#pragma once

#include "platform/text/FileWriteError.h"

// The error of a PAD file that could not be written.
inline InOutError padWriteError(const QString &path, const QString &reason)
{
    return fileWriteError(path, reason);
}
