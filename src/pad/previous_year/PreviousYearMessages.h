#pragma once

#include <QString>

// The line break the previous-year messages put between a message and its reason, as the
// message boxes of the loads and builders show them.
inline constexpr QChar CR {u'\r'};

// The message of a previous-year file that could not be loaded: its path, then the reason.
inline QString loadError(const QString &path, const QString &reason)
{
    return QStringLiteral("Ocorreu erro na carga do arquivo : ") + path + CR + reason;
}
