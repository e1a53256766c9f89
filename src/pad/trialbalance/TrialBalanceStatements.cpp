#include "TrialBalanceStatements.h"

#include "pad/PadRun.h"

#include <QStringList>

namespace {

// The debit side of the balance of a group of journal lines: debits less credits when the
// debits exceed the credits, else zero; and the credit side: credits less debits otherwise.
const QString debitBalance
        = QStringLiteral("CASE WHEN COALESCE(SUM(A.DEBIT),0) > COALESCE(SUM(A.CREDI),0) "
                         "THEN COALESCE(SUM(A.DEBIT),0) - COALESCE(SUM(A.CREDI),0) "
                         "ELSE 0.00 END");
const QString creditBalance
        = QStringLiteral("CASE WHEN COALESCE(SUM(A.DEBIT),0) > COALESCE(SUM(A.CREDI),0) "
                         "THEN 0.00 "
                         "ELSE COALESCE(SUM(A.CREDI),0) - COALESCE(SUM(A.DEBIT),0) END");

const QString keyColumns
        = QStringLiteral("UNIORCAM, BALCO, TITCO, TIPO, GRUPO, D_C, ISF, RECURSO_VINCULADO");

const QString totals = QStringLiteral("SUM(SALDO_ANTERIOR_DEVEDOR) AS SALDO_ANTERIOR_DEVEDOR, "
                                      "SUM(SALDO_ANTERIOR_CREDOR) AS SALDO_ANTERIOR_CREDOR, "
                                      "SUM(DEBITO) AS DEBITO, SUM(CREDITO) AS CREDITO, "
                                      "SUM(SALDO_ATUAL_DEVEDOR) AS SALDO_ATUAL_DEVEDOR, "
                                      "SUM(SALDO_ATUAL_CREDOR) AS SALDO_ATUAL_CREDOR ");

const QString noBalances = QStringLiteral("0.00 AS SALDO_ANTERIOR_DEVEDOR, "
                                          "0.00 AS SALDO_ANTERIOR_CREDOR, ");
const QString noMovement = QStringLiteral("0.00 AS DEBITO, 0.00 AS CREDITO, ");
const QString noClosing = QStringLiteral("0.00 AS SALDO_ATUAL_DEVEDOR, "
                                         "0.00 AS SALDO_ATUAL_CREDOR ");

} // namespace

TrialBalanceStatements::TrialBalanceStatements(const PadRun &run, const TrialBalanceKind &kind)
    : m_run(run)
    , m_kind(kind)
    , m_firstDay(run.year.toInt(), 1, 1)
{ }

// The journal lines of the entity summed per chart position (the account's codes at the ten
// levels), for the synthetic accounts above them.
NamedStatement TrialBalanceStatements::journalSums() const
{
    QStringList levels;
    for (int level = 1; level <= LevelSums::levelCount; ++level)
        levels << QStringLiteral("Y.N%1").arg(level);
    const QString movement = QStringLiteral("Z.DATAE >= :DTINI AND Z.DATAE <= :DTFIM AND Z.IE > 1");
    const QString closing = QStringLiteral("Z.DATAE <= :DTFIM");
    const QString sql
            = QStringLiteral("SELECT ") + levels.join(QStringLiteral(", "))
              + QStringLiteral(", SUM(CASE WHEN Z.IE <= 1 THEN Z.DEBIT END) AS ABERTURA_DEBITO, "
                               "SUM(CASE WHEN Z.IE <= 1 THEN Z.CREDI END) AS ABERTURA_CREDITO, ")
              + QStringLiteral("SUM(CASE WHEN %1 THEN Z.DEBIT END) AS DEBITO, "
                               "SUM(CASE WHEN %1 THEN Z.CREDI END) AS CREDITO, "
                               "SUM(CASE WHEN %2 THEN Z.DEBIT END) AS ATUAL_DEBITO, "
                               "SUM(CASE WHEN %2 THEN Z.CREDI END) AS ATUAL_CREDITO ")
                        .arg(movement, closing)
              + QStringLiteral("FROM CONDIA_TCE Z INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO "
                               "WHERE ")
              + entriesUpTo(u"Z") + m_run.entity.filterOn(QStringLiteral("Z.UG"))
              + QStringLiteral(" GROUP BY ") + levels.join(QStringLiteral(", "));
    const QDate end = m_kind.syntheticToYearEnd ? QDate(m_firstDay.year(), 12, 31) : m_run.end;
    return {sql,
            {{QStringLiteral("DTINI"), Value(m_firstDay)}, {QStringLiteral("DTFIM"), Value(end)}}};
}

NamedStatement TrialBalanceStatements::synthetic(int level) const
{
    QString condition = QStringLiteral(" WHERE A.BALCO = A.N%1 ").arg(level);
    if (level > 1)
        condition += QStringLiteral("AND A.N%1 <> A.N%2 ").arg(level).arg(level - 1);
    return {QStringLiteral("SELECT '0000' AS UNIORCAM, A.BALCO, A.TITCO, A.TIPO, A.GRUPO, A.D_C, "
                           "'' AS ISF, '0000' AS RECURSO_VINCULADO FROM CONPLA_TCE A ")
                    + condition + QStringLiteral(" AND A.TIPO = 'S' ORDER BY A.BALCO"),
            {}};
}

NamedStatement TrialBalanceStatements::analytic() const
{
    const QString opening = debitBalance + QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ")
                            + creditBalance + QStringLiteral(" AS SALDO_ANTERIOR_CREDOR, ")
                            + noMovement + noClosing;
    const QString movement = noBalances
                             + QStringLiteral("coalesce(sum(a.DEBIT), 0) AS DEBITO, "
                                              "coalesce(sum(a.CREDI), 0) AS CREDITO, ")
                             + noClosing;
    const QString closing = noBalances + noMovement + debitBalance
                            + QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ") + creditBalance
                            + QStringLiteral(" AS SALDO_ATUAL_CREDOR ");
    const QString sql
            = QStringLiteral("WITH RECURSIVE TABELA AS (")
              + analyticSelect(opening, QStringLiteral("    WHERE (A.IE <= 1) "))
              + QStringLiteral("    UNION ")
              + analyticSelect(movement, QStringLiteral("    WHERE (A.IE > 1) AND ")
                                                 + entriesUpTo(u"A")
                                                 + QStringLiteral("AND (A.DATAE >= :DTINI "
                                                                  "AND A.DATAE <= :DTFIM) "))
              + QStringLiteral("    UNION ")
              + analyticSelect(closing, QStringLiteral("    WHERE ") + entriesUpTo(u"A")
                                                + QStringLiteral("AND (A.DATAE <= :DTFIM) "))
              + QStringLiteral(") SELECT ") + keyColumns + QStringLiteral(", ") + totals
              + QStringLiteral("FROM TABELA GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 2, 1, 7, 8");
    return {sql,
            {{QStringLiteral("DTINI"), Value(m_firstDay)},
             {QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

QString TrialBalanceStatements::analyticSelect(const QString &amounts,
                                               const QString &conditions) const
{
    return QStringLiteral("    SELECT B.TIPO_TCE4 as UNIORCAM, A.BALCO, C.TITCO, C.TIPO, "
                          "C.GRUPO, C.D_C, COALESCE(A.ISF, C.IDENTIFICADOR_SUP_FINAN) AS ISF, ")
           + resourceColumn() + QStringLiteral(" AS RECURSO_VINCULADO, ") + amounts
           + QStringLiteral("    FROM CONDIA_TCE A "
                            "    INNER JOIN TABEMPRESA B on B.EMPRESA = A.UG "
                            "    INNER JOIN CONPLA_TCE C on C.BALCO = A.BALCO ")
           + conditions + QStringLiteral("    AND C.TIPO = 'A' ")
           + m_run.entity.filterOn(QStringLiteral("A.UG"))
           + QStringLiteral("    GROUP BY 1,2,3,4,5,6,7,8 ");
}

// The journal line's resource for the accounts of the kind's prefixes, "0000" for the others.
QString TrialBalanceStatements::resourceColumn() const
{
    const QString resource = m_run.parameters.vSIAPC == u"V"
                                     ? QStringLiteral("SUBSTRING(A.VINGRUPO FROM 3 FOR 1) || "
                                                      "A.VINCODIGO")
                                     : QStringLiteral("A.FONCODIGO");
    QStringList prefixes;
    for (const QString &prefix : m_kind.resourcePrefixes) {
        prefixes << QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR %1) = '%2'")
                            .arg(prefix.size())
                            .arg(prefix);
    }
    return QStringLiteral("CASE WHEN ") + prefixes.join(QStringLiteral(" OR "))
           + QStringLiteral(" THEN ") + resource + QStringLiteral(" ELSE '0000' END");
}

// "(Z.IE <= 30) " for the journal's alias Z, or 34 with the closing entries.
QString TrialBalanceStatements::entriesUpTo(QStringView alias) const
{
    return QStringLiteral("(%1.IE <= %2) ").arg(alias).arg(m_kind.lastEntryKind);
}

std::vector<NamedStatement> TrialBalanceStatements::all() const
{
    std::vector<NamedStatement> statements {journalSums()};
    for (int level = 1; level <= LevelSums::levelCount; ++level)
        statements.push_back(synthetic(level));
    statements.push_back(analytic());
    return statements;
}
