/*
 * Runs the statement and reads only its first row; a null text gives an empty string, which
 * callers can tell apart from no row.
 */
#include "NotaExplicativa.h"

#include "platform/db/Query.h"

std::optional<QString> primeiraNotaExplicativa(Connection &connection, const QString &sql)
{
    Query notas(connection, sql);
    notas.execute();
    if (!notas.next())
        return std::nullopt;
    const Value texto = notas.value(u"NOTAEXPLICATIVA");
    return texto.isNull() ? QString() : texto.toString();
}
