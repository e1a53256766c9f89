#include "TrialBalanceStatements.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/journal/JournalLineGaps.h"

#include <QStringList>

#include <algorithm>

namespace {

// The debit side of a balance: debits less credits when the debits exceed the credits, else
// zero; and the credit side: credits less debits otherwise.
QString debitSide(const QString &debits, const QString &credits)
{
    return QStringLiteral("CASE WHEN COALESCE(%1,0) > COALESCE(%2,0) "
                          "THEN COALESCE(%1,0) - COALESCE(%2,0) ELSE 0.00 END")
            .arg(debits, credits);
}

QString creditSide(const QString &debits, const QString &credits)
{
    return QStringLiteral("CASE WHEN COALESCE(%1,0) > COALESCE(%2,0) "
                          "THEN 0.00 ELSE COALESCE(%2,0) - COALESCE(%1,0) END")
            .arg(debits, credits);
}

// The analytic rows' amounts from the journal totals J of their key.
const QString analyticAmounts
        = debitSide(QStringLiteral("SUM(J.ABERTURA_DEBITO)"),
                    QStringLiteral("SUM(J.ABERTURA_CREDITO)"))
          + QStringLiteral(" AS SALDO_ANTERIOR_DEVEDOR, ")
          + creditSide(QStringLiteral("SUM(J.ABERTURA_DEBITO)"),
                       QStringLiteral("SUM(J.ABERTURA_CREDITO)"))
          + QStringLiteral(" AS SALDO_ANTERIOR_CREDOR, COALESCE(SUM(J.DEBITO), 0) AS DEBITO, "
                           "COALESCE(SUM(J.CREDITO), 0) AS CREDITO, ")
          + debitSide(QStringLiteral("SUM(J.ATUAL_DEBITO)"), QStringLiteral("SUM(J.ATUAL_CREDITO)"))
          + QStringLiteral(" AS SALDO_ATUAL_DEVEDOR, ")
          + creditSide(QStringLiteral("SUM(J.ATUAL_DEBITO)"),
                       QStringLiteral("SUM(J.ATUAL_CREDITO)"))
          + QStringLiteral(" AS SALDO_ATUAL_CREDOR ");

} // namespace

TrialBalanceStatements::TrialBalanceStatements(const PadRun &run, const TrialBalanceKind &kind)
    : m_run(run)
    , m_kind(kind)
    , m_firstDay(run.year.toInt(), 1, 1)
{ }

// The journal totals per account joined to the chart, for the synthetic accounts above them: the
// journal is summed before the join, so that only one row per account meets the chart. A group's
// lines, much of the journal, can be summed in the account index's order without a sort, each
// line's entity looked up among the members; an entity's few lines are read through the entity
// index and sorted, the account grouped as an expression ("|| ''") so that the engine does not
// walk every entity's lines in account order.
NamedStatement TrialBalanceStatements::journalSums() const
{
    const QString account = m_run.entity.isGroup() ? QStringLiteral("A.BALCO")
                                                   : QStringLiteral("A.BALCO || '' AS BALCO");
    QStringList levels;
    for (int level = 1; level <= LevelSums::levelCount; ++level)
        levels << QStringLiteral("Y.N%1").arg(level);
    const QString sql
            = QStringLiteral("SELECT ") + levels.join(QStringLiteral(", "))
              + QStringLiteral(", J.ABERTURA_DEBITO, J.ABERTURA_CREDITO, J.DEBITO, J.CREDITO, "
                               "J.ATUAL_DEBITO, J.ATUAL_CREDITO FROM (")
              + journalTotals(account, 1)
              + QStringLiteral(") J INNER JOIN CONPLA_TCE Y ON Y.BALCO = J.BALCO");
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

// The journal totals per entity, account, surplus indicator and the columns the resource is
// made of, in one pass; then the entity's unit, the chart's columns of the account and the
// resource, summed per unit. The units and the resources are taken after the sums, so that they
// are worked out once per group instead of once per line. The indicator falls back to the
// account's.
NamedStatement TrialBalanceStatements::analytic() const
{
    const QStringList sources = resourceSources();
    const QString keys = QStringLiteral("A.UG, A.BALCO, A.ISF, A.") + sources.join(u", A.");
    const QString sql
            = QStringLiteral("SELECT B.TIPO_TCE4 AS UNIORCAM, J.BALCO, C.TITCO, C.TIPO, C.GRUPO, "
                             "C.D_C, COALESCE(J.ISF, C.IDENTIFICADOR_SUP_FINAN) AS ISF, ")
              + resourceColumn(u"J") + QStringLiteral(" AS RECURSO_VINCULADO, ") + analyticAmounts
              + QStringLiteral("FROM (") + journalTotals(keys, 3 + int(sources.size()))
              + QStringLiteral(") J INNER JOIN TABEMPRESA B ON B.EMPRESA = J.UG "
                               "INNER JOIN CONPLA_TCE C ON C.BALCO = J.BALCO "
                               "WHERE C.TIPO = 'A' GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 2, 1, 7, 8");
    return {sql,
            {{QStringLiteral("DTINI"), Value(m_firstDay)},
             {QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

// The journal lines of the entity summed per the first keyCount columns: the opening debits and
// credits (kinds up to 1, any date), the year's (kinds above 1, from :DTINI to :DTFIM) and the
// closing ones (up to :DTFIM), of the kinds up to the kind's last only. A key whose lines count
// in none of them gives no row.
QString TrialBalanceStatements::journalTotals(const QString &keys, int keyCount) const
{
    const QString opening = QStringLiteral("A.IE <= 1");
    const QString movement = QStringLiteral("A.IE > 1 AND A.DATAE >= :DTINI AND A.DATAE <= :DTFIM");
    const QString closing = QStringLiteral("A.DATAE <= :DTFIM");
    QStringList groups;
    for (int key = 1; key <= keyCount; ++key)
        groups << QString::number(key);
    return QStringLiteral("SELECT ") + keys
           + QStringLiteral(", SUM(CASE WHEN %1 THEN A.DEBIT END) AS ABERTURA_DEBITO, "
                            "SUM(CASE WHEN %1 THEN A.CREDI END) AS ABERTURA_CREDITO, "
                            "SUM(CASE WHEN %2 THEN A.DEBIT END) AS DEBITO, "
                            "SUM(CASE WHEN %2 THEN A.CREDI END) AS CREDITO, "
                            "SUM(CASE WHEN %3 THEN A.DEBIT END) AS ATUAL_DEBITO, "
                            "SUM(CASE WHEN %3 THEN A.CREDI END) AS ATUAL_CREDITO ")
                     .arg(opening, movement, closing)
           + QStringLiteral("FROM CONDIA_TCE A ") + m_run.entity.joinOn(QStringLiteral("A.UG"))
           + QStringLiteral("WHERE ") + entriesUpTo(u"A")
           + QStringLiteral("AND (%1 OR %2) AND ").arg(opening, closing)
           + JournalLineGaps::countable(QStringLiteral("A")) + QStringLiteral(" AND ")
           + resourceKnown(u"A") + m_run.entity.filterOn(QStringLiteral("A.UG"))
           + QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
}

// The journal line columns the resource is made of.
QStringList TrialBalanceStatements::resourceSources() const
{
    if (m_run.parameters.vSIAPC == u"V")
        return {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")};
    return {QStringLiteral("FONCODIGO")};
}

// The resource of the row of alias (a journal line, or the totals of such lines with its
// BALCO and resourceSources): for the accounts of the kind's prefixes, "0000" for the others.
QString TrialBalanceStatements::resourceColumn(QStringView alias) const
{
    const QString resource
            = m_run.parameters.vSIAPC == u"V"
                      ? QStringLiteral("SUBSTRING(%1.VINGRUPO FROM 3 FOR 1) || %1.VINCODIGO")
                                .arg(alias)
                      : QStringLiteral("%1.FONCODIGO").arg(alias);
    return QStringLiteral("CASE WHEN ") + takesResource(alias) + QStringLiteral(" THEN ") + resource
           + QStringLiteral(" ELSE '0000' END");
}

// The journal line of alias has its resource, or its account takes none.
QString TrialBalanceStatements::resourceKnown(QStringView alias) const
{
    QStringList present;
    for (const QString &column : resourceSources())
        present << QStringLiteral("%1.%2 IS NOT NULL").arg(alias, column);
    return QStringLiteral("(NOT ") + takesResource(alias) + QStringLiteral(" OR ")
           + present.join(QStringLiteral(" AND ")) + u')';
}

// The account of the row of alias is one of the kind's prefixes, whose lines carry a resource.
QString TrialBalanceStatements::takesResource(QStringView alias) const
{
    QStringList prefixes;
    for (const QString &prefix : m_kind.resourcePrefixes) {
        prefixes << QStringLiteral("SUBSTRING(%1.BALCO FROM 1 FOR %2) = '%3'")
                            .arg(alias)
                            .arg(prefix.size())
                            .arg(prefix);
    }
    return u'(' + prefixes.join(QStringLiteral(" OR ")) + u')';
}

// "(Z.IE <= 30) " for the journal's alias Z, or 34 with the closing entries.
QString TrialBalanceStatements::entriesUpTo(QStringView alias) const
{
    return QStringLiteral("(%1.IE <= %2) ").arg(alias).arg(m_kind.lastEntryKind);
}

// Each line of the journal is read once: the derived table keeps the lines with a gap, each
// with the key and missing column of every gap it has; the join with the three gaps gives a row
// per line and gap. The lines lead the join (an outer join keeps that order), so that the journal
// is not read once per gap.
NamedStatement TrialBalanceStatements::journalLineGaps() const
{
    const QString withoutChart = lineWithoutChart();
    const QString nullValue = lineWithNullValue();
    const QString withoutResource = lineWithoutResource();
    QString resourceMissing = QStringLiteral("CASE");
    for (const QString &column : resourceSources())
        resourceMissing += QStringLiteral(" WHEN A.%1 IS NULL THEN 'CONDIA_TCE.%1'").arg(column);
    const auto when = [](const QString &condition, const QString &value) {
        return QStringLiteral("CASE WHEN ") + condition + QStringLiteral(" THEN ") + value
               + QStringLiteral(" END");
    };
    const QString lines
            = QStringLiteral("SELECT ") + when(withoutChart, QStringLiteral("'UG: ' || A.UG"))
              + QStringLiteral(" AS K1, ")
              + when(withoutChart, QStringLiteral("'CONTA: ' || A.BALCO"))
              + QStringLiteral(" AS M1, ") + when(nullValue, JournalLineGaps::lineKey())
              + QStringLiteral(" AS K2, ") + when(nullValue, JournalLineGaps::firstNullValue())
              + QStringLiteral(" AS M2, ")
              + when(withoutResource,
                     QStringLiteral("'UG: ' || A.UG || ', CONTA: ' || A.BALCO || "
                                    "COALESCE(', SEQ_SAGRES: ' || A.SEQ_SAGRES, '')"))
              + QStringLiteral(" AS K3, ")
              + when(withoutResource, resourceMissing + QStringLiteral(" END"))
              + QStringLiteral(" AS M3 FROM CONDIA_TCE A ")
              + m_run.entity.joinOn(QStringLiteral("A.UG")) + QStringLiteral("WHERE ((")
              + withoutChart + QStringLiteral(") OR (") + nullValue + QStringLiteral(") OR (")
              + withoutResource + QStringLiteral("))")
              + m_run.entity.filterOn(QStringLiteral("A.UG"));
    const QString chartGap = QString::number(int(JournalGap::AccountWithoutChart));
    const QString valueGap = QString::number(int(JournalGap::NullValue));
    const QString resourceGap = QString::number(int(JournalGap::WithoutResource));
    const QString gaps
            = QStringLiteral("SELECT %1 AS GAP FROM RDB$DATABASE UNION ALL SELECT %2 FROM "
                             "RDB$DATABASE UNION ALL SELECT %3 FROM RDB$DATABASE")
                      .arg(chartGap, valueGap, resourceGap);
    const QString perGap
            = QStringLiteral("SELECT G.GAP, CASE G.GAP WHEN %1 THEN L.K1 WHEN %2 THEN L.K2 ELSE "
                             "L.K3 END AS ROW_KEY, CASE G.GAP WHEN %1 THEN L.M1 WHEN %2 THEN L.M2 "
                             "ELSE L.M3 END AS MISSING FROM (")
                      .arg(chartGap, valueGap)
              + lines + QStringLiteral(") L LEFT JOIN (") + gaps
              + QStringLiteral(") G ON (G.GAP = %1 AND L.K1 IS NOT NULL) OR (G.GAP = %2 AND L.K2 "
                               "IS NOT NULL) OR (G.GAP = %3 AND L.K3 IS NOT NULL)")
                        .arg(chartGap, valueGap, resourceGap);
    return journalCheck(QStringLiteral("SELECT P.GAP, P.ROW_KEY, P.MISSING FROM (") + perGap
                        + QStringLiteral(") P ORDER BY P.GAP, CASE WHEN P.GAP = %1 THEN P.MISSING "
                                         "ELSE P.ROW_KEY END, CASE WHEN P.GAP = %1 THEN P.ROW_KEY "
                                         "ELSE P.MISSING END")
                                  .arg(chartGap));
}

// These conditions leave out the entity filter, which journalLineGaps() gives once. A line the
// sums would read but for its account, which the chart lacks. A line without
// account is one of lineWithNullValue().
QString TrialBalanceStatements::lineWithoutChart() const
{
    return QStringLiteral("A.BALCO IS NOT NULL AND ") + kindsAndDates(QString())
           + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE C WHERE C.BALCO = "
                            "A.BALCO)");
}

// A line of no kind is of none of the kinds the file reads, and may be one of them.
QString TrialBalanceStatements::lineWithNullValue() const
{
    return kindsAndDates(QStringLiteral(" OR A.DATAE IS NULL"),
                         QStringLiteral(" OR ")
                                 + JournalLineGaps::withoutKindButEvent(QStringLiteral("A")))
           + QStringLiteral(" AND ") + JournalLineGaps::anyNullValue();
}

// A line the sums would read but for its empty resource; the first empty column names it.
QString TrialBalanceStatements::lineWithoutResource() const
{
    QStringList anyNull;
    for (const QString &column : resourceSources())
        anyNull << QStringLiteral("A.%1 IS NULL").arg(column);
    return kindsAndDates(QString()) + QStringLiteral(" AND ")
           + JournalLineGaps::countable(QStringLiteral("A")) + QStringLiteral(" AND ")
           + takesResource(u"A") + QStringLiteral(" AND (") + anyNull.join(QStringLiteral(" OR "))
           + u')';
}

NamedStatement TrialBalanceStatements::chartAccountsWithNullColumns() const
{
    return journalCheck(JournalLineGaps::chartAccountsWithNullColumns(
            m_run.entity.joinOn(QStringLiteral("A.UG")), journalLines(QString())));
}

// The chart leads: a synthetic account's few lines, usually none, are found through the account
// index.
NamedStatement TrialBalanceStatements::syntheticAccountsWithLines() const
{
    return journalCheck(QStringLiteral("SELECT C.BALCO FROM CONPLA_TCE C WHERE C.TIPO <> 'A' AND "
                                       "EXISTS (SELECT 1 FROM CONDIA_TCE A ")
                        + m_run.entity.joinOn(QStringLiteral("A.UG"))
                        + QStringLiteral("WHERE A.BALCO = C.BALCO AND ") + journalLines(QString())
                        + QStringLiteral(" AND ") + JournalLineGaps::countable(QStringLiteral("A"))
                        + QStringLiteral(") ORDER BY 1"));
}

// The journal lines of A (CONDIA_TCE) that the sums read, whatever their amounts, and those
// that orAlso adds ("OR ...") to the date condition and orKind to the kind condition.
QString TrialBalanceStatements::journalLines(const QString &orAlso, const QString &orKind) const
{
    return kindsAndDates(orAlso, orKind) + m_run.entity.filterOn(QStringLiteral("A.UG"));
}

// journalLines() of any entity.
QString TrialBalanceStatements::kindsAndDates(const QString &orAlso, const QString &orKind) const
{
    return u'(' + entriesUpTo(u"A") + orKind
           + QStringLiteral(") AND (A.IE <= 1 OR A.DATAE <= :DTFIM") + orAlso + u')';
}

// A check over the lines of journalLines(), up to the later of the two ends the file reads.
NamedStatement TrialBalanceStatements::journalCheck(const QString &sql) const
{
    const QDate end = m_kind.syntheticToYearEnd ? QDate(m_firstDay.year(), 12, 31) : m_run.end;
    return {sql, {{QStringLiteral("DTFIM"), Value(std::max(end, m_run.end))}}};
}

std::vector<NamedStatement> TrialBalanceStatements::all() const
{
    std::vector<NamedStatement> statements {journalSums()};
    for (int level = 1; level <= LevelSums::levelCount; ++level)
        statements.push_back(synthetic(level));
    statements.push_back(analytic());
    return statements;
}
