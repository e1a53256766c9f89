#include "TrialBalanceFile.h"

#include "AccountLevel.h"
#include "TrialBalanceSourceTotals.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/expenditure/LineFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"
#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

#include <utility>

namespace {

constexpr int accountWidth = 20;
constexpr int unitWidth = 4;
constexpr int titleWidth = 148;
constexpr int levelWidth = 2;
constexpr int resourceWidth = 4;

// The surplus indicator is written only when it is one of the two the court knows.
QString surplusIndicator(const QString &isf)
{
    const QString trimmed = Delphi::Trim(isf);
    return trimmed == u"F" || trimmed == u"P" ? EspacosDireita(1, isf) : QStringLiteral(" ");
}

} // namespace

TrialBalanceFile::TrialBalanceFile(const PadRun &run, const TrialBalanceKind &kind,
                                   Connection &connection, PadFindingSink findings)
    : m_run(run)
    , m_kind(kind)
    , m_connection(connection)
    , m_findings(std::move(findings))
    , m_statements(run, kind)
{ }

PadBaseRows TrialBalanceFile::baseRows()
{
    return PadBaseRows::sums(QStringLiteral("CONDIA_TCE"),
                             TrialBalanceSourceTotals::of(m_run, m_kind));
}

PadAmountLayout TrialBalanceFile::amountLayout() const
{
    return TrialBalanceSourceTotals::layout();
}

NamedStatement TrialBalanceFile::statement()
{
    return m_statements.analytic();
}

QString TrialBalanceFile::analyticTitle() const
{
    return QString(PadFileItems::file(m_kind.item).title)
            .replace(QStringLiteral("(CONTAS SINTÉTICAS) "),
                     QStringLiteral("(CONTAS ANALÍTICAS) "));
}

// The file is exported whatever the data: a chart without accounts still gives a trial
// balance.
PadFileState TrialBalanceFile::finishedState() const
{
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

void TrialBalanceFile::writeBody(PadFileBody &body)
{
    body.setHadRecords();
    reportGaps();
    m_levelSums.read(m_connection, m_statements.journalSums());
    for (m_level = 1; m_level <= LevelSums::levelCount; ++m_level)
        body.writeRows(m_statements.synthetic(m_level), *this);
    m_level = 0;
    body.setStatusTitle(analyticTitle());
    body.writeRows(m_statements.analytic(), *this);
}

// The journal lines and chart accounts whose amounts no line carries, each a finding: of an
// account the chart lacks, with an empty amount, date, account, kind or resource, of an account
// whose type or level code is empty.
void TrialBalanceFile::reportGaps()
{
    const QString file = PadFileItems::info(m_kind.item).text;
    reportJournalLineGaps(file);
    if (PadRegisterGaps(QStringLiteral("BVER_04"), file,
                        QStringLiteral("a conta no plano de contas"), PadRegisterGaps::Gap::Value)
                .report(m_connection, m_statements.chartAccountsWithNullColumns(), m_findings))
        m_leftOut = true;
    reportSyntheticAccountsWithLines(file);
}

// The journal is read once for the three gaps of its lines. An account the chart lacks comes in
// a row per line: its rows, alike and one after the other, are reported once.
void TrialBalanceFile::reportJournalLineGaps(const QString &file)
{
    using Gap = TrialBalanceStatements::JournalGap;
    const QString correction = QStringLiteral("o lançamento");
    // In the order of the gaps' numbers.
    const PadRegisterGaps gaps[]
            = {{QStringLiteral("BVER_02"), file, correction, PadRegisterGaps::Gap::Register},
               {QStringLiteral("BVER_03"), file, correction, PadRegisterGaps::Gap::Value},
               {QStringLiteral("BVER_06"), file, correction, PadRegisterGaps::Gap::Value}};
    RowCursor cursor(m_connection, m_statements.journalLineGaps());
    cursor.open();
    const int gapColumn = cursor.column(u"GAP");
    const int rowKeyColumn = cursor.column(u"ROW_KEY");
    const int missingColumn = cursor.column(u"MISSING");
    QString lastAccountWithoutChart;
    while (cursor.next()) {
        m_leftOut = true;
        const auto gap = Gap(cursor.integer(gapColumn));
        const QString rowKey = cursor.text(rowKeyColumn).trimmed();
        const QString missing = cursor.text(missingColumn).trimmed();
        if (gap == Gap::AccountWithoutChart) {
            const QString account = rowKey + u'\n' + missing;
            if (account == std::exchange(lastAccountWithoutChart, account))
                continue;
        }
        if (m_findings)
            m_findings(gaps[int(gap) - int(Gap::AccountWithoutChart)].finding(rowKey, missing));
    }
}

// The file's totals are the journal's, but these accounts' amounts are in no line below them.
void TrialBalanceFile::reportSyntheticAccountsWithLines(const QString &file)
{
    RowCursor cursor(m_connection, m_statements.syntheticAccountsWithLines());
    cursor.open();
    while (cursor.next()) {
        m_leftOut = true;
        const QString balco = cursor.text(0).trimmed();
        if (m_findings) {
            m_findings({QStringLiteral("BVER_05"), file, QStringLiteral("CONTA: ") + balco,
                        QStringLiteral("A conta %1 não é analítica no plano de contas e tem "
                                       "lançamentos: eles entram nos totais das contas acima dela, "
                                       "mas em nenhuma linha de conta analítica do arquivo.")
                                .arg(balco),
                        QStringLiteral("Transfira os lançamentos para uma conta analítica (ou "
                                       "corrija o tipo da conta no plano de contas) e gere o "
                                       "arquivo novamente.")});
        }
    }
}

void TrialBalanceFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    m_columns = {column(u"BALCO"), column(u"UNIORCAM"), column(u"TITCO"), column(u"TIPO"),
                 column(u"GRUPO"),
                 // An account without financial-surplus mark leaves the field blank.
                 cursor.optionalColumn(u"ISF"), column(u"RECURSO_VINCULADO")};
    if (m_level > 0)
        return;
    m_columns.anteriorDevedor = column(u"SALDO_ANTERIOR_DEVEDOR");
    m_columns.anteriorCredor = column(u"SALDO_ANTERIOR_CREDOR");
    m_columns.debito = column(u"DEBITO");
    m_columns.credito = column(u"CREDITO");
    m_columns.atualDevedor = column(u"SALDO_ATUAL_DEVEDOR");
    m_columns.atualCredor = column(u"SALDO_ATUAL_CREDOR");
}

TrialBalanceAmounts TrialBalanceFile::amountsOf(const PadRow &row, const QString &balco) const
{
    if (m_level > 0)
        return m_levelSums.of(m_level, balco);
    const Columns &c = m_columns;
    return {row.decimal(c.anteriorDevedor), row.decimal(c.anteriorCredor),
            row.decimal(c.debito),          row.decimal(c.credito),
            row.decimal(c.atualDevedor),    row.decimal(c.atualCredor)};
}

// The amounts have no sign: a balance is never negative, and a negative sum of debits or
// credits is written as its absolute value.
void TrialBalanceFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString balco = row.text(c.balco);
    const QString uniorcam = row.text(c.uniorcam);
    const QString tipo = row.text(c.tipo);
    const QString isf = row.text(c.isf);
    const QString recurso = row.text(c.recurso);
    LineFields fields(line);
    fields.code(u"BALCO", balco, accountWidth);
    fields.code(u"UNIORCAM", uniorcam, unitWidth);
    const TrialBalanceAmounts amounts = amountsOf(row, balco);
    fields.amount(u"SALDO_ANTERIOR_DEVEDOR", amounts.anteriorDevedor);
    fields.amount(u"SALDO_ANTERIOR_CREDOR", amounts.anteriorCredor);
    fields.amount(u"DEBITO", amounts.debito);
    fields.amount(u"CREDITO", amounts.credito);
    fields.amount(u"SALDO_ATUAL_DEVEDOR", amounts.atualDevedor);
    fields.amount(u"SALDO_ATUAL_CREDOR", amounts.atualCredor);
    fields.text(row.textWithoutLineBreaks(c.titco), titleWidth);
    fields.text(tipo, 1);
    fields.code(u"NIVEL", AccountLevel::NivelConta(balco), levelWidth);
    fields.literal(u" ");
    // The analytic accounts are the ones that take entries.
    fields.literal(Delphi::Trim(tipo) == u"A" ? u"S" : u"N");
    fields.text(row.text(c.grupo), 1);
    fields.literal(surplusIndicator(isf));
    fields.text(recurso, resourceWidth);
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(
                QStringLiteral("BVER_01"), PadFileItems::info(m_kind.item).text,
                QStringLiteral("CONTA: %1 %2 %3 %4").arg(balco, uniorcam, isf, recurso)));
    }
}
