#include "SampleTrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// One journal line of each row of an expenditure source: its account, kind of entry and which
// side carries which amount.
struct EntryLine
{
    const char *source;
    const char *date;
    const char *balco;
    int ie;
    const char *debit;
    const char *credit;
};

const char *const commitments = "FROM DESPES X INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA";
const char *const settlements = "FROM VIEWLIQ L INNER JOIN DESPES X ON X.PKEMP = L.PKEMP "
                                "INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA";
const char *const payments = "FROM RATEIO_PAGAMENTO P INNER JOIN DESPES X ON X.PKEMP = P.PKEMP "
                             "INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA";
const char *const net = "CAST(P.VALOR * 0.9 AS NUMERIC(15,2))";
const char *const withheld = "P.VALOR - CAST(P.VALOR * 0.9 AS NUMERIC(15,2))";

const EntryLine entryLines[] = {
        {commitments, "X.DATAE", "6221101000000", 11, "X.VADEM", "0.00"},
        {commitments, "X.DATAE", "6221301000000", 11, "0.00", "X.VADEM"},
        {commitments, "X.DATAE", "8211101000000", 11, "X.VADEM", "0.00"},
        {commitments, "X.DATAE", "8211102000000", 11, "0.00", "X.VADEM"},
        {settlements, "L.DATAE", "3323101000000", 12, "L.VADEM", "0.00"},
        {settlements, "L.DATAE", "2131101000000", 12, "0.00", "L.VADEM"},
        {settlements, "L.DATAE", "6221301000000", 12, "L.VADEM", "0.00"},
        {settlements, "L.DATAE", "6221303000000", 12, "0.00", "L.VADEM"},
        {payments, "P.DTLAN", "2131101000000", 13, "P.VALOR", "0.00"},
        {payments, "P.DTLAN", "1111106010000", 13, "0.00", net},
        {payments, "P.DTLAN", "2188101010000", 13, "0.00", withheld},
};

// An opening of every entity: the account debited, the one credited and the amount in reais.
struct Opening
{
    const char *debited;
    const char *credited;
    qint64 reais;
};

const Opening openings[] = {
        {"1111106010000", "2371101000000", 500000},
        {"1111106020000", "2371101000000", 120000},
        {"1141101000000", "2371101000000", 250000},
        {"7211101000000", "8211101000000", 870000},
        // Income tax paid before it was withheld: the account opens on the debit side.
        {"2188101020000", "1111106010000", 1250},
};

const char *const closedExpenses = "3323101000000";
const char *const accumulatedResults = "2371101000000";

} // namespace

SampleTrialBalance::SampleTrialBalance(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleTrialBalance::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    insertOpenings(scale.entities);
    insertExpenditureEntries();
    if (scale.months == 12)
        insertClosings();
    insertExtraBalances(scale.months);
    transaction.commit();
}

// Entity e's openings are e hundredths more than the table's, so that no two are alike.
void SampleTrialBalance::insertOpenings(int entities)
{
    Query line(m_connection,
               QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, "
                              "VINGRUPO, VINCODIGO, FONCODIGO) "
                              "VALUES (?, ?, ?, 1, ?, ?, '001', '001', '0001')"));
    const QDate first(m_year, 1, 1);
    for (int empresa = 1; empresa <= entities; ++empresa) {
        for (const Opening &opening : openings) {
            const Decimal amount(opening.reais * 100 + empresa, 2);
            for (const bool debit : {true, false}) {
                line.bindAll({empresa,
                              QString::fromLatin1(debit ? opening.debited : opening.credited),
                              first, debit ? amount : Decimal(), debit ? Decimal() : amount});
                line.execute();
            }
        }
    }
}

void SampleTrialBalance::insertExpenditureEntries()
{
    for (const EntryLine &entry : entryLines) {
        Query(m_connection,
              QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, "
                             "VINGRUPO, VINCODIGO, FONCODIGO) "
                             "SELECT Y.EMPRESA, '%1', %2, %3, %4, %5, Y.VINGRUPO, Y.VINCODIGO, "
                             "Y.FONCODIGO %6")
                      .arg(QLatin1String(entry.balco), QLatin1String(entry.date))
                      .arg(entry.ie)
                      .arg(QLatin1String(entry.debit), QLatin1String(entry.credit),
                           QLatin1String(entry.source)))
                .execute();
    }
}

// The year's expenses go to the accumulated results on the 31st of December (kind 31).
void SampleTrialBalance::insertClosings()
{
    const QDate last(m_year, 12, 31);
    const QString balance = QStringLiteral("SUM(Z.DEBIT) - SUM(Z.CREDI)");
    const QString zero = QStringLiteral("0.00");
    for (const bool debit : {true, false}) {
        Query closing(m_connection,
                      QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                                     "SELECT Z.UG, CAST(? AS VARCHAR(20)), CAST(? AS DATE), 31, "
                                     "%1, %2 FROM CONDIA_TCE Z WHERE Z.BALCO = ? AND Z.IE <= 30 "
                                     "GROUP BY Z.UG")
                              .arg(debit ? balance : zero, debit ? zero : balance));
        closing.bindAll({QString::fromLatin1(debit ? accumulatedResults : closedExpenses), last,
                         QString::fromLatin1(closedExpenses)});
        closing.execute();
    }
}

// The balance of each extra-budgetary account and entity at the end of each closed month,
// credits less debits.
void SampleTrialBalance::insertExtraBalances(int months)
{
    Query balances(m_connection,
                   QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) "
                                  "SELECT Z.BALCO, Z.UG, CAST(? AS SMALLINT), "
                                  "SUM(Z.CREDI) - SUM(Z.DEBIT) FROM CONDIA_TCE Z "
                                  "INNER JOIN EXTRA E ON E.BALCO = Z.BALCO "
                                  "WHERE Z.DATAE <= ? GROUP BY Z.BALCO, Z.UG"));
    for (int month = 1; month <= months; ++month) {
        const QDate first(m_year, month, 1);
        balances.bindAll({month, first.addDays(first.daysInMonth() - 1)});
        balances.execute();
    }
}
