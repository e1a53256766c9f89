/*
 * Lists the revenue codes whose amounts the revenue files leave out, with the reason for each.
 * statement() reads the entity's RECDIS codes, left-joined to the chart RECTAB. It keeps codes
 * that fail RevenueCodeLevels::isUsable and that moved money: a nonzero collection or alteration
 * dated up to the period's end, or a nonzero forecast. It collapses them to one row per code.
 * report() walks those rows and turns each one into a finding whose reason comes from reasonOf.
 */
#include "UnusableRevenueCodes.h"

#include "RevenueCodeLevels.h"

#include "pad/PadRun.h"

#include "platform/db/RowCursor.h"

namespace {

// Why the chart cannot hold the code's amounts; an empty type or level is named as a column.
QString reasonOf(const RowCursor &row)
{
    // The tests run in order, and each one assumes the earlier ones passed. NA_TABELA counts
    // T.CODRE, which the left join leaves null when the chart has no row, so 0 means "not in the
    // chart". A row that is in the chart, has TIPO "A" and has a level still reached this query
    // because isUsable refused the code, so it gets the last reason.
    if (row.integer(row.column(u"NA_TABELA")) == 0)
        return QStringLiteral("A receita não está no plano de receitas");
    if (row.isNull(row.column(u"TIPO")))
        return QStringLiteral("O campo RECTAB.TIPO da receita está vazio no plano de receitas");
    // Trimmed so that a padded "A " still counts as analytic; any other type, such as a synthetic
    // one, is refused.
    if (row.text(row.column(u"TIPO")).trimmed() != u"A")
        return QStringLiteral("A receita não é analítica no plano de receitas");
    if (row.integer(row.column(u"COM_NIVEL")) == 0)
        return QStringLiteral("O campo RECTAB.NIVEL da receita está vazio no plano de receitas");
    return QStringLiteral("A receita não tem nível de 1 a 11 no plano de receitas");
}

} // namespace

UnusableRevenueCodes::UnusableRevenueCodes(const PadRun &run, Connection &connection)
    : m_run(run)
    , m_connection(connection)
{ }

NamedStatement UnusableRevenueCodes::statement() const
{
    // Codes starting with "9" are excluded. Collections and alterations must be dated up to
    // :DTFIM, while forecasts are counted whatever their date. GROUP BY collapses a code's several
    // RECDIS and RECTAB rows into one row: MAX picks one TIPO, and COUNT(T.NIVEL) counts only
    // non-null levels.
    const QString sql
            = QStringLiteral("SELECT D.CODRE, MAX(T.TIPO) AS TIPO, COUNT(T.CODRE) AS NA_TABELA, "
                             "COUNT(T.NIVEL) AS COM_NIVEL FROM RECDIS D")
              + m_run.entity.joinAs(QStringLiteral("D"))
              + QStringLiteral(" LEFT JOIN RECTAB T ON T.CODRE = D.CODRE "
                               "WHERE NOT (D.CODRE LIKE '9%') AND NOT ")
              + RevenueCodeLevels::isUsable(QStringLiteral("D.CODRE"))
              + QStringLiteral(
                      " AND (EXISTS (SELECT 1 FROM RECEIT X WHERE X.FICHA = D.FICHA AND "
                      "X.DTREC <= :DTFIM AND X.VAREC <> 0) OR EXISTS (SELECT 1 FROM RECORC X "
                      "WHERE X.FICHA = D.FICHA AND X.TOTOR <> 0) OR EXISTS (SELECT 1 FROM RECALP "
                      "X WHERE X.FICHA = D.FICHA AND X.DTLAN <= :DTFIM AND X.VALOR <> 0))")
              + m_run.entity.filterAs(QStringLiteral("D"))
              + QStringLiteral(" GROUP BY D.CODRE ORDER BY D.CODRE");
    // The single :DTFIM name is bound to the run's end, and it serves both dated EXISTS tests.
    return {sql, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

void UnusableRevenueCodes::report(const QString &findingCode, const QString &file,
                                  const PadFindingSink &findings) const
{
    // Without a sink the query is never run.
    if (!findings)
        return;
    RowCursor cursor(m_connection, statement());
    cursor.open();
    // One finding per grouped row, in code order, each with the code trimmed of its padding.
    while (cursor.next()) {
        findings({findingCode, file,
                  QStringLiteral("RECEITA: ") + cursor.text(cursor.column(u"CODRE")).trimmed(),
                  reasonOf(cursor)
                          + QStringLiteral(": a arrecadação e a previsão desta receita ficam fora "
                                           "do arquivo e dos seus totais."),
                  QStringLiteral("Cadastre a receita no plano de receitas como analítica e com o "
                                 "seu nível, ou corrija o código da receita na ficha.")});
    }
}
