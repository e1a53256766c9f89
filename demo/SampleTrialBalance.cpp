/*
 * Writes the sample's CONDIA_TCE journal in one transaction and derives the monthly
 * extra-budgetary balances from it. The steps run in order: January openings for each entity (kind
 * 1), then expenditure entries built set-based from commitments, settlements and payments (kinds
 * 11 to 13). A December closing (kind 31) follows only for a full year. The CONPLA_TCE_MES
 * balances come last, so they sum every line written before them.
 */
#include "SampleTrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// The entry booked from each row of an expenditure source: its kind, event, control number
// (a commitment's three entries take consecutive numbers), date and history.
struct Entry
{
    // A FROM clause whose joins expose X as the commitment and Y as its budget line, for use by
    // the other fields.
    const char *source;
    const char *date;
    // The kind (IE) written on every line of the entry.
    int ie;
    const char *event;
    // For PKEMP 5, the commitment, settlement and payment take 13, 14 and 15, so no two entries
    // share a number.
    const char *controlNumber;
    const char *history;
};

const Entry commitment = {"FROM DESPES X INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA",
                          "X.DATAE",
                          11,
                          "2.R.001",
                          "X.PKEMP * 3 - 2",
                          "'Empenho ' || X.NEMPG || ' - ' || CAST(X.PRODU AS VARCHAR(200))"};
const Entry settlement = {"FROM VIEWLIQ L INNER JOIN DESPES X ON X.PKEMP = L.PKEMP "
                          "INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA",
                          "L.DATAE",
                          12,
                          "3.R.004",
                          "X.PKEMP * 3 - 1",
                          "'Liquidação do empenho ' || X.NEMPG"};
const Entry payment = {"FROM RATEIO_PAGAMENTO P INNER JOIN DESPES X ON X.PKEMP = P.PKEMP "
                       "INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA",
                       "P.DTLAN",
                       13,
                       "3.R.040",
                       "X.PKEMP * 3",
                       "'Pagamento do empenho ' || X.NEMPG"};

// One line of an entry: its account and which side carries which amount.
struct EntryLine
{
    // A reference to one of the namespace-level entries above.
    const Entry &entry;
    const char *balco;
    const char *debit;
    const char *credit;
};

// Net is 90% of the payment cast to two decimals. Withheld is the remainder, so the two credits
// always add up to the P.VALOR debit.
const char *const net = "CAST(P.VALOR * 0.9 AS NUMERIC(15,2))";
const char *const withheld = "P.VALOR - CAST(P.VALOR * 0.9 AS NUMERIC(15,2))";

// The lines of each entry balance. For example, the payment debits P.VALOR and credits net plus
// withheld.
const EntryLine entryLines[] = {
        {commitment, "6221101000000", "X.VADEM", "0.00"},
        {commitment, "6221301000000", "0.00", "X.VADEM"},
        {commitment, "8211101000000", "X.VADEM", "0.00"},
        {commitment, "8211102000000", "0.00", "X.VADEM"},
        {settlement, "3323101000000", "L.VADEM", "0.00"},
        {settlement, "2131101000000", "0.00", "L.VADEM"},
        {settlement, "6221301000000", "L.VADEM", "0.00"},
        {settlement, "6221303000000", "0.00", "L.VADEM"},
        {payment, "2131101000000", "P.VALOR", "0.00"},
        {payment, "1111106010000", "0.00", net},
        {payment, "2188101010000", "0.00", withheld},
};

// An opening of every entity: the account debited, the one credited and the amount in reais.
struct Opening
{
    const char *debited;
    const char *credited;
    qint64 reais;
};

// Each opening debits one account and credits the other by the same amount.
const Opening openings[] = {
        {"1111106010000", "2371101000000", 500000},
        {"1111106020000", "2371101000000", 120000},
        {"1141101000000", "2371101000000", 250000},
        {"7211101000000", "8211101000000", 870000},
        // Income tax paid before it was withheld: the account opens on the debit side.
        {"2188101020000", "1111106010000", 1250},
};

// This is the settlement's debit account, so the closing moves the settlement debits into the
// accumulated results.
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
    // The closing is booked only when all twelve months are closed.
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
            // For 500,000 reais and entity 3 the amount is 50000003 hundredths, which is
            // 500,000.03.
            const Decimal amount(opening.reais * 100 + empresa, 2);
            // Each opening writes two lines, debit first. The unused side of each line takes a
            // default-constructed Decimal.
            for (const bool debit : {true, false}) {
                line.bindAll({empresa,
                              QString::fromLatin1(debit ? opening.debited : opening.credited),
                              first, debit ? amount : Decimal(), debit ? Decimal() : amount});
                line.execute();
            }
        }
    }
}

// Every line carries its entry's control number, event, history and document: the
// commitment's year and number.
void SampleTrialBalance::insertExpenditureEntries()
{
    for (const EntryLine &line : entryLines) {
        const Entry &entry = line.entry;
        // The SQL text differs for each line, so a new query is built each time. The column
        // expressions and the FROM clause are pasted in as text, and %4 to %9 are filled by the
        // last arg call.
        Query(m_connection,
              QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, "
                             "VINGRUPO, VINCODIGO, FONCODIGO, SEQ_SAGRES, EVENTO, ANO_DOC, NDOC, "
                             "DISCRI) "
                             "SELECT Y.EMPRESA, '%1', %2, %3, %4, %5, Y.VINGRUPO, Y.VINCODIGO, "
                             "Y.FONCODIGO, %6, '%7', EXTRACT(YEAR FROM X.DATAE), X.NEMPG, %8 %9")
                      .arg(QLatin1String(line.balco), QLatin1String(entry.date))
                      .arg(entry.ie)
                      .arg(QLatin1String(line.debit), QLatin1String(line.credit),
                           QLatin1String(entry.controlNumber), QLatin1String(entry.event),
                           QString::fromUtf8(entry.history), QLatin1String(entry.source)))
                .execute();
    }
}

// The year's expenses go to the accumulated results on the 31st of December (kind 31).
void SampleTrialBalance::insertClosings()
{
    const QDate last(m_year, 12, 31);
    const QString balance = QStringLiteral("SUM(Z.DEBIT) - SUM(Z.CREDI)");
    const QString zero = QStringLiteral("0.00");
    // The first pass debits the accumulated results with each UG's expense balance, and the second
    // credits the expense account by the same sum. IE <= 30 keeps closing lines out of both sums.
    // A UG with 1,000.00 of expense debits ends with that account at zero.
    for (const bool debit : {true, false}) {
        Query closing(m_connection,
                      QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                                     "SELECT Z.UG, CAST(? AS VARCHAR(20)), CAST(? AS DATE), 31, "
                                     "%1, %2 FROM CONDIA_TCE Z WHERE Z.BALCO = ? AND Z.IE <= 30 "
                                     "GROUP BY Z.UG")
                              .arg(debit ? balance : zero, debit ? zero : balance));
        // The CAST in the SELECT list gives the bound account and date parameters a type.
        closing.bindAll({QString::fromLatin1(debit ? accumulatedResults : closedExpenses), last,
                         QString::fromLatin1(closedExpenses)});
        closing.execute();
    }
}

// The balance of each extra-budgetary account and entity at the end of each closed month,
// credits less debits.
void SampleTrialBalance::insertExtraBalances(int months)
{
    // Balances are cumulative up to the month's last day, openings included, and cover only the
    // accounts listed in EXTRA.
    Query balances(m_connection,
                   QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) "
                                  "SELECT Z.BALCO, Z.UG, CAST(? AS SMALLINT), "
                                  "SUM(Z.CREDI) - SUM(Z.DEBIT) FROM CONDIA_TCE Z "
                                  "INNER JOIN EXTRA E ON E.BALCO = Z.BALCO "
                                  "WHERE Z.DATAE <= ? GROUP BY Z.BALCO, Z.UG"));
    for (int month = 1; month <= months; ++month) {
        const QDate first(m_year, month, 1);
        // The last day is found from the month's length, so February ends on the 29th in a leap
        // year.
        balances.bindAll({month, first.addDays(first.daysInMonth() - 1)});
        balances.execute();
    }
}
