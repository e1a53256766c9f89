/*
 * Gathers the database's refusals during an apply. refuse keeps only the first refusal's message
 * and skips the row. tell reports the counts with that message, then clears it for the next table.
 */
#include "RefusedRows.h"

#include "shell/TrataErros.h"

ReconcileAction RefusedRows::refuse(const FailedUpdate &update)
{
    if (m_firstReason.isEmpty())
        m_firstReason = update.message;
    return ReconcileAction::Skip;
}

void RefusedRows::tell(const QString &table, int refused, int applied)
{
    InterpretaErroBanco(QStringLiteral("O banco de dados recusou %1 de %2 registros da tabela %3: "
                                       "nenhuma alteração foi gravada nessa tabela.")
                                .arg(refused)
                                .arg(applied)
                                .arg(table)
                        + u'\r' + m_firstReason);
    m_firstReason.clear();
}
