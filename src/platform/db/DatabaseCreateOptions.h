#pragma once

#include <QString>

enum class ForcedWrites { On, Off };

// How Connection::createDatabase makes a new database file.
struct DatabaseCreateOptions
{
    int pageSize = 8192;
    QString defaultCharacterSet = QStringLiteral("WIN1252");
    ForcedWrites forcedWrites = ForcedWrites::On;
};
