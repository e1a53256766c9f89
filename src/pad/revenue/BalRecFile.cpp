/*
 * Writes the BAL_REC revenue balance. writeBody first reports unusable codes, then stops without
 * records when the chart holds no valid code; otherwise it runs the gap, deduction and null-amount
 * checks, which log findings and set m_leftOut, and streams the level rows and then the deduction
 * rows through prepare, accepts and format. prepare records the column positions of the cursor,
 * accepts keeps rows that may have a line and carry a non-zero value, and format lays out each
 * line and reports cut fields. baseRows and finishedState read the flags writeBody leaves, so they
 * are meaningful only after it has run.
 */
#include "BalRecFile.h"

#include "RevenueSourceTotals.h"

#include "DeductionsWithoutChart.h"
#include "NullRevenueAmounts.h"
#include "RevenueLineGaps.h"
#include "RevenueRowType.h"
#include "UnusableRevenueCodes.h"

#include "pad/PadFileBody.h"
#include "pad/expenditure/LineFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"
#include "platform/db/RowCursor.h"

namespace {

// Field widths of the line's codes and texts; a longer value is cut by LineFields and reported as
// BREC_01 in format.
constexpr int codeWidth = 20;
constexpr int unitWidth = 4;
constexpr int resourceWidth = 4;
constexpr int nameWidth = 170;
constexpr int typeWidth = 1;
constexpr int levelWidth = 2;
constexpr int referenceWidth = 3;

} // namespace

BalRecFile::BalRecFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : m_run(run)
    , m_connection(connection)
    , m_findings(std::move(findings))
    , m_statements(run)
{ }

PadBaseRows BalRecFile::baseRows()
{
    // Without a valid code no line was written, and each code moved was told.
    if (!m_chartHasValidCodes)
        return PadBaseRows::sums(QStringLiteral("RECORC"));
    // With valid codes, the RECORC sums also carry the per-source totals of the revenue codes.
    return PadBaseRows::sums(QStringLiteral("RECORC"), RevenueSourceTotals::ofBalRec(m_run));
}

PadAmountLayout BalRecFile::amountLayout() const
{
    return RevenueSourceTotals::balRecLayout();
}

PadFileState BalRecFile::finishedState() const
{
    // Any finding that left out a deduction or an amount marks the file incorrect; without one it
    // stands as written even with no line.
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

NamedStatement BalRecFile::statement()
{
    return m_statements.levels();
}

std::vector<NamedStatement> BalRecFile::statements() const
{
    // The level and deduction statements come last, as writeBody writes them only after the checks
    // have run.
    return {m_statements.validCodes(),
            UnusableRevenueCodes(m_run, m_connection).statement(),
            DeductionsWithoutChart(m_run, m_connection).statement(),
            NullRevenueAmounts(m_run, m_connection, m_statements.resourceColumns()).statement(),
            RevenueLineGaps(m_run, m_connection).emptyCodes(),
            RevenueLineGaps(m_run, m_connection).missingRows(),
            m_statements.levels(),
            m_statements.deductions()};
}

bool BalRecFile::hasValidCodes() const
{
    // Only whether a first row exists matters; the statement selects at most one (FIRST 1).
    RowCursor cursor(m_connection, m_statements.validCodes());
    cursor.open();
    const bool found = cursor.next();
    cursor.close();
    return found;
}

// Without a valid code the chart holds none of the entity's codes: each code moved is told.
void BalRecFile::writeBody(PadFileBody &body)
{
    UnusableRevenueCodes(m_run, m_connection)
            .report(QStringLiteral("BREC_02"), QStringLiteral("BAL_REC"), m_findings);
    // Kept for baseRows, which without a valid code adds no source totals.
    m_chartHasValidCodes = hasValidCodes();
    if (!m_chartHasValidCodes)
        return;
    // Only past the valid-code test does the body count as having records.
    body.setHadRecords();
    if (RevenueLineGaps(m_run, m_connection)
                .report(QStringLiteral("BREC_05"), QStringLiteral("BREC_06"),
                        QStringLiteral("BAL_REC"), m_findings))
        m_leftOut = true;
    m_leftOut = DeductionsWithoutChart(m_run, m_connection)
                        .report(QStringLiteral("BREC_03"), QStringLiteral("BAL_REC"), m_findings);
    if (NullRevenueAmounts(m_run, m_connection, m_statements.resourceColumns())
                .report(QStringLiteral("BREC_04"), QStringLiteral("BAL_REC"), m_findings))
        m_leftOut = true;
    body.writeRows(m_statements.levels(), *this);
    body.writeRows(m_statements.deductions(), *this);
}

void BalRecFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The order must match the fields of Columns, which this braced list fills in declaration
    // order; a swapped entry would read the wrong column silently.
    m_columns = {column(u"CODRE"),
                 column(u"NOMRE"),
                 column(u"TIPO"),
                 column(u"NIVEL"),
                 column(u"CODRE_REF"),
                 column(u"UNIORCAM"),
                 column(u"RECURSO_VINCULADO"),
                 column(u"ORCADA"),
                 column(u"REALIZADA"),
                 column(u"ATUALIZADA"),
                 column(u"EXISTE")};
}

bool BalRecFile::accepts(const PadRow &row) const
{
    const Columns &c = m_columns;
    // Rows whose type and resource allow no line are dropped before any amount is looked at.
    if (!RevenueRowType::mayHaveLine(row.text(c.tipo), row.text(c.recurso)))
        return false;
    // A row is kept as soon as one of the four values differs from Decimal(); EXISTE takes part in
    // this test although format never writes it.
    for (const int amount : {c.orcada, c.realizada, c.atualizada, c.existe}) {
        if (row.decimal(amount) != Decimal())
            return true;
    }
    return false;
}

// The name loses its line breaks, which would split the record.
void BalRecFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    // Code, unit and resource are trimmed before they are written and reported; the reference goes
    // to ZerosEsquerda as it stands.
    const QString codre = row.text(c.codre).trimmed();
    const QString uniorcam = row.text(c.uniorcam).trimmed();
    const QString recurso = row.text(c.recurso).trimmed();
    const QString codreRef = row.text(c.codreRef);
    LineFields fields(line);
    // The order of these calls is the record's layout: the amounts sit between the unit and the
    // resource, and moving a call shifts every later field.
    fields.code(u"CODRE", codre, codeWidth);
    fields.code(u"UNIORCAM", uniorcam, unitWidth);
    fields.signedAmount(u"ORCADA", row.decimal(c.orcada));
    fields.signedAmount(u"REALIZADA", row.decimal(c.realizada));
    fields.code(u"RECURSO_VINCULADO", recurso, resourceWidth);
    fields.text(row.text(c.nomre), nameWidth);
    fields.text(row.text(c.tipo), typeWidth);
    // The level integer is turned into text and passed to ZerosEsquerda with the two-character
    // width, as the reference is with three.
    fields.literal(ZerosEsquerda(QString::number(row.integer(c.nivel)), levelWidth));
    fields.literal(ZerosEsquerda(codreRef, referenceWidth));
    fields.signedAmount(u"ATUALIZADA", row.decimal(c.atualizada));
    // A cut is reported only when a sink was given, and format still fills the line; the finding
    // names the row by code, reference, unit and resource.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(
                QStringLiteral("BREC_01"), QStringLiteral("BAL_REC"),
                QStringLiteral("RECEITA: %1 %2 %3 %4").arg(codre, codreRef, uniorcam, recurso)));
    }
}
