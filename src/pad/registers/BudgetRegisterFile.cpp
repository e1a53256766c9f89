/*
 * Writes one budget-structure register file through the base writer. writeBody first reports the
 * rows the register's leftOut statement finds, when there is one. It then writes the code list's
 * rows and the register's rows through two RegisterLine objects with the same layout. Last, it
 * reports the used codes that neither line collected. The two flags these reports set decide
 * finishedState. prepare and format serve only the register line.
 */
#include "BudgetRegisterFile.h"

#include "BudgetRegister.h"
#include "UnlistedCodes.h"

#include "pad/PadCodeList.h"
#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"

#include <QStringList>

// Both lines get copies of findings before m_findings moves it in. This holds because members are
// initialized in declaration order, and m_findings is declared after both lines.
BudgetRegisterFile::BudgetRegisterFile(const BudgetRegister &budgetRegister, const PadRun &run,
                                       Connection &connection, PadFindingSink findings)
    : m_register(budgetRegister)
    , m_run(run)
    , m_connection(connection)
    , m_codeListLine(budgetRegister, RegisterLine::Part::CodeList, findings)
    , m_registerLine(budgetRegister, RegisterLine::Part::Register, findings)
    , m_findings(std::move(findings))
{ }

// The list's edited columns are the line's fields in order; its key columns are the year and
// the code(s).
NamedStatement BudgetRegisterFile::codeListStatement() const
{
    const PadCodeList &list = PadCodeList::of(m_register.codeList);
    QStringList columns;
    QStringList order;
    for (const PadCodeListField &field : list.fields) {
        columns << field.name;
        if (field.key)
            order << field.name;
    }
    // For example, with columns ANO, ORGAO, NOME where ANO and ORGAO are keys, this gives SELECT
    // ANO, ORGAO, NOME FROM the list's table WHERE its type column = :TIPO AND its owner column =
    // :CODGRPENT ORDER BY ANO, ORGAO.
    const QString sql
            = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :TIPO AND %4 = :CODGRPENT "
                             "ORDER BY %5")
                      .arg(columns.join(QStringLiteral(", ")), list.table, list.typeColumn,
                           list.ownerColumn, order.join(QStringLiteral(", ")));
    return {sql,
            {{QStringLiteral("TIPO"), Value(m_run.entity.tipoEntidade())},
             {QStringLiteral("CODGRPENT"), Value(m_run.entity.code)}}};
}

NamedStatement BudgetRegisterFile::statement()
{
    return m_register.statement(m_run, m_connection);
}

void BudgetRegisterFile::writeBody(PadFileBody &body)
{
    // The registers that leave rows out (organs and units) do so for a budget unit's column.
    if (m_register.leftOut) {
        // The findings name the file by its name up to the first dot, so a name X.ext gives X.
        const QString file = PadFileItems::file(m_register.item).fileName.section(u'.', 0, 0);
        m_leftOut = PadRegisterGaps(m_register.leftOutCode, file,
                                    QStringLiteral("a unidade orçamentária"),
                                    PadRegisterGaps::Gap::Value)
                            .report(m_connection, m_register.leftOut(m_run, m_connection),
                                    m_findings);
    }
    // The code list comes first and both parts must be written before UnlistedCodes runs, since
    // codes() holds only what each line collected while formatting.
    body.writeRows(codeListStatement(), m_codeListLine);
    body.writeRows(statement(), m_registerLine);
    m_unlisted = UnlistedCodes(m_register, m_run)
                         .report(m_connection, m_codeListLine.codes() + m_registerLine.codes(),
                                 m_findings);
}

PadFileState BudgetRegisterFile::finishedState() const
{
    // Either report alone marks the file Incorrect; the lines are still written.
    return m_leftOut || m_unlisted ? PadFileState::Incorrect : PadFileState::Written;
}

void BudgetRegisterFile::format(const PadRow &row, QString &line)
{
    m_registerLine.format(row, line);
}

PadBaseRows BudgetRegisterFile::baseRows()
{
    return PadBaseRows::registerRows(PadCodeList::of(m_register.codeList).table);
}
