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
    execute(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) SELECT 'SAMPLE001', "
                           "'ITEM DE CONSUMO', 'UN' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 "
                           "FROM CADEST X WHERE X.CADPRO = 'SAMPLE001')"));
    execute(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) SELECT L.NUMLIC, 1 FROM "
                           "CADLIC L WHERE NOT EXISTS (SELECT 1 FROM CADLIC_SESSAO X WHERE "
                           "X.NUMLIC = L.NUMLIC)"));
    // The item is charged to the first budget line of the tender's entity.
    execute(QStringLiteral(
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA, ELEMENTO) SELECT L.NUMLIC, 1, "
            "'SAMPLE001', (SELECT MIN(D.FICHA) FROM DESDIS D WHERE D.EMPRESA = L.EMPRESA AND "
            "D.CATEGORIA IS NOT NULL), '30' FROM CADLIC L WHERE NOT EXISTS (SELECT 1 FROM "
            "CADPROLIC X WHERE X.NUMLIC = L.NUMLIC)"));
    execute(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ITEM, CADPRO) "
                           "SELECT I.NUMLIC, I.ITEM, I.ITEM, I.CADPRO FROM CADPROLIC I WHERE "
                           "NOT EXISTS (SELECT 1 FROM CADPROLIC_DETALHE X WHERE X.NUMLIC = "
                           "I.NUMLIC AND X.ITEM_CADPROLIC = I.ITEM)"));
    execute(QStringLiteral("INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) SELECT "
                           "I.NUMLIC, 1, I.ITEM, I.ITEM FROM CADPROLIC I WHERE NOT EXISTS "
                           "(SELECT 1 FROM CADPRO_STATUS X WHERE X.NUMLIC = I.NUMLIC AND "
                           "X.SESSAO = 1 AND X.ITEMP = I.ITEM)"));
    execute(QStringLiteral(
            "UPDATE PROLICS SET IDENTIFIC = CASE WHEN MOD(NUMLIC + CODIF, 5) = 0 THEN "
            "'CONVIDADO E NÃO PARTICIPANTE' ELSE 'CONVIDADO E PARTICIPANTE' END, "
            "TIPO_EMPRESA = CASE WHEN MOD(CODIF, 2) = 0 THEN 'ME' ELSE NULL END, "
            "USA_PREFERENCIA = 'S' WHERE IDENTIFIC IS NULL"));
    execute(QStringLiteral(
            "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) SELECT P.NUMLIC, "
            "1, MIN(P.CODIF), 1, 1 FROM PROLICS P WHERE NOT EXISTS (SELECT 1 FROM CADPRO_FINAL X "
            "WHERE X.NUMLIC = P.NUMLIC) GROUP BY P.NUMLIC"));
    execute(QStringLiteral(
            "INSERT INTO KOVAL_DOCUMENTO (CODEVENTO, NUMLIC, SESSAO, TITULO, VEICPUB, "
            "ARQDIGITAL, TPARQDIGITAL) SELECT E.CODEVENTO, Z.NUMLIC, 1, 'EDITAL', 'DOE', "
            "'%PDF-1.4 edital', 'pdf' FROM KOVAL_EVENTO E INNER JOIN CADLICITACAO Z ON "
            "Z.NLICITACAO = E.NUMLIC WHERE E.TIPO = 'L' AND E.SQ_EVENTO = 1 AND NOT EXISTS "
            "(SELECT 1 FROM KOVAL_DOCUMENTO X WHERE X.CODEVENTO = E.CODEVENTO)"));
    transaction.commit();
}

void SampleTenderDetails::execute(const QString &sql)
{
    Query(m_connection, sql).execute();
}
