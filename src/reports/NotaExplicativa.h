#pragma once

#include <QString>

#include <optional>

class Connection;

// NOTAEXPLICATIVA of the first row of a statement over the note or erratum tables (LC101_NOTA,
// PPA_LDO_NOTA): none without a row, empty for a null text.
std::optional<QString> primeiraNotaExplicativa(Connection &connection, const QString &sql);
