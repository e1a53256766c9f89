/*
 * Writes one line per accepted statement row of the monthly revenue file. writeBody first runs
 * three checks that log findings and record in m_leftOut whether amounts were left out, then hands
 * over to the base writer; finishedState turns that flag into the file's state. prepare stores
 * every column position from the cursor in m_columns, which accepts, moved and format then read
 * for each row, so it must run before them. format builds the line left to right through
 * LineFields (code, unit, twelve realised months, six forecasts, reference, resource) and reports
 * any cut.
 */
#include "ReceitaFile.h"

#include "RevenueSourceTotals.h"

#include "DeductionsWithoutChart.h"
#include "NullRevenueAmounts.h"
#include "ReceitaStatement.h"
#include "RevenueRowType.h"
#include "UnusableRevenueCodes.h"

#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"

namespace {

// The widths add up to the 259-character line: 20 + 4 + 12 × 13 realised + 6 × 12 forecasts + 3 +
// 4.
constexpr int codeWidth = 20;
constexpr int unitWidth = 4;
constexpr int realisedWidth = 13;
constexpr int forecastWidth = 12;
constexpr int referenceWidth = 3;
constexpr int resourceWidth = 4;

const QString zeroMonth(realisedWidth, u'0');

bool nonZero(const PadRow &row, int column)
{
    return row.decimal(column) != Decimal();
}

} // namespace

// A period ending in May gives m_month 5, which bounds the months that moved reads and
// appendRealised writes.
ReceitaFile::ReceitaFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : m_run(run)
    , m_connection(connection)
    , m_findings(std::move(findings))
    , m_month(run.end.month())
{ }

PadBaseRows ReceitaFile::baseRows()
{
    return PadBaseRows::sums(QStringLiteral("RECEIT"), RevenueSourceTotals::ofReceita(m_run));
}

PadAmountLayout ReceitaFile::amountLayout() const
{
    return RevenueSourceTotals::receitaLayout(m_run);
}

PadFileState ReceitaFile::finishedState() const
{
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

NamedStatement ReceitaFile::statement()
{
    return ReceitaStatement(m_run).year();
}

void ReceitaFile::writeBody(PadFileBody &body)
{
    // The unusable-code check only logs: its result leaves m_leftOut alone.
    UnusableRevenueCodes(m_run, m_connection)
            .report(QStringLiteral("REC_02"), QStringLiteral("RECEITA"), m_findings);
    // This assignment must come before the null check, which only ever sets the flag, so that its
    // true is never overwritten.
    m_leftOut = DeductionsWithoutChart(m_run, m_connection)
                        .report(QStringLiteral("REC_03"), QStringLiteral("RECEITA"), m_findings);
    if (NullRevenueAmounts(m_run, m_connection)
                .report(QStringLiteral("REC_04"), QStringLiteral("RECEITA"), m_findings))
        m_leftOut = true;
    PadFileWriter::writeBody(body);
}

void ReceitaFile::prepare(const PadRow &cursor)
{
    Columns &c = m_columns;
    c.codre = cursor.column(u"CODRE");
    c.tipo = cursor.column(u"TIPO");
    c.codreRef = cursor.column(u"CODRE_REF");
    c.uniorcam = cursor.column(u"UNIORCAM");
    c.recurso = cursor.column(u"RECURSO_VINCULADO");
    // A month or bimester without rows sums nothing: its amount is zero.
    for (int m = 1; m <= RevenueMonth::months; ++m) {
        c.realizada[m - 1]
                = cursor.optionalColumn(QStringLiteral("REALIZADA_") + RevenueMonth::suffix(m));
        c.existe[m - 1]
                = cursor.optionalColumn(QStringLiteral("EXISTE_") + RevenueMonth::suffix(m));
    }
    for (int b = 1; b <= RevenueMonth::bimesters; ++b) {
        c.previsao[b - 1] = cursor.optionalColumn(QStringLiteral("PREV_BIM_") + QString::number(b));
        c.orcada[b - 1] = cursor.optionalColumn(QStringLiteral("ORCADA_BIM_") + QString::number(b));
    }
}

bool ReceitaFile::accepts(const PadRow &row) const
{
    // The type test runs first, so moved reads amounts only of rows that may have a line.
    return RevenueRowType::mayHaveLine(row.text(m_columns.tipo), row.text(m_columns.recurso))
           && moved(row);
}

// A realised amount or an EXISTE value of a month up to the reference month, a forecast of a
// bimester up to its bimester, or an initial forecast in its bimester.
bool ReceitaFile::moved(const PadRow &row) const
{
    const Columns &c = m_columns;
    for (int m = 0; m < m_month; ++m) {
        if (nonZero(row, c.realizada[m]) || nonZero(row, c.existe[m]))
            return true;
    }
    // With m_month 5, months 1 to 5 are tested, then the forecasts of bimesters 1 to 3, and the
    // initial-forecast test only of bimester 3.
    const int bimester = RevenueMonth::bimesterOf(m_month);
    for (int b = 0; b < bimester; ++b) {
        if (nonZero(row, c.previsao[b]))
            return true;
    }
    return nonZero(row, c.orcada[bimester - 1]);
}

void ReceitaFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString codre = row.text(c.codre).trimmed();
    const QString uniorcam = row.text(c.uniorcam).trimmed();
    const QString recurso = row.text(c.recurso).trimmed();
    const QString codreRef = row.text(c.codreRef);
    LineFields fields(line);
    fields.code(u"CODRE", codre, codeWidth);
    fields.code(u"UNIORCAM", uniorcam, unitWidth);
    appendRealised(row, fields);
    // The deduction tree's codes carry a leading "9", so the trimmed code's first character picks
    // the signed forecast form.
    appendForecasts(row, codre.startsWith(u'9'), fields);
    fields.literal(ZerosEsquerda(codreRef, referenceWidth));
    fields.code(u"RECURSO_VINCULADO", recurso, resourceWidth);
    // Cuts are reported only when a sink was given; the message names the row by code, reference,
    // unit and resource.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(
                QStringLiteral("REC_01"), QStringLiteral("RECEITA"),
                QStringLiteral("RECEITA: %1 %2 %3 %4").arg(codre, codreRef, uniorcam, recurso)));
    }
}

// The months up to the reference month; zeros after it, whatever was realised.
void ReceitaFile::appendRealised(const PadRow &row, LineFields &fields) const
{
    for (int m = 1; m <= RevenueMonth::months; ++m) {
        // With m_month 5, months 6 to 12 each get thirteen zeros, which keeps the line at its
        // width.
        if (m > m_month) {
            fields.literal(zeroMonth);
            continue;
        }
        fields.signedAmount(QStringLiteral("REALIZADA_") + RevenueMonth::suffix(m),
                            row.decimal(m_columns.realizada[m - 1]), realisedWidth);
    }
}

// Every bimester of the year, whatever the reference month: unsigned on revenue rows, "-" and
// the absolute value on deduction rows, also when zero.
void ReceitaFile::appendForecasts(const PadRow &row, bool deduction, LineFields &fields) const
{
    for (int b = 1; b <= RevenueMonth::bimesters; ++b) {
        const QString name = QStringLiteral("PREV_BIM_") + QString::number(b);
        const Decimal forecast = row.decimal(m_columns.previsao[b - 1]);
        if (deduction) {
            // The sign takes one character, so the amount gets 11 and the field stays 12 wide.
            fields.literal(u"-");
            fields.amount(name, forecast, forecastWidth - 1);
        } else {
            fields.amount(name, forecast, forecastWidth);
        }
    }
}
