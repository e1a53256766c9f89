/*
 * Adds to a sample database the links that the spending annexes read: revenue codes made their own
 * origins, deduction codes tied to a line they deduct, and two kinds of expense lines given
 * resources. insert runs the three updates in a fixed order under one TransactionGuard and commits
 * them together after the last one.
 */
#include "SampleAnnexes.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

SampleAnnexes::SampleAnnexes(Connection &connection)
    : m_connection(connection)
{ }

void SampleAnnexes::insert()
{
    TransactionGuard guard(m_connection);
    linkRevenueOrigins();
    linkDeductions();
    setSpendingResources();
    guard.commit();
}

void SampleAnnexes::linkRevenueOrigins()
{
    // Only codes without an origin are touched, so a second run changes nothing. For
    // '1112.50.0.1.00.00.00.00', N1 keeps the first digit with zeros after it
    // ('1000.00.0.0.00.00.00.00') and N2 keeps the first two ('1100.00.0.0.00.00.00.00').
    Query(m_connection,
          QStringLiteral("UPDATE RECTAB SET CODRE_ORIGEM = CODRE, CODRENUMERO = REPLACE(CODRE, "
                         "'.', ''), N1 = SUBSTRING(CODRE FROM 1 FOR 1) || "
                         "'000.00.0.0.00.00.00.00', N2 = SUBSTRING(CODRE FROM 1 FOR 2) || "
                         "'00.00.0.0.00.00.00.00' WHERE CODRE_ORIGEM IS NULL"))
            .execute();
}

// A deduction code that deducts lines of several entities keeps the first of them.
void SampleAnnexes::linkDeductions()
{
    // Only revenue codes starting with 9 whose collections name a deducted line are counted, and
    // MIN picks the lowest FICHADEDUZ per code.
    Query deducted(m_connection,
                   QStringLiteral("SELECT D.CODRE, MIN(R.FICHADEDUZ) FROM RECEIT R INNER JOIN "
                                  "RECDIS D ON D.FICHA = R.FICHA WHERE R.FICHADEDUZ IS NOT NULL "
                                  "AND D.CODRE LIKE '9%' GROUP BY D.CODRE"));
    // MATCHING on CODRE updates the code's row when it exists and inserts it otherwise, so each
    // code has one row however often this runs.
    Query link(m_connection,
               QStringLiteral("UPDATE OR INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, FICHA) "
                              "VALUES (?, ?, ?) MATCHING (CODRE)"));
    deducted.execute();
    while (deducted.next()) {
        // The code fills both CODRE and CODRE_REF, and the deducted line goes in FICHA.
        link.bindAll({deducted.value(0), deducted.value(0), deducted.value(1)});
        link.execute();
    }
}

void SampleAnnexes::setSpendingResources()
{
    // Function 12 with link 020 gets resource 0020, and function 10 with link 040 gets 0040; every
    // other line keeps its resource.
    Query(m_connection, QStringLiteral("UPDATE DESDIS SET FONCODIGO = '0020' WHERE FUNCAO = '12' "
                                       "AND VINCODIGO = '020'"))
            .execute();
    Query(m_connection, QStringLiteral("UPDATE DESDIS SET FONCODIGO = '0040' WHERE FUNCAO = '10' "
                                       "AND VINCODIGO = '040'"))
            .execute();
}
