/*
 * Inserts the capital expenses and the credit operation of a sample year in one transaction.
 * Classification rows come first. Then each entry of capitalExpenses gets an allocation, a
 * commitment, a settlement and a settlement header. The credit-operation revenue codes, line and
 * collection follow, and last come the commitments' category and two entities' addresses. The same
 * table drives both insertExpenses and commitmentCount, so a new row adds a commitment and raises
 * the count with it. Months are clamped to the year's months, so a one-month year books everything
 * in January.
 */
#include "SampleCapitalExpenses.h"

#include "SampleEntities.h"
#include "SampleKeys.h"
#include "SampleStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace {

const int firstFicha = 9300;
const int creditOperationLine = 9600;
const int creditor = 1;

// One row of the table: the committing entity, its unit's CODLO, group, element, full class,
// sub-element, the month asked for, and the amount in cents.
struct CapitalExpense
{
    int empresa;
    const char *codlo;
    const char *grupo;
    const char *elemento;
    const char *catec;
    const char *subdesdobro;
    int month;
    qint64 cents;
};

// The first settlement in January; the others in the first months the sample books.
const CapitalExpense capitalExpenses[] = {
        {townHall, "010201", "4", "51", "4.4.90.51.00", "01", 1, 12000000},
        {townHall, "010201", "4", "51", "4.4.90.51.00", "01", 3, 8000000},
        {council, "010301", "4", "52", "4.4.90.52.00", "01", 2, 1500000},
        {townHall, "010201", "5", "66", "4.5.90.66.01", "01", 2, 1000000},
};

// The text is read as UTF-8, so accented names such as 'CONCEIÇÕES' are kept.
void run(Connection &connection, const char *sql)
{
    Query(connection, QString::fromUtf8(sql)).execute();
}

} // namespace

SampleCapitalExpenses::SampleCapitalExpenses(Connection &connection, int year, int months)
    : m_connection(connection)
    , m_year(year)
    , m_months(months)
{ }

int SampleCapitalExpenses::commitmentCount()
{
    // Counts the table's rows, matching the single commitment that insertExpenses makes per row.
    return int(std::size(capitalExpenses));
}

void SampleCapitalExpenses::insert()
{
    TransactionGuard guard(m_connection);
    insertClassification();
    insertExpenses();
    insertCreditOperation();
    // Fills CATEGORIA from the first character of CATEC for every commitment that lacks it,
    // including those inserted before this class runs: '4.4.90.51.00' gives '4'.
    run(m_connection, "UPDATE DESPES SET CATEGORIA = SUBSTRING(CATEC FROM 1 FOR 1) "
                      "WHERE CATEGORIA IS NULL AND CATEC IS NOT NULL");
    // Only entities 1 and 2 get an address here; every other entity keeps its own.
    run(m_connection,
        "UPDATE TABEMPRESA SET ENDERECO = 'RUA DAS CONCEIÇÕES, 100' WHERE EMPRESA = 1");
    run(m_connection, "UPDATE TABEMPRESA SET ENDERECO = 'PRAÇA DA MATRIZ, 10' WHERE EMPRESA = 2");
    guard.commit();
}

void SampleCapitalExpenses::insertClassification()
{
    // UPDATE OR INSERT keeps the project and the two classes single if they already exist; the
    // sub-elements below use plain INSERT with no matching.
    run(m_connection, "UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1001', "
                      "'CONSTRUÇÃO E AMPLIAÇÃO DE PRÉDIOS PÚBLICOS') MATCHING (PROJATIV)");
    run(m_connection,
        "UPDATE OR INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "NOME, TIPO_CAT, VALIDO) VALUES ('4.5.90.66.01', '4', '5', '90', '66', '01', "
        "'CONCESSÃO DE EMPRÉSTIMOS', 'A', 'S') MATCHING (CATEC)");
    run(m_connection,
        "UPDATE OR INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "NOME, TIPO_CAT, VALIDO) VALUES ('4.5.90.66.02', '4', '5', '90', '66', '02', "
        "'CONCESSÃO DE FINANCIAMENTOS', 'A', 'S') MATCHING (CATEC)");
    // Each key is a six-part code repeated in the columns: '4.5.90.66.01.01' is category 4, group
    // 5, modality 90, element 66, DESDOBRO 01 and SUBDESDOBRO 01.
    Query sub(m_connection,
              QStringLiteral("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, CATEGORIA, GRUPO, "
                             "MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO) VALUES (?, ?, ?, ?, ?, "
                             "?, ?, ?)"));
    execute(sub, {QStringLiteral("4.0.00.00.00.01"), QStringLiteral("DESPESAS DE CAPITAL"),
                  QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("00"),
                  QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("01")});
    execute(sub, {QStringLiteral("4.5.90.66.01.01"), QStringLiteral("EMPRÉSTIMOS CONCEDIDOS"),
                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("90"),
                  QStringLiteral("66"), QStringLiteral("01"), QStringLiteral("01")});
    execute(sub, {QStringLiteral("4.5.90.66.02.01"), QStringLiteral("FINANCIAMENTOS CONCEDIDOS"),
                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("90"),
                  QStringLiteral("66"), QStringLiteral("02"), QStringLiteral("01")});
}

// One budget line per commitment, in the entity's staff unit; committed and settled on the
// 20th of its month.
void SampleCapitalExpenses::insertExpenses()
{
    // INSERT ... SELECT takes organ, unit and PODER from the TABUNIDADE row with the given CODLO;
    // a CODLO with no such row inserts no allocation, while the commitment after it is still
    // inserted.
    Query allocation(
            m_connection,
            QStringLiteral(
                    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, "
                    "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                    "ELEMENTO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, CODLO, "
                    "DOTAC, ALTDO, CREDITO, PODER) SELECT ?, ?, U.ORGAO, U.UNIDADE, '04', "
                    "'122', '0001', '1001', '4', ?, '90', ?, '0001', '001', '001', "
                    "'N', U.CODLO, ?, 0, 'OR', U.PODER FROM TABUNIDADE U WHERE U.CODLO = ?"));
    // Category '4' and DESDOBRO '00' are fixed; the rest of the classification comes from the
    // entry.
    Query commitment(m_connection,
                     QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                    "CATEC, CATEGORIA, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, '4', '00', ?, '001', '001')"));
    Query settlement(m_connection, QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, "
                                                  "VADEM) VALUES (?, 1, ?, ?)"));
    Query header(m_connection,
                 QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (?, 1, ?)"));
    // k is read for FICHA before the increment and for the keys after it, so the first entry gets
    // FICHA 9300, capitalPkemp + 1 and capitalNempg + 1.
    int k = 0;
    for (const CapitalExpense &e : capitalExpenses) {
        const int ficha = firstFicha + k;
        const int pkemp = SampleKeys::capitalPkemp + ++k;
        // The month is clamped to 1..m_months: with two months the March entry falls on the 20th
        // of February, and with zero months it falls in January.
        const QDate day(m_year, qMax(1, qMin(e.month, m_months)), 20);
        // 12000000 cents is 120.000,00, used as both appropriation and commitment, so each
        // allocation is exactly used up.
        const Decimal amount(e.cents, 2);
        execute(allocation,
                {ficha, e.empresa, QString::fromLatin1(e.grupo), QString::fromLatin1(e.elemento),
                 amount, QString::fromLatin1(e.codlo)});
        execute(commitment, {pkemp, SampleKeys::capitalNempg + k, ficha, day, amount, creditor,
                             QString::fromLatin1(e.catec), QString::fromLatin1(e.subdesdobro)});
        // Settlement number 1 and a header whose NUMLIQ is the commitment key itself settle each
        // commitment once, in full, on the day it is committed.
        execute(settlement, {pkemp, day, amount});
        execute(header, {pkemp, pkemp});
    }
}

void SampleCapitalExpenses::insertCreditOperation()
{
    // These are the three levels of the credit-operation code: synthetic ('S') groups at levels 1
    // and 2, and the analytic ('A') level-7 code that the revenue line uses.
    run(m_connection, "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                      "('2000.00.0.0.00.00.00.00', 'RECEITAS DE CAPITAL', 'S', 1, 'S')");
    run(m_connection, "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                      "('2100.00.0.0.00.00.00.00', 'OPERAÇÕES DE CRÉDITO', 'S', 2, 'S')");
    run(m_connection, "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                      "('2110.01.0.1.00.00.00.00', 'OPERAÇÕES DE CRÉDITO PARA INVESTIMENTOS', "
                      "'A', 7, 'S')");
    Query line(m_connection,
               QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE, FONCODIGO, "
                              "VINGRUPO, VINCODIGO, EXTRA, TIPO, TOTOR) VALUES (?, ?, "
                              "'2110.01.0.1.00.00.00.00', '0001', '0001', '001', '001', 'N', "
                              "'A', ?)"));
    // A single town hall line with a forecast (TOTOR) of 150.000,00, collected in full below.
    execute(line, {creditOperationLine, townHall, Decimal(15000000, 2)});
    Query collection(m_connection, QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) "
                                                  "VALUES (?, ?, ?, ?)"));
    // The collection falls on the 15th of February, or of January when the year has one month, and
    // the collection and booking dates are the same.
    const QDate day(m_year, qMax(1, qMin(2, m_months)), 15);
    execute(collection, {creditOperationLine, day, day, Decimal(15000000, 2)});
}
