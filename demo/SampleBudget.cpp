/*
 * Builds the sample budget inside one transaction. Appropriations are set from commitments first.
 * Then, per entity, the two credit allocations are inserted, plus a decree of alterations for each
 * month up to the scale's. Last, the payments view is copied from the payment apportionment. The
 * three prepared statements are made once in Statements and reused for every entity and month, and
 * each value comes from the entity and month numbers, so equal scales give equal rows.
 */
#include "SampleBudget.h"

#include "SampleFicha.h"
#include "SampleStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// Allocation k of an entity has the entity's first number (SampleFicha) plus k: the six ordinary
// ones have k 0 to 5 (SampleExpenditure), the special credit 50 and the extraordinary credit 51.
const int ordinaryAllocations = 6;
// These offsets lie beyond the ordinary 0 to 5, so within an entity the credits never share an
// allocation number with the ordinary ones.
const int specialCredit = 50;
const int extraordinaryCredit = 51;
// These are the months of the special credit, the extraordinary credit and the credit-operation
// supplement; a scale with fewer months leaves those alterations out.
const int specialCreditMonth = 4;
const int extraordinaryCreditMonth = 8;
const int creditOperationMonth = 6;

// The budget law of the year authorises supplements by annulment, surplus, excess revenue and
// credit operations; the special credit has a law of its own.
const char *const budgetLaw = "2.345/2018";
const char *const specialCreditLaw = "2.401/2019";

// An amount in whole reais.
Decimal reais(int value)
{
    // Scale 2: reais(1500) is 150000 hundredths, that is 1.500,00.
    return Decimal(qint64(value) * 100, 2);
}

} // namespace

struct SampleBudget::Statements
{
    // In the allocation statement, resource 0001 and group 001 are fixed, appropriation and
    // alteration start at 0, and CREDITO comes from the caller ('ES' or 'EX').
    explicit Statements(Connection &connection)
        : allocation(
                connection,
                QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, "
                               "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                               "ELEMENTO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, CODLO, DOTAC, "
                               "ALTDO, CREDITO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "'0001', '001', ?, 'N', ?, 0, 0, ?)"))
        , decree(connection, QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) "
                                            "VALUES (?, ?, ?, ?)"))
        , alteration(connection,
                     QStringLiteral("INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR, DECRETO, "
                                    "TIPOANULA) VALUES (?, ?, ?, ?, ?, ?)"))
    { }

    Query allocation;
    Query decree;
    Query alteration;
};

SampleBudget::SampleBudget(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleBudget::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    // This runs before the credit allocations are inserted, so those two keep the DOTAC 0 their
    // insert sets instead of receiving the 50.000,00 margin.
    setAppropriations();
    Statements statements(m_connection);
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        insertCreditAllocations(statements, empresa);
        for (int month = 1; month <= scale.months; ++month)
            insertDecree(statements, empresa, month);
    }
    fillPaymentsView();
    transaction.commit();
}

// What the allocation's commitments of the year add up to, and 50.000,00 more.
void SampleBudget::setAppropriations()
{
    // An allocation with commitments of 12.000,00 gets DOTAC 62.000,00, and one with none gets
    // 50.000,00; ALTDO is zeroed and every line is marked 'OR'.
    Query(m_connection,
          QStringLiteral(
                  "UPDATE DESDIS D SET ALTDO = 0, CREDITO = 'OR', DOTAC = 50000.00 + "
                  "COALESCE((SELECT SUM(P.VADEM) FROM DESPES P WHERE P.FICHA = D.FICHA), 0)"))
            .execute();
}

// Health's ambulance (a special credit) and civil defence's flood relief (an extraordinary
// credit): no appropriation, opened by decree.
void SampleBudget::insertCreditAllocations(Statements &statements, int empresa)
{
    const auto text = [](const char *latin1) {
        return Value(QString::fromLatin1(latin1));
    };
    // The values follow the statement's placeholders in order: FICHA, EMPRESA, organ through
    // element, VINCODIGO, CODLO and CREDITO.
    const int base = SampleFicha::firstOf(empresa);
    execute(statements.allocation,
            {base + specialCredit, empresa, text("05"), text("01"), text("10"), text("302"),
             text("0004"), text("1015"), text("4"), text("4"), text("90"), text("52"), text("040"),
             text("010501"), text("ES")});
    execute(statements.allocation,
            {base + extraordinaryCredit, empresa, text("07"), text("01"), text("06"), text("182"),
             text("0007"), text("2040"), text("3"), text("3"), text("90"), text("30"), text("001"),
             text("010101"), text("EX")});
}

void SampleBudget::insertDecree(Statements &statements, int empresa, int month)
{
    // Entity 3 in month 7 gives '0307/' followed by the year.
    const QString decreto = QStringLiteral("%1%2/%3")
                                    .arg(empresa, 2, 10, QLatin1Char('0'))
                                    .arg(month, 2, 10, QLatin1Char('0'))
                                    .arg(m_year);
    const QDate date(m_year, month, 10);
    // The special credit's decree cites its own law, dated the 2nd of its month; every other
    // decree cites the budget law, dated the 15th of the previous December.
    const bool special = month == specialCreditMonth;
    execute(statements.decree,
            {decreto, QString::fromLatin1(special ? specialCreditLaw : budgetLaw),
             special ? QDate(m_year, month, 2) : QDate(m_year - 1, 12, 15), date});
    const int base = SampleFicha::firstOf(empresa);
    // Rotates among the six ordinary allocations with the month: in month 4, offsets 0, 3, 4 and 5
    // give k 4, 1, 2 and 3.
    const auto ficha = [base, month](int offset) {
        return base + (month + offset) % ordinaryAllocations;
    };
    const auto alter = [&](int allocation, int ie, const Decimal &valor, const Value &tipoAnula) {
        execute(statements.alteration, {allocation, date, ie, valor, decreto, tipoAnula});
    };
    // The amount runs from 1.000 to 5.000 reais: entity 1 in month 3 gives 1000 x (1 + 4) = 5.000.
    const int amount = 1000 * (1 + (empresa + month) % 5);
    // Supplement by annulment of another allocation, and a reallocation.
    alter(ficha(0), 1, reais(amount), Value());
    // The annulment cancels the supplement exactly and is marked TIPOANULA '1'.
    alter(ficha(3), 1, reais(-amount), Value(QStringLiteral("1")));
    // Under IE 9 the halves +amount/2 and -amount/2 net to zero, and since amount is a multiple of
    // 1000 the integer halving loses nothing.
    alter(ficha(4), 9, reais(amount / 2), Value());
    alter(ficha(5), 9, reais(-amount / 2), Value());
    // Months 3, 6, 9 and 12 add an IE 2 supplement of twice the amount; odd months add an IE 3 one
    // of the amount plus 500.
    if (month % 3 == 0)
        alter(ficha(1), 2, reais(amount * 2), Value());
    if (month % 2 == 1)
        alter(ficha(2), 3, reais(amount + 500), Value());
    // Only month 6 adds an IE 4 supplement of ten times the amount.
    if (month == creditOperationMonth)
        alter(ficha(1), 4, reais(amount * 10), Value());
    // In month 4 the special credit gets 150.000,00 under IE 2, and in month 8 the extraordinary
    // credit gets 40.000,00 under IE 1 with TIPOANULA '2'.
    if (special)
        alter(base + specialCredit, 2, reais(150000), Value());
    if (month == extraordinaryCreditMonth)
        alter(base + extraordinaryCredit, 1, reais(40000), Value(QStringLiteral("2")));
}

void SampleBudget::fillPaymentsView()
{
    Query(m_connection, QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, DTPAG, VAPAG) "
                                       "SELECT PKEMP, DTLAN, VALOR FROM RATEIO_PAGAMENTO"))
            .execute();
}
