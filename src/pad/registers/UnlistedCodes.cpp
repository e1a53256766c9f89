#include "UnlistedCodes.h"

#include "BudgetRegister.h"
#include "RegisterLine.h"

#include "pad/PadFileItems.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"

#include "platform/db/RowCursor.h"

namespace {

// The commitments EMPENHO lists: of a non-zero amount, no reinforcement, a budgetary allocation
// or an extra-budgetary one of ledger 3211 or 3212, dated up to the end of the period. Those it
// leaves out for a null are its own findings.
const QString listedCommitments = QStringLiteral(
        "WHERE A.VADEM <> 0.00 AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) "
        "AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE "
        "'3212%'))) AND A.DATAE <= :DTFIM ");

// The code expressions as the columns K1, K2...
QString keysOf(const QStringList &expressions)
{
    QStringList codes;
    for (int key = 0; key < int(expressions.size()); ++key)
        codes << expressions.at(key) + QStringLiteral(" AS K%1").arg(key + 1);
    return codes.join(QStringLiteral(", "));
}

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

UnlistedCodes::UnlistedCodes(const BudgetRegister &budgetRegister, const PadRun &run)
    : m_register(budgetRegister)
    , m_run(run)
{ }

// "K1, K2" under the alias, or bare.
QString UnlistedCodes::keyColumns(const QString &alias) const
{
    QStringList columns;
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    for (int key = 1; key <= int(m_register.codeUse.commitmentCodes.size()); ++key)
        columns << prefix + QStringLiteral("K%1").arg(key);
    return columns.join(QStringLiteral(", "));
}

// "+ 0" on the allocation's key: the run's allocations lead, their commitments are read through
// the allocation index.
QString UnlistedCodes::commitments() const
{
    return QStringLiteral("SELECT ") + keysOf(m_register.codeUse.commitmentCodes)
           + QStringLiteral(", 1 AS EMPENHOS, 0 AS FICHAS FROM DESPES A INNER JOIN DESDIS B ON "
                            "A.FICHA = B.FICHA + 0 ")
           + m_run.entity.joinAs(QStringLiteral("B")) + u' ' + listedCommitments
           + m_run.entity.filterAs(QStringLiteral("B"));
}

// The budgetary allocations, as BAL_DESP lists them.
QString UnlistedCodes::allocations() const
{
    const QStringList &expressions = m_register.codeUse.allocationCodes;
    if (expressions.isEmpty())
        return QString();
    return QStringLiteral(" UNION ALL SELECT ") + keysOf(expressions)
           + QStringLiteral(", 0 AS EMPENHOS, 1 AS FICHAS FROM DESDIS B ")
           + m_run.entity.joinAs(QStringLiteral("B")) + QStringLiteral(" WHERE NOT B.EXTRA = 'S'")
           + m_run.entity.filterAs(QStringLiteral("B"));
}

// The reasons for the used code bound as :K1, :K2...: what is missing (MISSING) and whether that
// is an empty column (GAP "V").
NamedStatement UnlistedCodes::reasons(const QStringList &code) const
{
    QString missing = QStringLiteral("CASE ");
    QString gap = QStringLiteral("CASE ");
    for (const RegisterCodeUse::Reason &reason : m_register.codeUse.reasons) {
        missing += QStringLiteral("WHEN %1 THEN %2 ").arg(reason.condition, quoted(reason.missing));
        gap += QStringLiteral("WHEN %1 THEN '%2' ")
                       .arg(reason.condition, reason.gap == PadRegisterGaps::Gap::Value
                                                      ? QStringLiteral("V")
                                                      : QStringLiteral("R"));
    }
    QStringList keys;
    NamedStatement statement;
    for (int key = 1; key <= int(code.size()); ++key) {
        keys << QStringLiteral("CAST(:K%1 AS VARCHAR(%2)) AS K%1").arg(key).arg(keyLength);
        statement.setParam(QStringLiteral("K%1").arg(key), Value(code.at(key - 1)));
    }
    statement.sql
            = QStringLiteral("SELECT ") + missing
              + QStringLiteral("ELSE %1 END AS MISSING, ").arg(quoted(m_register.codeUse.listedRow))
              + gap + QStringLiteral("ELSE 'R' END AS GAP FROM (SELECT ")
              + keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE) U");
    return statement;
}

NamedStatement UnlistedCodes::usedCodes() const
{
    // A null code is EMPENHO's or BAL_DESP's own finding, and the register's only where it
    // names the empty columns.
    QStringList present {QStringLiteral("1 = 1")};
    for (int key = 1; key <= int(m_register.codeUse.commitmentCodes.size()); ++key) {
        if (m_register.codeUse.emptyCodeColumns.isEmpty())
            present << QStringLiteral("V.K%1 IS NOT NULL").arg(key);
    }
    const QString sql = QStringLiteral("SELECT ") + keyColumns(QString())
                        + QStringLiteral(", SUM(EMPENHOS) AS EMPENHOS, SUM(FICHAS) AS FICHAS "
                                         "FROM (")
                        + commitments() + allocations() + QStringLiteral(") V WHERE ")
                        + present.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ")
                        + keyColumns(QString()) + QStringLiteral(" ORDER BY ")
                        + keyColumns(QString());
    return {sql, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

bool UnlistedCodes::report(Connection &connection, const QSet<QString> &listed,
                           const PadFindingSink &findings) const
{
    if (m_register.codeUse.commitmentCodes.isEmpty())
        return false;
    RowCursor cursor(connection, usedCodes());
    cursor.open();
    const int keys = int(m_register.codeUse.commitmentCodes.size());
    const int commitmentCount = cursor.column(u"EMPENHOS");
    const int allocationCount = cursor.column(u"FICHAS");
    bool any = false;
    while (cursor.next()) {
        QStringList values;
        for (int key = 0; key < keys; ++key)
            values << cursor.text(key);
        if (const int empty = emptyKey(cursor); empty >= 0) {
            any = true;
            values[empty] = QStringLiteral("(vazio)");
            if (findings) {
                findings(finding(values.join(u'/'),
                                 m_register.codeUse.emptyCodeColumns.value(empty), true,
                                 cursor.integer(commitmentCount), cursor.integer(allocationCount)));
            }
            continue;
        }
        const QStringList code = RegisterLine::codeFields(m_register, values);
        if (listed.contains(code.join(QString())))
            continue;
        any = true;
        if (findings) {
            const Reason reason = reasonOf(connection, values);
            findings(finding(code.join(u'/'), reason.missing, reason.emptyColumn,
                             cursor.integer(commitmentCount), cursor.integer(allocationCount)));
        }
    }
    return any;
}

// Only the few codes the file does not list are looked up for their reason: the reasons read
// whole registers and allocation tables, of every entity.
UnlistedCodes::Reason UnlistedCodes::reasonOf(Connection &connection, const QStringList &code) const
{
    RowCursor cursor(connection, reasons(code));
    cursor.open();
    cursor.next();
    return {cursor.text(cursor.column(u"MISSING")).trimmed(),
            cursor.text(cursor.column(u"GAP")) == u"V"};
}

// The first code column of the row that is null, or -1.
int UnlistedCodes::emptyKey(const RowCursor &row) const
{
    for (int key = 0; key < int(m_register.codeUse.commitmentCodes.size()); ++key) {
        if (row.isNull(key))
            return key;
    }
    return -1;
}

PadFinding UnlistedCodes::finding(const QString &code, const QString &missing, bool emptyColumn,
                                  qint64 commitmentCount, qint64 allocationCount) const
{
    const QString file = PadFileItems::file(m_register.item).fileName.section(u'.', 0, 0);
    PadFinding finding
            = PadRegisterGaps(m_register.codeUse.findingCode, file,
                              QStringLiteral("os empenhos e as fichas que usam o código"),
                              emptyColumn ? PadRegisterGaps::Gap::Value
                                          : PadRegisterGaps::Gap::Register)
                      .finding(file + QStringLiteral(": ") + code, missing);
    QStringList uses;
    if (commitmentCount > 0) {
        uses << QStringLiteral("%1 empenho(s) (EMPENHO, LIQUIDAC, PAGAMENT)").arg(commitmentCount);
    }
    if (allocationCount > 0)
        uses << QStringLiteral("%1 ficha(s) de dotação (BAL_DESP)").arg(allocationCount);
    finding.error
            += QStringLiteral(" O código é usado por %1.").arg(uses.join(QStringLiteral(" e ")));
    return finding;
}
