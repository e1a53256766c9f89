/*
 * Fills the sample's revenue tables for one year in one transaction. For each entity it writes the
 * revenue lines with their forecasts, monthly schedules and, on transfers, FUNDEB forecast
 * deductions, then each closed month's collections. After all entities come the forecast
 * alterations and the actual deductions; the deductions sum the collections already inserted, so
 * they have to come last. The town hall gets the eleven town-hall lines and every other entity the
 * two common ones. Each line's FICHA is the entity's first ficha plus the line's index.
 */
#include "SampleRevenue.h"

#include "SampleBudgetUnit.h"
#include "SampleEntities.h"
#include "SampleFicha.h"
#include "SampleStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// A revenue line: its code, resource (source and resource code) and yearly forecast in reais.
struct RevenueLine
{
    const char *codre;
    const char *foncodigo;
    const char *vincodigo;
    // Whole reais, multiplied by 100 into cents wherever a value is written.
    qint64 forecast;
    // Carries the FUNDEB deduction.
    bool transfer;
};

// Lines flagged as transfers also get a FUNDEB forecast deduction of a fifth of each month's
// schedule.
const RevenueLine townHallLines[] = {
        {"1112.50.0.1.00.00.00.00", "0001", "001", 1800000, false},
        {"1112.50.0.1.00.00.00.00", "0040", "040", 200000, false},
        {"1112.53.0.1.00.00.00.00", "0001", "001", 360000, false},
        {"1113.03.1.1.00.00.00.00", "0001", "001", 240000, false},
        {"1114.51.1.1.00.00.00.00", "0001", "001", 960000, false},
        {"1121.01.1.1.00.00.00.00", "0001", "001", 120000, false},
        {"1321.00.1.1.00.00.00.00", "0001", "001", 60000, false},
        {"1718.01.2.1.00.00.00.00", "0001", "001", 14400000, true},
        {"1718.01.5.1.00.00.00.00", "0001", "001", 48000, true},
        {"1728.01.1.1.00.00.00.00", "0001", "001", 9600000, true},
        {"1728.01.2.1.00.00.00.00", "0001", "001", 1200000, true},
};
const RevenueLine entityLines[] = {
        {"1113.03.1.1.00.00.00.00", "0001", "001", 24000, false},
        {"1321.00.1.1.00.00.00.00", "0001", "001", 12000, false},
};
// Months of the schedule, unlike scale.months, which counts the closed months that get collections
// and alterations.
const int months = 12;
// A collection whose running number is a multiple of this becomes a negative annulment.
const int annulmentEvery = 97;
const int alterationMonths[] = {5, 9};
const char *const fundebReference = "9510";

// The order of the returned lines fixes each line's FICHA offset.
std::vector<RevenueLine> linesOf(int empresa)
{
    if (empresa == townHall)
        return {std::begin(townHallLines), std::end(townHallLines)};
    return {std::begin(entityLines), std::end(entityLines)};
}

// The forecast of a month in cents: a twelfth in whole reais, December the rest.
qint64 monthlyForecast(qint64 yearly, int month)
{
    // A yearly 50,000 gives 4,166 for January to November and 4,174 in December, so the twelve
    // months add up to the year before the cents.
    const qint64 twelfth = yearly / months;
    return 100 * (month < months ? twelfth : yearly - twelfth * (months - 1));
}

} // namespace

// One prepared query per revenue table, built once per insert() and shared by its steps;
// insertDeductions prepares its own.
struct SampleRevenue::Statements
{
    explicit Statements(Connection &connection)
        : line(connection,
               QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE, FONCODIGO, "
                              "VINGRUPO, VINCODIGO, EXTRA, TIPO, TOTOR) VALUES (?, ?, ?, ?, ?, "
                              "'001', ?, 'N', 'A', ?)"))
        , forecast(connection, QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) "
                                              "VALUES (?, ?, ?, ?)"))
        , schedule(connection, QStringLiteral("INSERT INTO PREREC (FICHARECORC, CODRE, MES, "
                                              "TOTAL) VALUES (?, ?, ?, ?)"))
        , collection(connection, QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) "
                                                "VALUES (?, ?, ?, ?)"))
        , alteration(connection, QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR) "
                                                "VALUES (?, ?, ?)"))
        , deduction(connection,
                    QStringLiteral("INSERT INTO RECDEDUCAO (FICHA, CODRE_REF, TIPO, DATA, VALOR) "
                                   "VALUES (?, ?, ?, ?, ?)"))
    { }

    Query line;
    Query forecast;
    Query schedule;
    Query collection;
    Query alteration;
    Query deduction;
};

SampleRevenue::SampleRevenue(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleRevenue::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    Statements statements(m_connection);
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        insertLines(statements, empresa);
        for (int month = 1; month <= scale.months; ++month)
            insertCollections(statements, empresa, month, scale.collections());
    }
    insertAlterations(statements, scale);
    // Runs after every collection is in, because it sums RECEIT month by month.
    insertDeductions(scale);
    transaction.commit();
}

// Each line with its forecast, scheduled month by month; the transfers' FUNDEB forecast too.
void SampleRevenue::insertLines(Statements &statements, int empresa)
{
    const std::vector<RevenueLine> lines = linesOf(empresa);
    const QString unit = SampleBudgetUnit::codeOf(empresa);
    for (int k = 0; k < int(lines.size()); ++k) {
        const RevenueLine &line = lines[k];
        // The same offset addresses this line again in the collections and the alterations.
        const int ficha = SampleFicha::firstOf(empresa) + k;
        const QString codre = QString::fromLatin1(line.codre);
        const Decimal forecast(line.forecast * 100, 2);
        // RECDIS and RECORC both carry the yearly forecast in cents.
        execute(statements.line, {ficha, empresa, codre, unit, QString::fromLatin1(line.foncodigo),
                                  QString::fromLatin1(line.vincodigo), forecast});
        execute(statements.forecast, {ficha, empresa, codre, forecast});
        for (int month = 1; month <= months; ++month) {
            const qint64 cents = monthlyForecast(line.forecast, month);
            execute(statements.schedule, {ficha, codre, month, Decimal(cents, 2)});
            if (line.transfer) {
                // Type P deductions are minus a fifth of the month's scheduled cents, dated the
                // 1st of the month.
                execute(statements.deduction,
                        {ficha, QString::fromLatin1(fundebReference), QStringLiteral("P"),
                         QDate(m_year, month, 1), Decimal(-cents / 5, 2)});
            }
        }
    }
}

// Every line's forecast changes by 5% in May and in September, down on the even lines, up on
// the odd ones; a month not yet closed has none.
void SampleRevenue::insertAlterations(Statements &statements, const SampleScale &scale)
{
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        const std::vector<RevenueLine> lines = linesOf(empresa);
        for (int k = 0; k < int(lines.size()); ++k) {
            for (const int month : alterationMonths) {
                // With scale.months 6, only May's alteration is written.
                if (month > scale.months)
                    continue;
                const qint64 cents = lines[k].forecast * 5 * (k % 2 == 0 ? -1 : 1);
                execute(statements.alteration, {SampleFicha::firstOf(empresa) + k,
                                                QDate(m_year, month, 20), Decimal(cents, 2)});
            }
        }
    }
}

// The month's collections spread over the entity's lines, each near its share of the month's
// forecast; every 97th is an annulment.
void SampleRevenue::insertCollections(Statements &statements, int empresa, int month, int rows)
{
    const std::vector<RevenueLine> lines = linesOf(empresa);
    const int lineCount = int(lines.size());
    // Keeps the divisor at least one when rows is below the line count.
    const int rowsPerLine = qMax(1, rows / lineCount);
    const QDate first(m_year, month, 1);
    for (int row = 1; row <= rows; ++row) {
        // Rows cycle over the lines, starting at an offset given by the month.
        const int k = (row + month) % lineCount;
        // Numbers each row across entities and months: entity 1, month 1, 100 rows, row 3 gives
        // (12 + 1) * 100 + 3 = 1303.
        const qint64 n = (qint64(empresa) * months + month) * rows + row;
        const qint64 share = monthlyForecast(lines[k].forecast, month) / rowsPerLine;
        // Each amount is 90% to 110% of the share, never below 1.00.
        qint64 cents = qMax<qint64>(100, share * (90 + n % 21) / 100);
        if (n % annulmentEvery == 0)
            cents = -(5000 + n % 10000);
        // Spreads the dates over the month: in a 30-day month row 1 falls on the 2nd and row 30
        // wraps to the 1st.
        const QDate collected = first.addDays(row % first.daysInMonth());
        execute(statements.collection,
                {SampleFicha::firstOf(empresa) + k, collected, collected, Decimal(cents, 2)});
    }
}

// A fifth of each closed month's collections of the transfers, on the 10th.
void SampleRevenue::insertDeductions(const SampleScale &scale)
{
    // One row per line and month, for lines whose CODRE is in RECORC_DEDUCOES: the month's RECEIT
    // total, annulments included, divided by -5, as type D.
    Query deduction(
            m_connection,
            QStringLiteral("INSERT INTO RECDEDUCAO (FICHA, CODRE_REF, TIPO, DATA, VALOR) "
                           "SELECT R.FICHA, ?, 'D', ?, CAST(SUM(R.VAREC) / -5 AS NUMERIC(15,2)) "
                           "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                           "INNER JOIN RECORC_DEDUCOES C ON C.CODRE = D.CODRE "
                           "WHERE R.DTREC BETWEEN ? AND ? GROUP BY R.FICHA"));
    for (int month = 1; month <= scale.months; ++month) {
        const QDate first(m_year, month, 1);
        // The range runs from the 1st to the month's last day, so February 2024 covers 01/02 to
        // 29/02.
        execute(deduction, {QString::fromLatin1(fundebReference), QDate(m_year, month, 10), first,
                            first.addDays(first.daysInMonth() - 1)});
    }
}
