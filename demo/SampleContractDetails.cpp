/*
 * Fills out the sample's contracts with a run of set-based SQL statements in one transaction, each
 * statement covering every contract at once. Each INSERT is guarded by NOT EXISTS on its own key,
 * so a database that already holds some of these rows gets only the missing ones. The first UPDATE
 * touches only contracts whose TIPO_CONTRATO is still null. The order of the steps matters: the
 * renewal event reads the CONTRATOSADITAMENTO rows written just before it, and the document step
 * reads the events written just before that.
 */
#include "SampleContractDetails.h"

#include "SampleKeys.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

namespace {

// The renewal's event numbers lie above every event the sample numbers itself.
const QString renewalEvent = QStringLiteral("E.CODEVENTO + %1").arg(SampleKeys::renewalEventOffset);

} // namespace

// The connection is held by reference, so it must outlive this object.
SampleContractDetails::SampleContractDetails(Connection &connection)
    : m_connection(connection)
{ }

void SampleContractDetails::insert()
{
    // All statements share one transaction, and it is committed only after the last one has run.
    TransactionGuard transaction(m_connection);
    // Contracts with an even NUMLIC get GARANT 'S'. Odd ones get null, because the CASE has no
    // ELSE. For example, NUMLIC 4 gives 'S' and NUMLIC 7 gives null.
    execute(QStringLiteral("UPDATE CONTRATOS SET OBJETO_COMPLETO = OBJETO, TIPO_CONTRATO = 'P', "
                           "GARANT = CASE WHEN MOD(NUMLIC, 2) = 0 THEN 'S' END "
                           "WHERE TIPO_CONTRATO IS NULL"));
    // Each contract takes the lowest FICHA among its entity's allocations that have a category.
    // The EXISTS clause skips contracts whose entity has no such allocation, so no row is written
    // with a null FICHA.
    execute(QStringLiteral(
            "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) SELECT C.CODIGO, (SELECT MIN(D.FICHA) "
            "FROM DESDIS D WHERE D.EMPRESA = C.EMPRESA AND D.CATEGORIA IS NOT NULL) FROM "
            "CONTRATOS C WHERE NOT EXISTS (SELECT 1 FROM CONTRATOS_DOTACAO X WHERE X.CONTRATO = "
            "C.CODIGO) AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = C.EMPRESA AND "
            "D.CATEGORIA IS NOT NULL)"));
    // Every contract that has no responsible yet gets creditor 20 with TIPO 'F'.
    execute(QStringLiteral("INSERT INTO CONTRATOS_RESPONSAVEL (NUMERO, CODIF, TIPO) SELECT "
                           "C.CODIGO, 20, 'F' FROM CONTRATOS C WHERE NOT EXISTS (SELECT 1 FROM "
                           "CONTRATOS_RESPONSAVEL X WHERE X.NUMERO = C.CODIGO)"));
    // Each contract gets one item of quantity 1 in batch 1, so both the unit price and the total
    // equal its VALCON.
    execute(QStringLiteral("INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, "
                           "VLTOTAL) SELECT C.CODIGO, 1, 1, 1, C.VALCON, C.VALCON FROM CONTRATOS "
                           "C WHERE NOT EXISTS (SELECT 1 FROM CONTRATOSITEMLICIT X WHERE "
                           "X.CONTRATO = C.CODIGO)"));
    // Every third contract is renewed for a year at a tenth more, a month after its signature.
    execute(QStringLiteral(
            "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAABERTURA, "
            "DATAENCERRAMENTO, TIPO_TCE, TIPOHIST, VALOR) SELECT C.CODIGO, '1/' || C.ANO, "
            "C.DTASSI + 30, C.VIGENF + 1, C.VIGENF + 365, '13', 'RENOVAÇÃO', C.VALCON * 1.1 FROM "
            "CONTRATOS C WHERE MOD(C.NUMLIC, 3) = 0 AND NOT EXISTS (SELECT 1 FROM "
            "CONTRATOSADITAMENTO X WHERE X.CONTRATO = C.CODIGO)"));
    // Only contracts that already have their event with SQ_EVENTO 1 get a renewal event, with
    // SQ_EVENTO 3. Its CODEVENTO is computed from that first event's row E.
    execute(QStringLiteral("INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, "
                           "TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO, TERMO, DTLAN) SELECT ")
            + renewalEvent
            + QStringLiteral(", 'C', A.CONTRATO, 3, 'TAD - Termo Aditivo', 'TAD - Termo Aditivo', "
                             "A.DTLAN, A.TERMO, A.DTLAN FROM CONTRATOSADITAMENTO A INNER JOIN "
                             "KOVAL_EVENTO E ON E.CONTRATO = A.CONTRATO AND E.TIPO = 'C' AND "
                             "E.SQ_EVENTO = 1 WHERE NOT EXISTS (SELECT 1 FROM KOVAL_EVENTO X WHERE "
                             "X.CONTRATO = A.CONTRATO AND X.SQ_EVENTO = 3)"));
    // Adds one document to every type 'C' event with SQ_EVENTO 3, whether that event was written
    // here or already existed.
    execute(QStringLiteral(
            "INSERT INTO KOVAL_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) "
            "SELECT E.CODEVENTO, 'TERMO ADITIVO', 'DOE', '%PDF-1.4 termo aditivo', 'pdf' FROM "
            "KOVAL_EVENTO E WHERE E.TIPO = 'C' AND E.SQ_EVENTO = 3 AND NOT EXISTS (SELECT 1 FROM "
            "KOVAL_DOCUMENTO X WHERE X.CODEVENTO = E.CODEVENTO)"));
    transaction.commit();
}

// Runs one statement with no bound values on the shared connection.
void SampleContractDetails::execute(const QString &sql)
{
    Query(m_connection, sql).execute();
}
