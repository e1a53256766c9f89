#include "SampleRgf.h"

#include "SampleScale.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace {

void execute(Query &query, const std::vector<Value> &values)
{
    query.bindAll(values);
    query.execute();
}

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
    TransactionGuard guard(m_connection);
    insertCash(scale.months);
    insertJournal(scale.months);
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
    std::vector<std::pair<int, int>> rows;
    details.execute();
    while (details.next())
        rows.emplace_back(details.value(0).toInt(), details.value(1).toInt());
    int id = 0;
    for (const auto &[conta, contad] : rows) {
        for (int month = 1; month <= months; ++month) {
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
    const auto book = [&](int ug, const char *balco, int month, qint64 credit, qint64 debit) {
        if (month <= months)
            execute(entry, {ug, QString::fromLatin1(balco), QDate(m_year, month, 15), cents(credit),
                            cents(debit)});
    };
    book(1, "2121101010000", 1, 180000000, 0);
    for (int month = 2; month <= 12; ++month)
        book(1, "2121101010000", month, 0, 1250000 + 1000 * month);
    book(1, "2188104010000", 3, 4567890, 0);
    book(1, "8121101010000", 2, 5000000, 0);
    book(1, "8121102010000", 2, 12000000, 0);
    book(1, "8121103010000", 2, 5000000, 0);
    book(5, "8121101010000", 2, 100000, 0);
}
