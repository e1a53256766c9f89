/*
 * Builds the SQL statements of the expenditure balance for one run. Each statement starts from
 * keyColumns, which selects the eight allocation-key columns of DESDIS under alias y. Each one
 * then joins the run's entity and ends with the entity's filter. The movement and allocation sums
 * group by those eight columns. movements turns the movementQueries table into one year-to-date
 * statement per row, bound to DTINI, the first of January of the run's year, and DTFIM, the run's
 * end. The other statements list the allocations and movements that the sums leave out because of
 * a null. The object keeps a reference to the run, so the run must outlive it.
 */
#include "BalDespStatements.h"

#include "pad/PadRun.h"
#include "pad/SqlDateText.h"
#include "pad/expenditure/ResourceRegister.h"

#include <QDate>
#include <QStringList>

namespace {

// One movement: its sum, its sources, the date column of the window and its other conditions.
struct MovementQuery
{
    // The movement this row stands for; movements pairs it with the statement, and columnOf looks
    // rows up by it.
    Movement movement;
    // The alias inside sum; columnOf returns this text, so it must match the alias written in sum.
    const char *column;
    const char *sum;
    const char *sources;
    // The date compared with :DTINI and :DTFIM: the view's own date for settlements and payments,
    // the commitment's or alteration's otherwise.
    const char *date;
    // Appended right after the date window, so each entry starts with "and" and ends with a space
    // before the entity filter.
    const char *conditions;
};

// "+ 0" on the allocation's and the commitment's keys: the run's allocations lead and their
// commitments, alterations, settlements and payments are read through their indexes, not the
// whole group's rows.
const char *const commitments = "from DESPES x inner join DESDIS y on x.FICHA = y.FICHA + 0 ";
// Settlements and payments reach their allocation through their commitment (PKEMP), so the
// conditions on x.REFORCO read the commitment's flag.
const char *const settlements = "from VIEWLIQ z inner join DESPES x on z.PKEMP = x.PKEMP + 0 "
                                "inner join DESDIS y on x.FICHA = y.FICHA + 0 ";
const char *const payments = "from VIEWVAPAG z inner join DESPES x on z.PKEMP = x.PKEMP + 0 "
                             "inner join DESDIS y on x.FICHA = y.FICHA + 0 ";
const char *const alterations = "from DESALD x inner join DESDIS y on x.FICHA = y.FICHA + 0 ";

// Commitments, settlements and payments count for budget allocations and without
// reinforcements; supplements are the alterations of kinds 1 to 4, reallocations kind 9. An
// allocation of no kind (EXTRA null) adds nothing: the file leaves it out and reports it.
const MovementQuery movementQueries[] = {
        {Movement::Empenhado, "EMPENHADO", "cast(sum(x.VADEM) as numeric(18,2)) as EMPENHADO",
         commitments, "x.DATAE",
         "and (x.VADEM <> 0.00) and not y.EXTRA = 'S' "
         "and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL)) "},
        {Movement::Liquidado, "LIQUIDADO", "cast(sum(z.VADEM) as numeric(14,2)) AS LIQUIDADO",
         settlements, "z.DATAE",
         "and (z.VADEM <> 0.00) and not y.EXTRA = 'S' "
         "and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL)) "},
        {Movement::Pago, "PAGO", "cast(sum(z.VAPAG) as numeric(14,2))  AS PAGO", payments,
         "z.DTPAG",
         "and  (z.VAPAG <> 0.00) and not y.EXTRA = 'S' "
         "and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL)) "},
        {Movement::SuplPositivo, "SUPLPOSITIVO",
         "cast(sum(x.VALOR) as numeric(14,2)) AS SUPLPOSITIVO", alterations, "x.DTLAN",
         "and  (((x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) "
         "and (y.CREDITO IS NULL OR y.CREDITO <> 'ES'))) "
         "and not y.EXTRA = 'S' and x.VALOR > 0.00 "},
        {Movement::SuplEspecial, "SUPLESPECIAL",
         "cast(sum(x.VALOR) as numeric(14,2)) AS SUPLESPECIAL", alterations, "x.DTLAN",
         "and (x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and y.CREDITO = 'ES' "
         "and not y.EXTRA = 'S' and x.VALOR > 0.00 "},
        {Movement::SuplExtra, "SUPLEXTRA", "cast(sum(x.VALOR) as numeric(14,2)) as SUPLEXTRA",
         alterations, "x.DTLAN",
         "and (x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and y.EXTRA = 'S' "
         "and x.VALOR > 0.00 "},
        {Movement::SuplNegativo, "SUPLNEGATIVO",
         "cast(sum(x.VALOR) as numeric(14,2)) as SUPLNEGATIVO", alterations, "x.DTLAN",
         "and (x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and x.VALOR < 0.00 "
         "and y.EXTRA is not null "},
        {Movement::RemanejaPositivo, "REMANEJAPOSITIVO",
         "cast(sum(x.VALOR) as numeric(14,2)) as REMANEJAPOSITIVO", alterations, "x.DTLAN",
         "and x.IE = 9 and x.VALOR > 0.00 "
         "and y.EXTRA is not null "},
        {Movement::RemanejaNegativo, "REMANEJANEGATIVO",
         "cast(sum(x.VALOR) as numeric(14,2)) as REMANEJANEGATIVO", alterations, "x.DTLAN",
         "and x.IE = 9 and x.VALOR < 0.00 "
         "and y.EXTRA is not null "},
};

// Groups by position over the eight key columns of keyColumns; adding a key column there needs one
// more position here and in the allocations' order by.
const QString grouping = QStringLiteral(" group by 1,2,3,4,5,6,7,8");

// A movement whose amount is null: what names it ("%1" its date), the empty column, its
// sources, its date and its other conditions; the movement statements' sums would skip it.
struct NullMovement
{
    // SQL for ROW_KEY; a "%1" in it is replaced by the date column rendered through sqlDateText.
    const char *rowKey;
    // Written as a literal into the MISSING column.
    const char *column;
    const char *sources;
    const char *date;
    // Starts with "and"; for the commitment, settlement and payment entries, countedCommitment is
    // appended to it.
    const char *conditions;
};

// Limits the null checks of commitments, settlements and payments to the rows their sums would
// count; the alteration entry carries its own EXTRA test instead.
const char *const countedCommitment
        = "and not y.EXTRA = 'S' and ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL)) ";

// The alteration entry covers kinds 1 to 4 and 9, the kinds the six alteration sums read, in a
// single check.
const NullMovement nullMovements[] = {
        {"'PKEMP: ' || x.PKEMP", "DESPES.VADEM", commitments, "x.DATAE", "and x.VADEM is null "},
        {"'PKEMP: ' || z.PKEMP", "VIEWLIQ.VADEM", settlements, "z.DATAE", "and z.VADEM is null "},
        {"'PKEMP: ' || z.PKEMP", "VIEWVAPAG.VAPAG", payments, "z.DTPAG", "and z.VAPAG is null "},
        {"'FICHA: ' || x.FICHA || ', DATA: ' || %1", "DESALD.VALOR", alterations, "x.DTLAN",
         "and x.VALOR is null and (x.IE between 1 and 4 or x.IE = 9) and y.EXTRA is not null "},
};

} // namespace

BalDespStatements::BalDespStatements(const PadRun &run)
    : m_run(run)
{ }

// Each statement gets its own DTINI and DTFIM bindings from movement; the vector follows the
// table's order.
std::vector<MovementStatement> BalDespStatements::movements() const
{
    std::vector<MovementStatement> statements;
    for (const MovementQuery &query : movementQueries) {
        statements.push_back(
                {query.movement, movement(query.sum, query.sources, query.date, query.conditions)});
    }
    return statements;
}

// Linear search over the table; an empty QString comes back only if no row carries the movement.
QString BalDespStatements::columnOf(Movement movement)
{
    for (const MovementQuery &query : movementQueries) {
        if (query.movement == movement)
            return QString::fromLatin1(query.column);
    }
    return QString();
}

// The year to date: from the first day of the accounting year to the end of the period.
NamedStatement BalDespStatements::movement(const char *sum, const char *sources, const char *date,
                                           const char *conditions) const
{
    const QString column = QString::fromLatin1(date);
    // The order of the pieces matters: keyColumns ends with a comma so the sum closes the select
    // list, and the conditions follow the window. The entity filter comes before grouping. For
    // Pago, for example, the window reads "z.DTPAG >= :DTINI and z.DTPAG <= :DTFIM".
    const QString sql = keyColumns() + QString::fromLatin1(sum) + u' '
                        + QString::fromLatin1(sources) + entityJoin() + QStringLiteral("where ")
                        + column + QStringLiteral(" >= :DTINI and ") + column
                        + QStringLiteral(" <= :DTFIM ") + QString::fromLatin1(conditions)
                        + entityFilter() + grouping;
    // The run's year is text and is converted with toInt to build the window's first day.
    const QDate firstDay(m_run.year.toInt(), 1, 1);
    return {sql,
            {{QStringLiteral("DTINI"), Value(firstDay)},
             {QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

NamedStatement BalDespStatements::allocations() const
{
    // A SQL condition over the key's resource columns. The case yields 1 on a matching row and
    // null otherwise, so max gives 1 when any row of the key group matches.
    const QString unregistered = ResourceRegister::unregistered(
            m_run.parameters.vSIAPC, QStringLiteral("y.FONCODIGO"), QStringLiteral("y.VINGRUPO"),
            QStringLiteral("y.VINCODIGO"));
    // Sorted by the same eight positions it groups by, so keys come out in key order.
    const QString sql = keyColumns()
                        + QStringLiteral("sum(y.DOTAC) as DOTAC, sum(y.ALTDO) as ALTDO, "
                                         "max(case when ")
                        + unregistered
                        + QStringLiteral(" then 1 end) as RECURSO_SEM_CADASTRO "
                                         "from DESDIS y ")
                        + entityJoin() + QStringLiteral("where not y.EXTRA = 'S'") + entityFilter()
                        + grouping + QStringLiteral(" order by 1,2,3,4,5,6,7,8");
    return {sql, {}};
}

NamedStatement BalDespStatements::allocationsWithoutAppropriation() const
{
    return {QStringLiteral("select 'FICHA: ' || y.FICHA as ROW_KEY, 'DESDIS.DOTAC' as MISSING "
                           "from DESDIS y ")
                    + entityJoin() + QStringLiteral("where y.DOTAC is null and not y.EXTRA = 'S'")
                    + entityFilter() + QStringLiteral(" order by y.FICHA"),
            {}};
}

NamedStatement BalDespStatements::allocationsWithoutKind() const
{
    // Needs its own statement because a null EXTRA makes "not y.EXTRA = 'S'" unknown rather than
    // true, so every other statement here drops such allocations without a trace.
    return {QStringLiteral("select 'FICHA: ' || y.FICHA as ROW_KEY, 'DESDIS.EXTRA' as MISSING "
                           "from DESDIS y ")
                    + entityJoin() + QStringLiteral("where y.EXTRA is null") + entityFilter()
                    + QStringLiteral(" order by y.FICHA"),
            {}};
}

// A commitment without allocation belongs to no entity that the run could tell: every run
// reports it.
NamedStatement BalDespStatements::movementsWithNullValues() const
{
    // Has no DESDIS join and no entity filter, since a null FICHA matches no allocation; it uses
    // the same DTINI and DTFIM bindings as the others.
    QStringList selects {
            QStringLiteral("select 'PKEMP: ' || x.PKEMP as ROW_KEY, 'DESPES.FICHA' as MISSING "
                           "from DESPES x where x.FICHA is null and x.DATAE >= :DTINI and "
                           "x.DATAE <= :DTFIM")};
    for (const NullMovement &movement : nullMovements) {
        const QString date = QString::fromLatin1(movement.date);
        QString conditions = QString::fromLatin1(movement.conditions);
        // Tells the alteration entry apart by its source text; the others get countedCommitment.
        if (QLatin1String(movement.sources) != QLatin1String(alterations))
            conditions += QLatin1String(countedCommitment);
        QString rowKey = QLatin1String(movement.rowKey);
        // Only the alteration entry has a placeholder; it names the row by allocation and date.
        if (rowKey.contains(QLatin1String("%1")))
            rowKey = rowKey.arg(sqlDateText(date));
        // Every select yields two columns, ROW_KEY and the literal column name; union takes the
        // names from the first select and drops duplicate rows.
        selects << QStringLiteral("select %1, '%2' %3")
                                   .arg(rowKey, QLatin1String(movement.column),
                                        QLatin1String(movement.sources))
                           + entityJoin() + QStringLiteral("where ") + date
                           + QStringLiteral(" >= :DTINI and ") + date
                           + QStringLiteral(" <= :DTFIM ") + conditions + entityFilter();
    }
    const QDate firstDay(m_run.year.toInt(), 1, 1);
    // Sorts by the missing column's name, then by row key.
    return {selects.join(QStringLiteral(" union ")) + QStringLiteral(" order by 2, 1"),
            {{QStringLiteral("DTINI"), Value(firstDay)},
             {QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

QString BalDespStatements::keyColumns() const
{
    // A vSIAPC of "F" keys by the source code. Otherwise the key is the third character of
    // VINGRUPO joined to VINCODIGO; VINGRUPO "ABC" with VINCODIGO "12" gives "C12".
    const QString resource
            = m_run.parameters.vSIAPC == u"F"
                      ? QStringLiteral(" y.FONCODIGO ")
                      : QStringLiteral(" SUBSTRING(y.VINGRUPO FROM 3 FOR 1)||y.VINCODIGO ");
    // Eight columns, each followed by a comma, so the caller's sum continues the select list.
    return QStringLiteral("select y.ORGAO, y.UNIDADE, y.FUNCAO, y.SUBFUNCAO, y.PROGRAMA, "
                          "y.PROJATIV, y.CATEGORIA||y.GRUPO||y.MODALIDADE||y.ELEMENTO as CATEC, ")
           + resource + QStringLiteral(" as FONTE, ");
}

QString BalDespStatements::entityJoin() const
{
    return m_run.entity.joinAs(QStringLiteral("y"));
}

QString BalDespStatements::entityFilter() const
{
    // Appended straight after a condition in every statement, so its text must bring its own
    // leading space and connective.
    return m_run.entity.filterAs(QStringLiteral("y"));
}
