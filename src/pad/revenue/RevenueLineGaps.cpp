/*
 * Lists the amounts that cannot reach a line of the revenue files and reports them. emptyCodes and
 * missingRows each unite their selects into one statement through bound, which orders the rows and
 * binds DTFIM to the run's end. report runs both statements through PadRegisterGaps, the empty
 * codes as value gaps.
 */
#include "RevenueLineGaps.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/SqlDateText.h"

#include <QStringList>

RevenueLineGaps::RevenueLineGaps(const PadRun &run, Connection &connection)
    : m_run(run)
    , m_connection(connection)
{ }

NamedStatement RevenueLineGaps::bound(const QString &sql) const
{
    // Both statements use :DTFIM, so both need this binding; ordering by key, then by the missing
    // text, fixes the order of the findings.
    return {sql + QStringLiteral(" ORDER BY 1, 2"), {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

// The amounts are those BAL_REC sums: a forecast with its amount, collections up to the end
// and alterations.
NamedStatement RevenueLineGaps::emptyCodes() const
{
    // Only the first select names ROW_KEY and MISSING; the selects united with it take those
    // names.
    const QString forecasts
            = QStringLiteral("SELECT 'FICHA: ' || X.FICHA AS ROW_KEY, 'RECORC.CODRE' AS MISSING "
                             "FROM RECORC X")
              + m_run.entity.joinAs(QStringLiteral("X"))
              + QStringLiteral(" WHERE X.CODRE IS NULL AND X.TOTOR IS NOT NULL")
              + m_run.entity.filterAs(QStringLiteral("X"));
    // Collections count only up to the period's end; alterations count whatever their date.
    const QString lines
            = QStringLiteral("SELECT 'FICHA: ' || Y.FICHA, 'RECDIS.CODRE' FROM RECDIS Y")
              + m_run.entity.joinAs(QStringLiteral("Y"))
              + QStringLiteral(" WHERE Y.CODRE IS NULL AND (EXISTS (SELECT 1 FROM RECEIT X WHERE "
                               "X.FICHA = Y.FICHA AND X.DTREC <= :DTFIM AND X.VAREC IS NOT NULL) "
                               "OR EXISTS (SELECT 1 FROM RECALP X WHERE X.FICHA = Y.FICHA AND "
                               "X.VALOR IS NOT NULL))")
              + m_run.entity.filterAs(QStringLiteral("Y"));
    return bound(forecasts + QStringLiteral(" UNION ALL ") + lines);
}

NamedStatement RevenueLineGaps::missingRows() const
{
    // This test is appended to selects whose alias X carries FICHA; the schedules read FICHARECORC
    // and test RECORC instead.
    const QString withoutLine = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RECDIS D WHERE "
                                               "D.FICHA = X.FICHA)");
    const QString forecasts
            = QStringLiteral("SELECT 'FICHA: ' || X.FICHA AS ROW_KEY, 'RECDIS (FICHA ' || X.FICHA "
                             "|| ')' AS MISSING FROM RECORC X")
              + m_run.entity.joinAs(QStringLiteral("X"))
              + QStringLiteral(" WHERE X.CODRE IS NOT NULL AND X.TOTOR IS NOT NULL") + withoutLine
              + m_run.entity.filterAs(QStringLiteral("X"));
    // Each schedule row's key carries its month, so one forecast can give one finding per month.
    const QString schedules
            = QStringLiteral("SELECT 'FICHA: ' || X.FICHARECORC || ', MES: ' || X.MES, 'RECORC "
                             "(FICHA ' || X.FICHARECORC || ')' FROM PREREC X WHERE X.TOTAL IS NOT "
                             "NULL AND NOT EXISTS (SELECT 1 FROM RECORC Y WHERE Y.FICHA = "
                             "X.FICHARECORC)");
    const QString date = sqlDateText(QStringLiteral("X.DTREC"));
    const QString collections
            = QStringLiteral("SELECT 'FICHA: ' || X.FICHA || ', DATA: ' || %1, 'RECDIS (FICHA ' "
                             "|| X.FICHA || ')' FROM RECEIT X WHERE X.DTREC <= :DTFIM AND "
                             "X.VAREC IS NOT NULL")
                      .arg(date)
              + withoutLine;
    const QString alterations
            = QStringLiteral("SELECT 'FICHA: ' || X.FICHA || ', DATA: ' || %1, 'RECDIS (FICHA ' "
                             "|| X.FICHA || ')' FROM RECALP X WHERE X.VALOR IS NOT NULL")
                      .arg(sqlDateText(QStringLiteral("X.DTLAN")))
              + withoutLine;
    return bound(QStringList {forecasts, schedules, collections, alterations}.join(
            QStringLiteral(" UNION ALL ")));
}

bool RevenueLineGaps::report(const QString &valueCode, const QString &registerCode,
                             const QString &file, const PadFindingSink &findings) const
{
    const QString correction = QStringLiteral("a receita");
    // Both reports run into locals before the or, so the missing rows are logged even when empty
    // codes were found.
    const bool empty = PadRegisterGaps(valueCode, file, correction, PadRegisterGaps::Gap::Value)
                               .report(m_connection, emptyCodes(), findings);
    const bool missing = PadRegisterGaps(registerCode, file, correction)
                                 .report(m_connection, missingRows(), findings);
    return empty || missing;
}
