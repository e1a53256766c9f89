/*
 * Generates a year of expenditure for each entity from a fixed table of six allocations. insert()
 * opens one transaction and prepares the statements once in Statements. For each entity it then
 * writes the allocations and rowsPerMonth commitments per month, each settled, invoiced and paid
 * through those same statements. m_pkemp is the single counter for every DESPES key written by
 * insert() and insertAnnulmentsAndCarryOvers(), so the second must follow the first on the same
 * object for keys to stay distinct. Amounts, dates and choices come from arithmetic on the
 * counters.
 */
#include "SampleExpenditure.h"

#include "SampleFicha.h"
#include "SampleStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <vector>

namespace {

// A budget allocation of every entity: organ, unit, function, subfunction, programme, action,
// category, group, modality, element, resource, budget unit.
struct Allocation
{
    const char *orgao, *unidade, *funcao, *subfuncao, *programa, *projativ;
    const char *categoria, *grupo, *modalidade, *elemento, *vincodigo, *codlo;
    const char *historico;
};

// Row k is added to the entity's first FICHA, so the six rows take firstOf(empresa) to
// firstOf(empresa) + 5.
const Allocation allocations[] = {
        {"02", "01", "04", "122", "0001", "2001", "3", "3", "90", "30", "001", "010201",
         "Aquisição de material de expediente para a Secretaria de Administração"},
        {"02", "01", "04", "122", "0001", "2002", "3", "3", "90", "39", "001", "010201",
         "Fornecimento de energia elétrica aos prédios públicos"},
        {"04", "01", "15", "451", "0003", "1003", "4", "4", "90", "51", "001", "010401",
         "Pavimentação de vias urbanas - medição de obra"},
        {"05", "01", "10", "301", "0004", "2010", "3", "3", "90", "30", "040", "010501",
         "Aquisição de medicamentos para a farmácia básica"},
        {"06", "01", "12", "361", "0005", "2020", "3", "3", "90", "39", "020", "010601",
         "Transporte escolar da rede municipal de ensino"},
        {"01", "01", "04", "122", "0001", "2003", "3", "3", "90", "36", "001", "010101",
         "Serviços de pessoa física - manutenção de equipamentos"},
};
const int allocationCount = int(std::size(allocations));
// Creditors run from 1 to 8, chosen by pkemp modulo this count.
const int creditorCount = 8;
// Bank accounts run from 1 to 4, chosen the same way.
const int bankAccountCount = 4;

// Clamps the day to the month's length: day 31 in February gives the 28th or 29th.
QDate inMonth(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(day, first.daysInMonth()));
}

} // namespace

// The statements are prepared once per call and reused for every row. Columns that never vary are
// written as literals in the SQL.
struct SampleExpenditure::Statements
{
    explicit Statements(Connection &connection)
        : allocation(connection,
                     QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, "
                                    "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                                    "ELEMENTO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, CODLO) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0001', '001', ?, "
                                    "'N', ?)"))
        , commitment(connection,
                     QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                    "PRODU, CATEC, DESDOBRO, VINGRUPO, VINCODIGO, LICIT) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '00', '001', ?, ?)"))
        , settlement(connection,
                     QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, PRODU, VADEM) "
                                    "VALUES (?, 1, ?, ?, ?)"))
        , settlementHeader(connection, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) "
                                                      "VALUES (?, 1, ?)"))
        , invoice(connection, QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE) "
                                             "VALUES (?, 1, ?, '1')"))
        , payment(connection,
                  QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPGSEQ, CONTA, "
                                 "NEMPG, DTLAN, VALOR) VALUES (?, 1, 1, ?, ?, ?, ?)"))
    { }

    Query allocation;
    Query commitment;
    Query settlement;
    Query settlementHeader;
    Query invoice;
    Query payment;
};

SampleExpenditure::SampleExpenditure(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleExpenditure::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    Statements statements(m_connection);
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        insertAllocations(statements, empresa);
        int nempg = 0; // each entity numbers its commitments through the year
        for (int month = 1; month <= scale.months; ++month) {
            // An entity's commitments are numbered 1 to months × rowsPerMonth: with 3 months of 10
            // rows, the last one is number 30.
            for (int row = 1; row <= scale.rowsPerMonth; ++row)
                insertCommitment(statements, empresa, month, row, ++nempg);
        }
    }
    transaction.commit();
}

void SampleExpenditure::insertAllocations(Statements &statements, int empresa)
{
    for (int k = 0; k < allocationCount; ++k) {
        const Allocation &a = allocations[k];
        // Every code field is bound as Latin-1 text.
        const auto text = [](const char *latin1) {
            return Value(QString::fromLatin1(latin1));
        };
        execute(statements.allocation,
                {SampleFicha::firstOf(empresa) + k, empresa, text(a.orgao), text(a.unidade),
                 text(a.funcao), text(a.subfuncao), text(a.programa), text(a.projativ),
                 text(a.categoria), text(a.grupo), text(a.modalidade), text(a.elemento),
                 text(a.vincodigo), text(a.codlo)});
    }
}

void SampleExpenditure::insertCommitment(Statements &statements, int empresa, int month, int row,
                                         int nempg)
{
    // pkemp counts across all entities, while nempg restarts for each entity.
    const int pkemp = ++m_pkemp;
    // The allocation rotates with row, month and entity. Row 1, month 1, entity 1 gives 3 mod 6 =
    // 3, the paving line.
    const int k = (row + month + empresa) % allocationCount;
    const Allocation &a = allocations[k];
    // From 50,00 to about 25.050,00, never a round figure.
    const Decimal amount(5000 + qint64(pkemp) * 7919 % 2500000, 2);
    // Committed on day 1 + row mod 20, settled 5 days later and paid 3 days after that. Row 19 is
    // committed on the 20th, settled on the 25th and paid on the 28th, so even February needs no
    // clamping.
    const QDate committed = inMonth(m_year, month, 1 + row % 20);
    const QDate settled = inMonth(m_year, month, committed.day() + 5);
    const QDate paid = inMonth(m_year, month, settled.day() + 3);
    const QString historico = QString::fromUtf8(a.historico);
    // The first allocation gives "3.3.90.30.00".
    const QString catec = QStringLiteral("%1.%2.%3.%4.00")
                                  .arg(QLatin1String(a.categoria), QLatin1String(a.grupo),
                                       QLatin1String(a.modalidade), QLatin1String(a.elemento));
    // Every third row records a waiver; the other rows get an empty Value.
    const Value licit = row % 3 == 0 ? Value(QStringLiteral("DISPENSA (ART. 24)")) : Value();

    execute(statements.commitment,
            {pkemp, nempg, SampleFicha::firstOf(empresa) + k, committed, amount,
             1 + pkemp % creditorCount, historico, catec, QString::fromLatin1(a.vincodigo), licit});
    execute(statements.settlement, {pkemp, settled, historico, amount});
    // The settlement header's NUMLIQ repeats the PKEMP.
    execute(statements.settlementHeader, {pkemp, pkemp});
    // The invoice number is 1000 + pkemp, as text.
    execute(statements.invoice, {pkemp, QString::number(1000 + pkemp)});
    // The payment carries the entity's commitment number and comes from account 1 + pkemp mod 4.
    execute(statements.payment, {pkemp, 1 + pkemp % bankAccountCount, nempg, paid, amount});
}

void SampleExpenditure::insertAnnulmentsAndCarryOvers(const SampleScale &scale)
{
    // Runs in a transaction of its own, separate from insert()'s.
    TransactionGuard transaction(m_connection);
    Statements statements(m_connection);
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        insertAnnulment(empresa, scale.months);
        insertCarryOver(statements, empresa);
    }
    transaction.commit();
}

// The entity's commitment number 1 loses a quarter of its amount.
void SampleExpenditure::insertAnnulment(int empresa, int months)
{
    // Copies every DESPES row numbered 1 within the entity's six fichas, giving it a new key, a
    // new date and minus a quarter of its amount. For example, 100,00 gives -25,00. The ficha
    // range keeps each entity's copy to its own rows, and no row is written if none matches.
    Query annulment(m_connection,
                    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                   "PRODU, CATEC, DESDOBRO, VINGRUPO, VINCODIGO, LICIT) "
                                   "SELECT ?, NEMPG, FICHA, ?, -CAST(VADEM / 4 AS NUMERIC(15,2)), "
                                   "CODIF, PRODU, CATEC, DESDOBRO, VINGRUPO, VINCODIGO, LICIT "
                                   "FROM DESPES WHERE NEMPG = 1 AND FICHA BETWEEN ? AND ?"));
    // Dated on the 25th of month 2, or of month 1 when only one month is closed.
    const QDate annulled = inMonth(m_year, qMin(2, months), 25);
    // The key counter advances even when the SELECT copies nothing.
    execute(annulment, {++m_pkemp, annulled, SampleFicha::firstOf(empresa),
                        SampleFicha::firstOf(empresa) + allocationCount - 1});
}

// Numbered in the year before, so that next year's import finds neither it nor its settlement.
void SampleExpenditure::insertCarryOver(Statements &statements, int empresa)
{
    const int pkemp = ++m_pkemp;
    // Entity 3's carry-over is number 903.
    const int nempg = 900 + empresa;
    // 123456 at scale 2 is 1.234,56.
    const Decimal amount(123456, 2);
    Query commitment(m_connection,
                     QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                    "PRODU, CATEC, DESDOBRO, VINGRUPO, VINCODIGO, ANO_RESTO) "
                                    "VALUES (?, ?, ?, ?, ?, 1, ?, '3.3.90.30.00', '00', '001', "
                                    "?, ?)"));
    const Allocation &a = allocations[0];
    // Committed in November of the year before, with ANO_RESTO holding that year.
    execute(commitment, {pkemp, nempg, SampleFicha::firstOf(empresa), QDate(m_year - 1, 11, 10),
                         amount, QStringLiteral("Restos a pagar do exercício anterior"),
                         QString::fromLatin1(a.vincodigo), QString::number(m_year - 1)});
    const QString historico = QString::fromUtf8(a.historico);
    execute(statements.settlement, {pkemp, QDate(m_year, 2, 10), historico, amount});
    execute(statements.settlementHeader, {pkemp, pkemp});
    execute(statements.invoice, {pkemp, QString::number(1000 + pkemp)});
    // Settled in February and paid in March from account 1.
    execute(statements.payment, {pkemp, 1, nempg, QDate(m_year, 3, 5), amount});
}
