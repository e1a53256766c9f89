#include "BalDespFile.h"

#include "BalDespSourceTotals.h"

#include "pad/PadRegisterGaps.h"
#include "pad/expenditure/LineFields.h"
#include "pad/expenditure/ResourceRegister.h"

#include "pad/PadFileBody.h"

#include "pad/PadRow.h"

namespace {

// The code width of each key column, in key order.
constexpr int keyWidths[AllocationKey::size] = {2, 2, 2, 3, 4, 5, 6, 4};
// The programme is followed by three zeros before the project or activity.
constexpr int programa = 4;
// The resource is the key's last column.
constexpr int resource = AllocationKey::size - 1;

const QString zeros13 = QStringLiteral("0000000000000");

} // namespace

// The lambda captures this, which the deleted copy operations keep valid. It sets m_hadFinding
// even when no sink was given, so a finding still makes the file Incorrect.
BalDespFile::BalDespFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : m_run(run)
    , m_connection(connection)
    , m_findings([this, sink = std::move(findings)](const PadFinding &finding) {
        m_hadFinding = true;
        if (sink)
            sink(finding);
    })
    , m_statements(run)
{ }

PadBaseRows BalDespFile::baseRows()
{
    return PadBaseRows::sums(QStringLiteral("DESDIS"), BalDespSourceTotals::of(m_run));
}

PadAmountLayout BalDespFile::amountLayout() const
{
    return BalDespSourceTotals::layout();
}

PadFileState BalDespFile::finishedState() const
{
    return m_hadFinding ? PadFileState::Incorrect : PadFileState::Written;
}

NamedStatement BalDespFile::statement()
{
    return m_statements.allocations();
}

std::vector<NamedStatement> BalDespFile::statements() const
{
    std::vector<NamedStatement> all;
    for (const MovementStatement &movement : m_statements.movements())
        all.push_back(movement.statement);
    all.push_back(m_statements.movementsWithNullValues());
    all.push_back(m_statements.allocations());
    return all;
}

void BalDespFile::readMovements()
{
    for (const MovementStatement &movement : m_statements.movements())
        m_sums.read(m_connection, movement);
}

void BalDespFile::writeBody(PadFileBody &body)
{
    // Must come before writeRows: format looks up m_sums by key, and lines built earlier would
    // find no movements.
    readMovements();
    // The gaps are reported before any line is written, each as its own code from BAL_03 to
    // BAL_05, and each one marks the file Incorrect.
    PadRegisterGaps(QStringLiteral("BAL_03"), QStringLiteral("BAL_DESP"),
                    QStringLiteral("a dotação"), PadRegisterGaps::Gap::Value)
            .report(m_connection, m_statements.allocationsWithoutAppropriation(), m_findings);
    PadRegisterGaps(QStringLiteral("BAL_04"), QStringLiteral("BAL_DESP"),
                    QStringLiteral("a dotação"), PadRegisterGaps::Gap::Value)
            .report(m_connection, m_statements.allocationsWithoutKind(), m_findings);
    PadRegisterGaps(QStringLiteral("BAL_05"), QStringLiteral("BAL_DESP"),
                    QStringLiteral("o empenho ou a alteração da dotação"),
                    PadRegisterGaps::Gap::Value)
            .report(m_connection, m_statements.movementsWithNullValues(), m_findings);
    body.writeRows(statement(), *this);
}

void BalDespFile::prepare(const PadRow &cursor)
{
    // Positions are resolved once here, and format reads every row through them.
    m_key = AllocationKey::columnsOf(cursor);
    // An allocation opened by a credit during the year has no initial appropriation.
    m_dotac = cursor.optionalColumn(u"DOTAC");
    m_unregisteredResource = cursor.column(u"RECURSO_SEM_CADASTRO");
}

// A null appropriation sum is written as zeros, like a movement the key does not have; the
// allocations without one are reported before the lines.
void BalDespFile::format(const PadRow &row, QString &line)
{
    const AllocationKey key = AllocationKey::of(row, m_key);
    // Kept so that recordName can name the row being formatted.
    m_record = QStringLiteral("DOTAÇÃO: ") + key.display();
    LineFields fields(line);
    // The key takes 31 characters: 2+2+2+3+4, then the three zeros, then 5+6+4. With the
    // appropriation, one zero field, nine movements and three zero fields of 13 each, the line is
    // 31+13+13+117+39 = 213.
    appendKey(key, fields);
    fields.amount(u"DOTAC", row.decimal(m_dotac));
    fields.literal(zeros13);
    const MovementSums::Amounts &sums = m_sums.of(key);
    for (int movement = 0; movement < movementCount; ++movement)
        fields.amount(BalDespStatements::columnOf(Movement(movement)), sums[movement]);
    fields.literal(zeros13 + zeros13 + zeros13);
    // This is one finding per line, however many of its fields were cut.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("BAL_01"), QStringLiteral("BAL_DESP"),
                                     QStringLiteral("DOTAÇÃO: ") + key.display()));
    }
    reportUnregisteredResource(row, key);
}

// A key whose resource the register RECURSO lists does not hold is written all the same, and
// reported.
void BalDespFile::reportUnregisteredResource(const PadRow &row, const AllocationKey &key) const
{
    // Only a non-null RECURSO_SEM_CADASTRO raises BAL_02, and the line is built either way.
    if (row.isNull(m_unregisteredResource))
        return;
    m_findings(ResourceRegister::finding(QStringLiteral("BAL_02"), QStringLiteral("BAL_DESP"),
                                         QStringLiteral("DOTAÇÃO: ") + key.display(),
                                         key.text(resource), QStringLiteral("a dotação")));
}

QString BalDespFile::recordName(const PadRow & /*row*/) const
{
    // The row is not read here. The name is the key of the last row passed to format.
    return m_record;
}

void BalDespFile::appendKey(const AllocationKey &key, LineFields &fields) const
{
    for (int column = 0; column < AllocationKey::size; ++column) {
        fields.code(AllocationKey::columnName(column), key.text(column), keyWidths[column]);
        // With programa = 4, the literal "000" follows the 4-digit PROGRAMA and comes before the
        // 5-digit PROJATIV.
        if (column == programa)
            fields.literal(QStringLiteral("000"));
    }
}
