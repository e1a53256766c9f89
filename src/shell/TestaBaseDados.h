#pragma once

#include <QString>

// True when the database file NomeArquivo in the database folder of location code CodigoLocal
// opens with a throw-away connection. The folder is RetornaCaminho of the code with its first
// "D" turned into "B" ("D" gives "B", "DA" gives "BA", "TD" gives "TB"). A failure to open is
// not shown; an error of the resolver reaches the caller.
bool TestaBaseDados(const QString &NomeArquivo, const QString &CodigoLocal);
