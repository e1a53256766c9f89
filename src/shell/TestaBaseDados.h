#pragma once

#include "platform/db/DatabaseError.h"

#include <QString>

#include <optional>

// True when the database file NomeArquivo in the database folder of location code CodigoLocal
// opens with a throw-away connection. The folder is RetornaCaminho of the code with its first
// "D" turned into "B" ("D" gives "B", "DA" gives "BA", "TD" gives "TB"). A failure to open is
// not shown; an error of the resolver reaches the caller.
bool TestaBaseDados(const QString &NomeArquivo, const QString &CodigoLocal);

// What the probe of TestaBaseDados found: the database as the connection names it (a file of
// this machine or "host:path"), the file as this machine sees it where the location code names
// such a folder ("D", "DA": in server mode the server's folder seen through the network; empty
// for "TD", whose folder the resolver would create), and, when it did not open, the engine's
// error.
struct DatabaseProbe
{
    QString database;
    QString visibleFile;
    std::optional<DatabaseError> error;

    bool opened() const { return !error; }
};
DatabaseProbe probeDatabase(const QString &NomeArquivo, const QString &CodigoLocal);
