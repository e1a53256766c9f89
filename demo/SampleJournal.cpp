#include "SampleJournal.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QString>

namespace {

// One kind of entry: its event, the accounts it debits and credits, and the rows it is booked
// from with their date, amount, control number and history. The control numbers of a
// commitment's three entries follow each other.
struct EntryKind
{
    const char *event;
    const char *debit;
    const char *credit;
    const char *date;
    const char *amount;
    const char *controlNumber;
    const char *history;
    const char *sources;
};

const EntryKind entryKinds[] = {
        {"2.R.001", "522920101", "622130100", "A.DATAE", "A.VADEM", "A.PKEMP * 3 - 2",
         "'Empenho ' || A.NEMPG || ' - ' || CAST(A.PRODU AS VARCHAR(200))", "DESPES A "},
        {"3.R.004", "622130100", "622130300", "L.DATAE", "L.VADEM", "A.PKEMP * 3 - 1",
         "'Liquidação do empenho ' || A.NEMPG",
         "VIEWLIQ L INNER JOIN DESPES A ON A.PKEMP = L.PKEMP "},
        {"3.R.040", "213110100", "111111901", "P.DTLAN", "P.VALOR", "A.PKEMP * 3",
         "'Pagamento do empenho ' || A.NEMPG",
         "RATEIO_PAGAMENTO P INNER JOIN DESPES A ON A.PKEMP = P.PKEMP "},
};

// The lines of one side of an entry kind; amountColumns is "amount, 0" or "0, amount".
QString sideInsert(const EntryKind &kind, const char *account, const QString &amountColumns)
{
    return QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, SEQ_SAGRES, DATAE, EVENTO, ANO_DOC, "
                          "NDOC, IE, DEBIT, CREDI, DISCRI) "
                          "SELECT B.EMPRESA, '%1', %2, %3, '%4', EXTRACT(YEAR FROM A.DATAE), "
                          "A.NEMPG, 5, %5, %6 FROM %7INNER JOIN DESDIS B ON B.FICHA = A.FICHA")
            .arg(QLatin1String(account), QLatin1String(kind.controlNumber),
                 QLatin1String(kind.date), QLatin1String(kind.event), amountColumns,
                 QString::fromUtf8(kind.history), QLatin1String(kind.sources));
}

} // namespace

SampleJournal::SampleJournal(Connection &connection)
    : m_connection(connection)
{ }

void SampleJournal::insert()
{
    TransactionGuard transaction(m_connection);
    for (const EntryKind &kind : entryKinds) {
        const QString amount = QLatin1String(kind.amount);
        Query(m_connection, sideInsert(kind, kind.debit, amount + QStringLiteral(", 0"))).execute();
        Query(m_connection, sideInsert(kind, kind.credit, QStringLiteral("0, ") + amount))
                .execute();
    }
    transaction.commit();
}
