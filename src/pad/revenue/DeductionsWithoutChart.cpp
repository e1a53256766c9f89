/*
 * Finds the run entity's deductions whose revenue code has no chart row and passes them to
 * PadRegisterGaps, which logs one finding per row; statement builds the query and report runs it.
 */
#include "DeductionsWithoutChart.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"

DeductionsWithoutChart::DeductionsWithoutChart(const PadRun &run, Connection &connection)
    : m_run(run)
    , m_connection(connection)
{ }

// The deduction procedure takes its interval as dd.mm.yyyy texts; only rows with N1 count in
// the files at all.
NamedStatement DeductionsWithoutChart::statement() const
{
    // SUBSTRING(A.N11 FROM 2) drops the first character, so a code made of '9' and a chart code
    // yields that chart code, both for the message and for the RECTAB lookup; DISTINCT merges the
    // repeated rows of one FICHA and code.
    const QString sql
            = QStringLiteral("SELECT DISTINCT 'FICHA: ' || A.FICHA AS ROW_KEY, 'RECEITA: ' || "
                             "SUBSTRING(A.N11 FROM 2) AS MISSING FROM "
                             "RECEITA_NIVEL_DEDUCOES_TCE(:DTINI, :DTFIM) A INNER JOIN RECDIS ON "
                             "RECDIS.FICHA = A.FICHA")
              + m_run.entity.joinAs(QStringLiteral("RECDIS"))
              + QStringLiteral(" WHERE A.N1 IS NOT NULL AND NOT EXISTS "
                               "(SELECT 1 FROM RECTAB T WHERE T.CODRE = SUBSTRING(A.N11 FROM 2))")
              + m_run.entity.filterAs(QStringLiteral("RECDIS")) + QStringLiteral(" ORDER BY 2, 1");
    // DTINI is the first of January of the run's year, so the window spans the year up to the
    // period's end.
    return {sql,
            {{QStringLiteral("DTINI"), Value(QStringLiteral("01.01.") + m_run.year)},
             {QStringLiteral("DTFIM"), Value(m_run.end.toString(QStringLiteral("dd.MM.yyyy")))}}};
}

bool DeductionsWithoutChart::report(const QString &findingCode, const QString &file,
                                    const PadFindingSink &findings) const
{
    return PadRegisterGaps(findingCode, file, QStringLiteral("o código da dedução"))
            .report(m_connection, statement(), findings);
}
