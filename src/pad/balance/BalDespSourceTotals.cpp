#include "BalDespSourceTotals.h"

#include "BalDespStatements.h"

#include "pad/PadRun.h"

#include <QStringList>

namespace {

constexpr int keyWidth = 31;
constexpr int amountWidth = 13;
constexpr int appropriationAt = keyWidth;
// The appropriation is followed by a field of zeros, then the movements in Movement order.
constexpr int firstMovementAt = appropriationAt + 2 * amountWidth;
constexpr int totalCount = 1 + movementCount;

// The position of a movement's total, after the appropriation's.
int totalOf(Movement movement)
{
    return 1 + int(movement);
}

// One movement of the alterations: the kind, allocation and sign of the alterations it sums,
// and the amount the line writes of each (the magnitude of a reduction).
struct AlterationTotal
{
    Movement movement;
    const char *condition;
    const char *amount;
};

const char *const supplement = "X.IE BETWEEN 1 AND 4";
const char *const budgetAllocation = "Y.EXTRA IS DISTINCT FROM 'S'";

const AlterationTotal alterationTotals[] = {
        {Movement::SuplPositivo,
         "X.IE BETWEEN 1 AND 4 AND Y.EXTRA IS DISTINCT FROM 'S' AND Y.CREDITO IS DISTINCT FROM "
         "'ES' AND X.VALOR > 0",
         "X.VALOR"},
        {Movement::SuplEspecial,
         "X.IE BETWEEN 1 AND 4 AND Y.EXTRA IS DISTINCT FROM 'S' AND Y.CREDITO = 'ES' AND "
         "X.VALOR > 0",
         "X.VALOR"},
        {Movement::SuplExtra, "X.IE BETWEEN 1 AND 4 AND Y.EXTRA = 'S' AND X.VALOR > 0", "X.VALOR"},
        {Movement::SuplNegativo, "X.IE BETWEEN 1 AND 4 AND X.VALOR < 0", "-X.VALOR"},
        {Movement::RemanejaPositivo, "X.IE = 9 AND X.VALOR > 0", "X.VALOR"},
        {Movement::RemanejaNegativo, "X.IE = 9 AND X.VALOR < 0", "-X.VALOR"},
};

// A commitment's movement: its total, its tables up to the allocation, its date and amount.
struct CommitmentTotal
{
    Movement movement;
    const char *sources;
    const char *date;
    const char *amount;
};

const CommitmentTotal commitmentTotals[] = {
        {Movement::Empenhado, "FROM DESPES X INNER JOIN DESDIS Y ON X.FICHA = Y.FICHA + 0",
         "X.DATAE", "X.VADEM"},
        {Movement::Liquidado,
         "FROM VIEWLIQ Z INNER JOIN DESPES X ON Z.PKEMP = X.PKEMP + 0 INNER JOIN DESDIS Y ON "
         "X.FICHA = Y.FICHA + 0",
         "Z.DATAE", "Z.VADEM"},
        {Movement::Pago,
         "FROM VIEWVAPAG Z INNER JOIN DESPES X ON Z.PKEMP = X.PKEMP + 0 INNER JOIN DESDIS Y ON "
         "X.FICHA = Y.FICHA + 0",
         "Z.DTPAG", "Z.VAPAG"},
};

// The resource of the allocation key: the source for "F", else the third character of the
// resource group and the resource code; "%1" the alias.
QString resourceOf(const PadRun &run)
{
    return run.parameters.vSIAPC == u"F"
                   ? QStringLiteral("%1.FONCODIGO")
                   : QStringLiteral("SUBSTRING(%1.VINGRUPO FROM 3 FOR 1) || %1.VINCODIGO");
}

// The columns of an allocation the key is made of; "%1" the alias.
QStringList keyColumnsOf(const PadRun &run)
{
    QStringList columns {QStringLiteral("%1.ORGAO"),      QStringLiteral("%1.UNIDADE"),
                         QStringLiteral("%1.FUNCAO"),     QStringLiteral("%1.SUBFUNCAO"),
                         QStringLiteral("%1.PROGRAMA"),   QStringLiteral("%1.PROJATIV"),
                         QStringLiteral("%1.CATEGORIA"),  QStringLiteral("%1.GRUPO"),
                         QStringLiteral("%1.MODALIDADE"), QStringLiteral("%1.ELEMENTO")};
    if (run.parameters.vSIAPC == u"F")
        columns << QStringLiteral("%1.FONCODIGO");
    else
        columns << QStringLiteral("%1.VINGRUPO") << QStringLiteral("%1.VINCODIGO");
    return columns;
}

// The allocation key as the line writes it: each code zero-padded to its field, the programme
// followed by three zeros; null when a code is.
QString keyOf(const QString &alias, const PadRun &run)
{
    const auto code = [&alias](const QString &column, int width) {
        return QStringLiteral("RIGHT('%1' || %2, %3)")
                .arg(QString(width, u'0'), column.arg(alias))
                .arg(width);
    };
    const QStringList codes {
            code(QStringLiteral("%1.ORGAO"), 2),
            code(QStringLiteral("%1.UNIDADE"), 2),
            code(QStringLiteral("%1.FUNCAO"), 2),
            code(QStringLiteral("%1.SUBFUNCAO"), 3),
            code(QStringLiteral("%1.PROGRAMA"), 4),
            QStringLiteral("'000'"),
            code(QStringLiteral("%1.PROJATIV"), 5),
            code(QStringLiteral("(%1.CATEGORIA || %1.GRUPO || %1.MODALIDADE || %1.ELEMENTO)"), 6),
            code(QStringLiteral("(") + resourceOf(run) + u')', 4)};
    return codes.join(QStringLiteral(" || ' ' || "));
}

// The select list of one source: the key, then each total, zero where the source adds nothing.
QString selectOf(const PadRun &run, const QMap<int, QString> &totals)
{
    QStringList columns {keyOf(QStringLiteral("Y"), run)};
    for (int total = 0; total < totalCount; ++total)
        columns << totals.value(total, QStringLiteral("0"));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
}

// The sum of the amount over the rows that meet the condition; null when one of the key's rows
// has an empty amount or date.
QString sumOf(const QString &amount, const QString &date, const QString &condition)
{
    return QStringLiteral("CASE WHEN COUNT(*) = COUNT(%1) AND COUNT(*) = COUNT(%2) THEN "
                          "CAST(COALESCE(SUM(CASE WHEN %3 THEN %4 END), 0) AS NUMERIC(18,2)) END")
            .arg(amount.mid(amount.startsWith(u'-') ? 1 : 0), date, condition, amount);
}

// The rows of the year to date, or without date.
QString windowOf(const QString &date)
{
    return QStringLiteral("(%1 BETWEEN :DTINI AND :DTFIM OR %1 IS NULL)").arg(date);
}

// An allocation the file lists: a budget allocation, or an extra-budgetary one whose key a
// budget allocation of the run carries.
QString listedAllocation(const PadRun &run)
{
    return QStringLiteral("(Y.EXTRA IS DISTINCT FROM 'S' OR EXISTS (SELECT 1 FROM DESDIS B")
           + run.entity.joinAs(QStringLiteral("B")) + QStringLiteral(" WHERE ")
           + QStringLiteral("B.EXTRA IS DISTINCT FROM 'S' AND ") + keyOf(QStringLiteral("B"), run)
           + QStringLiteral(" = ") + keyOf(QStringLiteral("Y"), run)
           + run.entity.filterAs(QStringLiteral("B")) + QStringLiteral("))");
}

// The rows are grouped by the columns of the allocation key, not by the key's text: the key is
// then built once a group, not once a row, and the groups sort on the short codes. Groups of
// one key add up in the check.
QString grouped(const PadRun &run, const QString &sources, const QString &conditions)
{
    QStringList columns;
    for (const QString &column : keyColumnsOf(run))
        columns << column.arg(QStringLiteral("Y"));
    return u' ' + sources + run.entity.joinAs(QStringLiteral("Y")) + QStringLiteral(" WHERE ")
           + conditions + run.entity.filterAs(QStringLiteral("Y")) + QStringLiteral(" GROUP BY ")
           + columns.join(QStringLiteral(", "));
}

QString appropriations(const PadRun &run)
{
    return selectOf(run, {{0, QStringLiteral("CASE WHEN COUNT(*) = COUNT(Y.DOTAC) THEN "
                                             "CAST(COALESCE(SUM(Y.DOTAC), 0) AS "
                                             "NUMERIC(18,2)) END")}})
           + grouped(run, QStringLiteral("FROM DESDIS Y"), QLatin1String(budgetAllocation));
}

QString commitmentMovement(const PadRun &run, const CommitmentTotal &movement)
{
    const QString date = QLatin1String(movement.date);
    return selectOf(run, {{totalOf(movement.movement),
                           sumOf(QLatin1String(movement.amount), date, QStringLiteral("TRUE"))}})
           + grouped(run, QLatin1String(movement.sources),
                     windowOf(date) + QStringLiteral(" AND X.REFORCO IS DISTINCT FROM 'S' AND ")
                             + QLatin1String(budgetAllocation));
}

QString alterationSums(const PadRun &run)
{
    QMap<int, QString> totals;
    for (const AlterationTotal &alteration : alterationTotals) {
        totals.insert(totalOf(alteration.movement),
                      sumOf(QLatin1String(alteration.amount), QStringLiteral("X.DTLAN"),
                            QLatin1String(alteration.condition)));
    }
    return selectOf(run, totals)
           + grouped(run,
                     QStringLiteral("FROM DESALD X INNER JOIN DESDIS Y ON X.FICHA = Y.FICHA + 0"),
                     windowOf(QStringLiteral("X.DTLAN")) + QStringLiteral(" AND (")
                             + QLatin1String(supplement) + QStringLiteral(" OR X.IE = 9) AND ")
                             + listedAllocation(run));
}

} // namespace

PadSourceTotals BalDespSourceTotals::of(const PadRun &run)
{
    QStringList sources {appropriations(run)};
    for (const CommitmentTotal &movement : commitmentTotals)
        sources << commitmentMovement(run, movement);
    sources << alterationSums(run);
    QStringList names {QStringLiteral("dotação")};
    for (int movement = 0; movement < movementCount; ++movement)
        names << QString();
    names[totalOf(Movement::SuplPositivo)] = QStringLiteral("suplementação");
    names[totalOf(Movement::SuplEspecial)] = QStringLiteral("crédito especial");
    names[totalOf(Movement::SuplExtra)] = QStringLiteral("crédito extraordinário");
    names[totalOf(Movement::SuplNegativo)] = QStringLiteral("redução");
    names[totalOf(Movement::RemanejaPositivo)] = QStringLiteral("remanejamento acrescido");
    names[totalOf(Movement::RemanejaNegativo)] = QStringLiteral("remanejamento reduzido");
    names[totalOf(Movement::Empenhado)] = QStringLiteral("empenhado");
    names[totalOf(Movement::Liquidado)] = QStringLiteral("liquidado");
    names[totalOf(Movement::Pago)] = QStringLiteral("pago");
    return {{sources.join(QStringLiteral(" UNION ALL ")),
             {{QStringLiteral("DTINI"), Value(QDate(run.year.toInt(), 1, 1))},
              {QStringLiteral("DTFIM"), Value(run.end)}}},
            QStringLiteral("DOTAÇÃO"),
            names};
}

PadAmountLayout BalDespSourceTotals::layout()
{
    PadAmountLayout layout {.keyStart = 0, .keyWidth = keyWidth};
    layout.fields << PadAmountLayout::Field {
            .total = 0, .start = appropriationAt, .width = amountWidth};
    for (int movement = 0; movement < movementCount; ++movement) {
        layout.fields << PadAmountLayout::Field {.total = totalOf(Movement(movement)),
                                                 .start = firstMovementAt + movement * amountWidth,
                                                 .width = amountWidth};
    }
    return layout;
}
