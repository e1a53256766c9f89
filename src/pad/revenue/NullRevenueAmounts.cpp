/*
 * Builds one UNION ALL query of the null revenue amounts and of the revenue lines with an empty
 * resource, and hands it to PadRegisterGaps as value gaps. statement assembles one select per
 * entry of amountSources, each limited to the run's entity through the alias the entry names, then
 * appends emptyResources. Every select yields ROW_KEY and MISSING, the columns PadRegisterGaps
 * reads.
 */
#include "NullRevenueAmounts.h"

#include "RevenueCodeLevels.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/SqlDateText.h"

#include <QDate>
#include <QStringList>

#include <utility>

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

// The monthly schedule reaches the entity through its RECORC row (alias Y). Only the collection
// branch is bounded by DTFIM; forecasts, schedules and alterations are reported whatever their
// date.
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

NullRevenueAmounts::NullRevenueAmounts(const PadRun &run, Connection &connection,
                                       QStringList resourceColumns)
    : m_run(run)
    , m_connection(connection)
    , m_resourceColumns(std::move(resourceColumns))
{ }

// The lines of the entity on an analytic code of the chart, outside the deductions, with a
// collection up to the end of the period's month, a forecast or an alteration, whose resource
// is empty: the first empty column is named.
QString NullRevenueAmounts::emptyResources() const
{
    QStringList whens;
    QStringList empty;
    // Each resource column adds a WHEN and a null test in m_resourceColumns' order, so the CASE
    // names the first empty one: with VINGRUPO and VINCODIGO both null, MISSING is
    // 'RECDIS.VINGRUPO'.
    for (const QString &column : m_resourceColumns) {
        whens << QStringLiteral("WHEN Y.%1 IS NULL THEN 'RECDIS.%1'").arg(column);
        empty << QStringLiteral("Y.%1 IS NULL").arg(column);
    }
    // The three EXISTS keep only lines with a non-zero collection up to DTMES, forecast or
    // alteration; a line whose amounts are all zero or null is not reported.
    return QStringLiteral("SELECT 'FICHA: ' || Y.FICHA AS ROW_KEY, CASE %1 END AS MISSING "
                          "FROM RECDIS Y")
                   .arg(whens.join(u' '))
           + m_run.entity.joinAs(QStringLiteral("Y")) + QStringLiteral(" WHERE (")
           + empty.join(QStringLiteral(" OR "))
           + QStringLiteral(") AND NOT (Y.CODRE LIKE '9%') AND ")
           + RevenueCodeLevels::isUsable(QStringLiteral("Y.CODRE"))
           + QStringLiteral(
                   " AND (EXISTS (SELECT 1 FROM RECEIT X WHERE X.FICHA = Y.FICHA AND X.DTREC <= "
                   ":DTMES AND X.VAREC <> 0) OR EXISTS (SELECT 1 FROM RECORC X WHERE X.FICHA = "
                   "Y.FICHA AND X.TOTOR <> 0) OR EXISTS (SELECT 1 FROM RECALP X WHERE X.FICHA = "
                   "Y.FICHA AND X.VALOR <> 0))")
           + m_run.entity.filterAs(QStringLiteral("Y"));
}

NamedStatement NullRevenueAmounts::statement() const
{
    QStringList selects;
    for (const AmountSource &source : amountSources) {
        const QString entity = QLatin1String(source.entity);
        QString rowKey = QLatin1String(source.rowKey);
        // Sources without a date use their key text as it stands, since it holds no %1.
        if (source.date)
            rowKey = rowKey.arg(sqlDateText(QLatin1String(source.date)));
        selects << QStringLiteral("SELECT %1 AS ROW_KEY, '%2' AS MISSING %3")
                                   .arg(rowKey, QLatin1String(source.column),
                                        QLatin1String(source.from))
                           + m_run.entity.joinAs(entity) + u' ' + QLatin1String(source.rest)
                           + m_run.entity.filterAs(entity);
    }
    selects << emptyResources();
    // DTMES is the last day of the end date's month; an end of 10 February 2024 gives 29 February
    // 2024. Empty resources look at collections up to it, while null collections are sought only
    // up to DTFIM.
    const QDate monthEnd(m_run.end.year(), m_run.end.month(), m_run.end.daysInMonth());
    // Rows sort by line key, then by empty column.
    return {selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"),
            {{QStringLiteral("DTFIM"), Value(m_run.end)},
             {QStringLiteral("DTMES"), Value(monthEnd)}}};
}

bool NullRevenueAmounts::report(const QString &findingCode, const QString &file,
                                const PadFindingSink &findings) const
{
    return PadRegisterGaps(findingCode, file, QStringLiteral("a receita"),
                           PadRegisterGaps::Gap::Value)
            .report(m_connection, statement(), findings);
}
