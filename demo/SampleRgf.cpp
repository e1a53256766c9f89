/*
 * Inserts the movements of the sample year's RGF annexes in one transaction: cash movements into
 * ORDCAI, journal lines into CONDIA_TCE, credit-operation collections into RECEIT, and payables
 * into EMPENHO_APAGAR. Each step reads only scale.months from the scale and builds its amounts
 * from month, account and row numbers. Every amount is written in hundredths through cents(). The
 * header's shared execute() binds and runs each prepared insert once per row.
 */
#include "SampleRgf.h"

#include "SampleScale.h"
#include "SampleStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace {

// An integer of hundredths becomes a two-decimal amount, so 100000 reads as 1,000.00.
Decimal cents(qint64 value)
{
    return Decimal(value, 2);
}

} // namespace

SampleRgf::SampleRgf(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleRgf::insert(const SampleScale &scale)
{
    // The four steps share one transaction, which is committed only after the last one returns.
    TransactionGuard guard(m_connection);
    insertCash(scale.months);
    insertJournal(scale.months);
    insertCreditOperations(scale.months);
    insertPayables(scale.months);
    guard.commit();
}

// Credits of 1,000.00 per account number and month with a few cents, and smaller debits.
void SampleRgf::insertCash(int months)
{
    Query details(
            m_connection,
            QStringLiteral("SELECT CONTA, CONTAD FROM DESCON_DETALHE ORDER BY CONTA, CONTAD"));
    Query movement(m_connection,
                   QStringLiteral("INSERT INTO ORDCAI (ID, CONTA, CONTAD, DATA, CREDI, DEBIT) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    // All detail rows are read into memory before the first insert runs, so the SELECT is finished
    // before the inserts begin.
    std::vector<std::pair<int, int>> rows;
    details.execute();
    while (details.next())
        rows.emplace_back(details.value(0).toInt(), details.value(1).toInt());
    // IDs count across all rows and months from 1, so with r detail rows they run from 1 to r
    // times months.
    int id = 0;
    for (const auto &[conta, contad] : rows) {
        for (int month = 1; month <= months; ++month) {
            // For conta 3, contad 2 and month 1 the credit is 100000 * 4 + 34 = 400034, which is
            // 4,000.34, and the debit is 61000 + 9 = 61009, which is 610.09.
            const qint64 credit = 100000 * (conta + month) + 17 * contad;
            const qint64 debit = 61000 * month + 3 * conta;
            execute(movement,
                    {++id, conta, contad, QDate(m_year, month, 10), cents(credit), cents(debit)});
        }
    }
}

void SampleRgf::insertJournal(int months)
{
    Query entry(m_connection, QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, CREDI, "
                                             "DEBIT) VALUES (?, ?, ?, ?, ?)"));
    // Entries dated after the last closed month are skipped, so a shorter scale books only its
    // first months, each on the 15th.
    const auto book = [&](int ug, const char *balco, int month, qint64 credit, qint64 debit) {
        if (month <= months)
            execute(entry, {ug, QString::fromLatin1(balco), QDate(m_year, month, 15), cents(credit),
                            cents(debit)});
    };
    // A January credit on this account, then a debit from February to December of 12,500.00 plus
    // 10.00 per month number; for example March gives 1253000, which is 12,530.00.
    book(1, "2121101010000", 1, 180000000, 0);
    for (int month = 2; month <= 12; ++month)
        book(1, "2121101010000", month, 0, 1250000 + 1000 * month);
    book(1, "2188104010000", 3, 4567890, 0);
    book(1, "8121101010000", 2, 5000000, 0);
    book(1, "8121102010000", 2, 12000000, 0);
    book(1, "8121103010000", 2, 5000000, 0);
    // This is the only journal line booked on UG 5 rather than UG 1.
    book(5, "8121101010000", 2, 100000, 0);
}

// Revenue of the lines 9701 to 9706 in the first months booked, and the ARO, contract,
// other-operation and pension-transfer balances.
void SampleRgf::insertCreditOperations(int months)
{
    Query collection(m_connection, QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) "
                                                  "VALUES (?, ?, ?, ?)"));
    // The amounts of 9703 and 9705 are negative and are inserted as negative collections.
    const std::pair<int, qint64> postings[] = {{9701, 25000000}, {9702, 4000000}, {9703, -1500000},
                                               {9704, 12000000}, {9705, -600000}, {9706, 350000}};
    // The date is February 20th, or January 20th when the scale has a single month.
    const QDate day(m_year, qMin(2, months), 20);
    for (const auto &[ficha, amount] : postings)
        execute(collection, {ficha, day, day, cents(amount)});
    Query entry(m_connection, QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, CREDI, "
                                             "DEBIT) VALUES (?, ?, ?, ?, ?)"));
    const std::pair<const char *, qint64> balances[] = {{"2121102050000", 3000000},
                                                        {"8536101000000", 7500000},
                                                        {"8933101000000", 900000},
                                                        {"2114299010200", 1234500},
                                                        {"2114299010100", 2345600}};
    // Each balance is booked on UG 1 as a credit with a zero debit.
    for (const auto &[balco, amount] : balances)
        execute(entry, {1, QString::fromLatin1(balco), day, cents(amount), cents(0)});
}

// The amounts payable of the commitments 800001 to 800003: a processed amount carried from the
// year before, processed and not processed amounts of the year, and one dated after it.
void SampleRgf::insertPayables(int months)
{
    Query payable(m_connection, QStringLiteral("INSERT INTO EMPENHO_APAGAR (PKEMP, DATA, "
                                               "PROCESSADO, NPROCESSADO) VALUES (?, ?, ?, ?)"));
    // The date is March 25th, or the 25th of the last closed month when fewer than three are
    // closed.
    const QDate day(m_year, qMin(3, months), 25);
    execute(payable, {800001, QDate(m_year - 1, 12, 31), cents(4560000), cents(0)});
    execute(payable, {800002, day, cents(1875000), cents(650000)});
    execute(payable, {800003, day, cents(0), cents(2200000)});
    // This row is dated in January of the following year, outside the sample year.
    execute(payable, {800002, QDate(m_year + 1, 1, 15), cents(99900), cents(0)});
}
