/*
 * Completes the tender data with three set-based statements in one transaction. Each statement
 * filters on a NULL column or NOT EXISTS, so rows already filled are left as they are and a second
 * run adds nothing.
 */
#include "SampleTenderDetails.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

SampleTenderDetails::SampleTenderDetails(Connection &connection)
    : m_connection(connection)
{ }

void SampleTenderDetails::insert()
{
    TransactionGuard transaction(m_connection);
    // The creditors' names and court document numbers as the purchasing module keeps them.
    execute(QStringLiteral("UPDATE DESFOR SET NOMEFOR = NOME, AUDESP_NUMERO = "
                           "REPLACE(REPLACE(REPLACE(INSMF, '.', ''), '-', ''), '/', '') WHERE "
                           "NOMEFOR IS NULL"));
    // A bidder is a non-participating invitee when NUMLIC + CODIF is a multiple of 5, for example
    // 7 + 8 = 15. Bidders with an even CODIF are marked ME.
    execute(QStringLiteral(
            "UPDATE PROLICS SET IDENTIFIC = CASE WHEN MOD(NUMLIC + CODIF, 5) = 0 THEN "
            "'CONVIDADO E NÃO PARTICIPANTE' ELSE 'CONVIDADO E PARTICIPANTE' END, "
            "TIPO_EMPRESA = CASE WHEN MOD(CODIF, 2) = 0 THEN 'ME' ELSE NULL END, "
            "USA_PREFERENCIA = 'S' WHERE IDENTIFIC IS NULL"));
    // One document is added for each tender's first event of type 'L', found through
    // CADLICITACAO's NLICITACAO. Events that already have a document are skipped.
    execute(QStringLiteral(
            "INSERT INTO KOVAL_DOCUMENTO (CODEVENTO, NUMLIC, SESSAO, TITULO, VEICPUB, "
            "ARQDIGITAL, TPARQDIGITAL) SELECT E.CODEVENTO, Z.NUMLIC, 1, 'EDITAL', 'DOE', "
            "'%PDF-1.4 edital', 'pdf' FROM KOVAL_EVENTO E INNER JOIN CADLICITACAO Z ON "
            "Z.NLICITACAO = E.NUMLIC WHERE E.TIPO = 'L' AND E.SQ_EVENTO = 1 AND NOT EXISTS "
            "(SELECT 1 FROM KOVAL_DOCUMENTO X WHERE X.CODEVENTO = E.CODEVENTO)"));
    transaction.commit();
}

// Each statement gets its own Query, which is prepared and run once.
void SampleTenderDetails::execute(const QString &sql)
{
    Query(m_connection, sql).execute();
}
