#include "SentLists.h"

#include "platform/dataset/ClientDataSet.h"

#include <QStringList>

namespace {

const QString tenderColumns = QStringLiteral(
        "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS "
        "ANO, SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, L.NUMLIC, L.PROCESSO, "
        "L.PROCESSO_ANO, L.EMPRESA, L.PROCLIC, L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, L.HORREAL, "
        "L.DATAE, L.HORABE, L.DTENC, L.HORENC, L.COMP, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, "
        "cast(L.NUMPRO as varchar(60)) AS CODTCE, "
        "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S') "
        "AS DTPRAZO, "
        "CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN "
        "'CLASSIFICADA' WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN "
        "'DESERTA' WHEN '6' THEN 'FRACASSADA' WHEN '7' THEN 'REVOGADA' ELSE '' END SITUACAO, "
        "CASE L.REGISTROPRECO WHEN 'S' THEN 'Sim' ELSE 'Não' END REGPRECO, "
        "CASE L.CHAMADAPUB WHEN 'S' THEN 'Sim' ELSE 'Não' END DESC_CHAMADAPUB, "
        "CASE L.CARONA WHEN 'S' THEN 'Sim' ELSE 'Não' END DESC_CARONA, "
        "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, L.LIBERACOMPRA, "
        "CASE WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' AND NOT EXISTS (SELECT 1 FROM CADPROLIC P "
        "WHERE P.NUMLIC = L.NUMLIC AND P.LOTELIC IS NULL) THEN 'LOTE' "
        "WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END TIPOLIC, "
        "A.CADLIC, COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS VALORLIC, "
        "L.REGISTROPRECO, L.CHAMADAPUB, L.CARONA, L.MODLIC FROM CADLICITACAO A "
        "INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE (A.ENVIOU_TCE = 'S') ");

const QString contractColumns = QStringLiteral(
        " select CODIGO, DTENVIO_TCE, ENVIOU_TCE, PROCLIC, VALCON, EMPENHADO, EMPENHADOANT, "
        "LIQUIDADO, LIQUIDADOANT, ADITADO, SALDOEMPENHAR, SALDOLIQUIDAR, OBJETO  from CONTRATOS "
        " where (ENVIOU_TCE = 'S') ");

// " AND column IN (:EMPRESA0, ...) ", each code bound; no code matches no row.
void filterByEntities(ClientDataSet &list, const QString &sql, const QString &column,
                      const QList<int> &entities, const QString &order)
{
    QStringList names;
    for (int index = 0; index < entities.size(); ++index)
        names.append(QStringLiteral(":EMPRESA%1").arg(index));
    const QString entityFilter = entities.isEmpty()
                                         ? QStringLiteral(" AND 1 = 0 ")
                                         : QStringLiteral(" AND %1 IN (%2) ")
                                                   .arg(column, names.join(QStringLiteral(", ")));
    list.SetCommandText(sql + entityFilter + order);
    for (int index = 0; index < entities.size(); ++index)
        list.SetParam(QStringLiteral("EMPRESA%1").arg(index), entities.at(index));
}

} // namespace

namespace SentLists {

void prepareTenders(ClientDataSet &list, const QList<int> &entities)
{
    filterByEntities(list, tenderColumns, QStringLiteral("L.EMPRESA"), entities,
                     QStringLiteral("ORDER BY 4 DESC, 5 DESC"));
}

void prepareContracts(ClientDataSet &list, const QList<int> &entities)
{
    filterByEntities(list, contractColumns, QStringLiteral("CONTRATOS.EMPRESA"), entities,
                     QStringLiteral(" order by 1"));
}

} // namespace SentLists
