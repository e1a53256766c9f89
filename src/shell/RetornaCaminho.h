#pragma once

#include <QString>

// The folder or database path of the accounting product for a location code ("D", "B", "BA2",
// "TD", "EXE", ...), built from section VESKA of the VESKA.INI chosen by DiretorioIni, which is
// read again on every call. The result is the text the configuration describes (Windows
// separators, "server:path" for databases); open it through WindowsPath::toLocal().
// Creates the folder the code needs when it is missing; raises FolderCreationError when that
// fails and ConversionError when a year code meets a year or number that is not an integer.
QString RetornaCaminho(const QString &Codigo);
