/*
 * Adds the council's salary expense for the sample year in one transaction. It first sets the
 * population and makes sure the legislative function, subfunction and sub-element codes exist. It
 * then opens one allocation for the council. Finally, for each month from 1 to m_months, it writes
 * a commitment, its settlement and a settlement header. The code rows use UPDATE OR INSERT ...
 * MATCHING, so they can run over existing rows; the allocation and the monthly rows are plain
 * inserts and need their keys to be free.
 */
#include "SampleCouncillorsPay.h"

#include "SampleEntities.h"
#include "SampleKeys.h"
#include "SampleStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace {

// The council's allocation number lies in the fixed band, outside the per-entity numbering.
const int payFicha = 9400;
const int creditor = 1;
// Monthly pay in cents: 4500000 is 45.000,00.
const qint64 monthlyPayCents = 4500000;

} // namespace

// months is the number of months booked; with 0, only the codes and the allocation are written.
SampleCouncillorsPay::SampleCouncillorsPay(Connection &connection, int year, int months)
    : m_connection(connection)
    , m_year(year)
    , m_months(months)
{ }

void SampleCouncillorsPay::insert()
{
    TransactionGuard guard(m_connection);
    // Every CADCLI row gets the same population.
    Query(m_connection, QStringLiteral("UPDATE CADCLI SET HABITANTES = 8500")).execute();
    // The council's function and subfunction, so that its own files list them.
    Query(m_connection, QStringLiteral("UPDATE OR INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES "
                                       "('01', 'LEGISLATIVA') MATCHING (FUNCAO)"))
            .execute();
    Query(m_connection, QStringLiteral("UPDATE OR INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) "
                                       "VALUES ('031', 'AÇÃO LEGISLATIVA') MATCHING (SUBFUNCAO)"))
            .execute();
    Query(m_connection,
          QStringLiteral("UPDATE OR INSERT INTO TABCATEC_SUB (CATECSUB, NOME) VALUES "
                         "('3.1.90.11.74.01', 'SUBSÍDIOS DE VEREADORES') MATCHING (CATECSUB)"))
            .execute();
    // Organ, unit, budget unit and power come from the TABUNIDADE row of budget unit 010301. If
    // that row is missing, the SELECT yields nothing and no allocation is written.
    Query allocation(
            m_connection,
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, "
                           "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                           "ELEMENTO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, CODLO, "
                           "DOTAC, ALTDO, CREDITO, PODER) SELECT ?, ?, U.ORGAO, U.UNIDADE, '01', "
                           "'031', '0001', '2001', '3', '1', '90', '11', '0001', '001', '001', "
                           "'N', U.CODLO, ?, 0, 'OR', U.PODER FROM TABUNIDADE U WHERE U.CODLO = "
                           "'010301'"));
    // The allocation holds a full year's pay whatever m_months is: 4500000 × 12 = 54000000 cents,
    // or 540.000,00.
    execute(allocation, {payFicha, council, Decimal(monthlyPayCents * 12, 2)});
    Query commitment(m_connection,
                     QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                    "CATEC, CATEGORIA, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO) "
                                    "VALUES (?, ?, ?, ?, ?, ?, '3.1.90.11.74', '3', '00', '01', "
                                    "'001', '001')"));
    Query settlement(m_connection, QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, "
                                                  "VADEM) VALUES (?, 1, ?, ?)"));
    Query header(m_connection,
                 QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (?, 1, ?)"));
    const Decimal amount(monthlyPayCents, 2);
    for (int month = 1; month <= m_months; ++month) {
        // Keys are offset by the month. Month 3 uses councillorsPkemp + 3 for the commitment, its
        // settlement and its header, and councillorsNempg + 3 as the commitment number.
        const int pkemp = SampleKeys::councillorsPkemp + month;
        const QDate day(m_year, month, 25);
        execute(commitment,
                {pkemp, SampleKeys::councillorsNempg + month, payFicha, day, amount, creditor});
        execute(settlement, {pkemp, day, amount});
        // The header's NUMLIQ repeats the PKEMP.
        execute(header, {pkemp, pkemp});
    }
    // Nothing is committed until every month's rows are in.
    guard.commit();
}
