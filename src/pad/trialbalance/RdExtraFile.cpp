/*
 * Writes the RD_EXTRA file: statement() selects each entity's December balances of the accounts
 * listed in EXTRA, and prepare() and format() turn each row into a line. writeBody() first runs
 * three checks through PadRegisterGaps for the balances that statement drops. Each check sends its
 * rows as findings, and any row sets m_leftOut, which makes finishedState() report Incorrect.
 * baseRows() and recordKey() both rest on ofTheRun(), which also keeps null balances. prepare()
 * must run before format(), which reads the column indexes it stores.
 */
#include "RdExtraFile.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"

namespace {

// The unit of the entity for an analytic account, "0000" for a synthetic one; an account of no
// type is left out and reported.
const QString sources = QStringLiteral(
        "  SELECT CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END AS UNIORCAM, "
        "CASE WHEN A.SALDO_FINAL > 0.00 THEN 'R' ELSE 'D' END AS IDENT, '07' AS TIPO, "
        "A.BALCO, A.SALDO_FINAL "
        "FROM CONPLA_TCE_MES A "
        "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
        "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
        "INNER JOIN EXTRA D ON D.BALCO = A.BALCO ");
// A null SALDO_FINAL fails "<> 0.00" and so gives no line; writeBody() reports it under EXTRA_03
// instead.
const QString balances
        = QStringLiteral("WHERE A.MES = 12 AND A.SALDO_FINAL <> 0.00 AND C.TIPO IS NOT NULL ");

// The December balances of the extra-budgetary accounts, in PadRegisterGaps' columns.
const QString decemberBalances = QStringLiteral(
        "SELECT 'UG: ' || A.UG || ', CONTA: ' || A.BALCO AS ROW_KEY, %1 AS MISSING "
        "FROM CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG INNER JOIN EXTRA D ON "
        "D.BALCO = A.BALCO ");

} // namespace

RdExtraFile::RdExtraFile(const PadRun &run, PadFindingSink findings)
    : m_run(run)
    , m_findings(std::move(findings))
{ }

NamedStatement RdExtraFile::statement()
{
    // The entity's join goes after the fixed joins and before the WHERE, and its filter after the
    // balance conditions; the statement binds no parameters.
    return {sources + m_run.entity.joinAs(QStringLiteral("B")) + balances
                    + m_run.entity.filterAs(QStringLiteral("B"))
                    + QStringLiteral(" ORDER BY A.BALCO, A.UG"),
            {}};
}

// The December balances of the run's extra-budgetary accounts, empty ones included.
QString RdExtraFile::ofTheRun() const
{
    // Unlike statement(), this keeps null balances and does not join the chart, so the base count
    // and record keys also cover the balances reported as left out.
    return QStringLiteral("SELECT A.BALCO FROM CONPLA_TCE_MES A "
                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                          "INNER JOIN EXTRA D ON D.BALCO = A.BALCO ")
           + m_run.entity.joinAs(QStringLiteral("B"))
           + QStringLiteral("WHERE A.MES = 12 AND (A.SALDO_FINAL <> 0.00 OR "
                            "A.SALDO_FINAL IS NULL)")
           + m_run.entity.filterAs(QStringLiteral("B"));
}

PadBaseRows RdExtraFile::baseRows()
{
    // The base records are the CONPLA_TCE_MES rows that ofTheRun() counts.
    return PadBaseRows::records(QStringLiteral("CONPLA_TCE_MES"),
                                {{PadBaseRows::countOf(ofTheRun()), {}}});
}

PadRecordKey RdExtraFile::recordKey() const
{
    return {QStringLiteral("CONTA"), {QStringLiteral("BALCO")}, {{ofTheRun(), {}}}};
}

PadFileState RdExtraFile::finishedState() const
{
    // Once any check has found a row, the flag stays set for the rest of the run.
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

// Before the lines, the findings of the balances left out: of an account the chart lacks or
// whose type it leaves empty, and an empty balance.
void RdExtraFile::writeBody(PadFileBody &body)
{
    // Both strings are built once and spliced into each of the checks below.
    const QString join = m_run.entity.joinAs(QStringLiteral("B"));
    const QString filter = m_run.entity.filterAs(QStringLiteral("B"));
    // DISTINCT gives one finding per entity and account, however many rows it has.
    const QString withoutChart
            = QStringLiteral("SELECT DISTINCT 'UG: ' || A.UG AS ROW_KEY, 'CONTA: ' || A.BALCO AS "
                             "MISSING FROM CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = "
                             "A.UG INNER JOIN EXTRA D ON D.BALCO = A.BALCO ")
              + join
              + QStringLiteral("WHERE A.MES = 12 AND A.SALDO_FINAL <> 0.00 AND NOT EXISTS "
                               "(SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = A.BALCO)")
              + filter;
    // The %1 fills the MISSING column with the name of the empty column.
    const QString withoutBalance
            = decemberBalances.arg(QStringLiteral("'CONPLA_TCE_MES.SALDO_FINAL'")) + join
              + QStringLiteral("WHERE A.MES = 12 AND A.SALDO_FINAL IS NULL") + filter;
    // The chart has the account but leaves its type empty, which the statement's "C.TIPO IS NOT
    // NULL" drops.
    const QString withoutType
            = decemberBalances.arg(QStringLiteral("'CONPLA_TCE.TIPO'"))
              + QStringLiteral("INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO ") + join
              + QStringLiteral("WHERE A.MES = 12 AND A.SALDO_FINAL <> 0.00 AND C.TIPO IS NULL")
              + filter;
    // "ORDER BY 2, 1" sorts the findings by the missing item and then by key; the lambda returns
    // the number of rows reported.
    const auto report = [&](const char *code, const QString &sql, PadRegisterGaps::Gap gap) {
        const int rows = PadRegisterGaps(QLatin1String(code), QStringLiteral("RD_EXTRA"),
                                         QStringLiteral("o saldo da conta"), gap)
                                 .report(body.connection(),
                                         {sql + QStringLiteral(" ORDER BY 2, 1"), {}}, m_findings);
        m_leftOut = m_leftOut || rows > 0;
        return rows;
    };
    // Only EXTRA_02 and EXTRA_03 count as rows left out, for example 2 + 3 = 5. The two halves of
    // EXTRA_03 cannot share a row, because one needs a null balance and the other a non-zero one.
    m_rowsLeftOut = report("EXTRA_02", withoutChart, PadRegisterGaps::Gap::Register)
                    + report("EXTRA_03", withoutBalance + QStringLiteral(" UNION ") + withoutType,
                             PadRegisterGaps::Gap::Value);
    // Without any account in the list, no balance is extra-budgetary: the file would be empty
    // for want of the list, not of balances.
    const QString withoutList
            = QStringLiteral("SELECT DISTINCT 'UG: ' || A.UG AS ROW_KEY, 'EXTRA' AS MISSING FROM "
                             "CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG ")
              + join
              + QStringLiteral("WHERE A.MES = 12 AND A.SALDO_FINAL <> 0.00 AND NOT EXISTS "
                               "(SELECT 1 FROM EXTRA)")
              + filter;
    // Its rows still set m_leftOut, but they are not added to m_rowsLeftOut.
    report("EXTRA_04", withoutList, PadRegisterGaps::Gap::Register);
    // This runs after the checks, so all findings precede the lines.
    PadFileWriter::writeBody(body);
}

void RdExtraFile::prepare(const PadRow &cursor)
{
    // The indexes are looked up once per cursor and reused for every row.
    m_columns = {cursor.column(u"BALCO"), cursor.column(u"UNIORCAM"), cursor.column(u"SALDO_FINAL"),
                 cursor.column(u"IDENT"), cursor.column(u"TIPO")};
}

// The balance is written without its sign, which the identifier carries.
void RdExtraFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString balco = row.text(c.balco);
    const QString uniorcam = row.text(c.uniorcam);
    LineFields fields(line);
    fields.code(u"BALCO", balco, 20);
    fields.code(u"UNIORCAM", uniorcam, 4);
    fields.amount(u"SALDO_FINAL", row.decimal(c.saldoFinal));
    fields.text(row.text(c.ident), 1);
    fields.code(u"TIPO", row.text(c.tipo), 2);
    // The finding names the account and the unit; nothing is sent when no sink was given.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("EXTRA_01"), QStringLiteral("RD_EXTRA"),
                                     QStringLiteral("CONTA: %1 %2").arg(balco, uniorcam)));
    }
}
