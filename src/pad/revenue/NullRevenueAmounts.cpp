#include "NullRevenueAmounts.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/SqlDateText.h"

#include <QStringList>

namespace {

// One kind of amount: the key of its row ("%1" its date), its date, the empty column, the table
// up to the one of the entity (by its alias), then the other tables and the conditions.
struct AmountSource
{
    const char *rowKey;
    const char *date;
    const char *column;
    const char *entity;
    const char *from;
    const char *rest;
};

const AmountSource amountSources[] = {
        {"'FICHA: ' || X.FICHA", nullptr, "RECORC.TOTOR", "X", "FROM RECORC X",
         "WHERE X.CODRE IS NOT NULL AND X.TOTOR IS NULL"},
        {"'FICHA: ' || X.FICHARECORC || ', MES: ' || X.MES", nullptr, "PREREC.TOTAL", "Y",
         "FROM PREREC X INNER JOIN RECORC Y ON Y.FICHA = X.FICHARECORC", "WHERE X.TOTAL IS NULL"},
        {"'FICHA: ' || X.FICHA || ', DATA: ' || %1", "X.DTREC", "RECEIT.VAREC", "Y",
         "FROM RECEIT X INNER JOIN RECDIS Y ON X.FICHA = Y.FICHA",
         "WHERE X.DTREC <= :DTFIM AND X.VAREC IS NULL"},
        {"'FICHA: ' || X.FICHA || ', DATA: ' || %1", "X.DTLAN", "RECALP.VALOR", "Y",
         "FROM RECALP X INNER JOIN RECDIS Y ON X.FICHA = Y.FICHA", "WHERE X.VALOR IS NULL"},
};

} // namespace

NullRevenueAmounts::NullRevenueAmounts(const PadRun &run, Connection &connection)
    : m_run(run)
    , m_connection(connection)
{ }

NamedStatement NullRevenueAmounts::statement() const
{
    QStringList selects;
    for (const AmountSource &source : amountSources) {
        const QString entity = QLatin1String(source.entity);
        QString rowKey = QLatin1String(source.rowKey);
        if (source.date)
            rowKey = rowKey.arg(sqlDateText(QLatin1String(source.date)));
        selects << QStringLiteral("SELECT %1 AS ROW_KEY, '%2' AS MISSING %3")
                                   .arg(rowKey, QLatin1String(source.column),
                                        QLatin1String(source.from))
                           + m_run.entity.joinAs(entity) + u' ' + QLatin1String(source.rest)
                           + m_run.entity.filterAs(entity);
    }
    return {selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"),
            {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

bool NullRevenueAmounts::report(const QString &findingCode, const QString &file,
                                const PadFindingSink &findings) const
{
    return PadRegisterGaps(findingCode, file, QStringLiteral("a receita"),
                           PadRegisterGaps::Gap::Value)
            .report(m_connection, statement(), findings);
}
