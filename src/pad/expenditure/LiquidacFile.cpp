#include "LiquidacFile.h"

#include "CommitmentNumber.h"
#include "PadFields.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/funcoes.h"

namespace {

const QString contractCode = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
const QString contractNumber = QStringLiteral("CTR.CONTRATONUM");

// A commitment has a contract or an agreement when either is neither null nor empty text.
const QString hasContract
        = QStringLiteral("COALESCE(NULLIF(P.CONTRATO, ''), NULLIF(P.CONVENIO, ''), '') <> ''");

QString columns(const QString &contract)
{
    return QStringLiteral(
                   "SELECT   B.EMPRESA, P.NEMPG, A.NUMSUB, A.DATAE, P.DATAE AS DATA_EMPENHO, "
                   "A.PRODU, N.NOTA, N.SERIE, "
                   "CASE WHEN COALESCE(N.NOTA, '0') <> '0' THEN 'S' ELSE 'N' END AS EXISTE_NOTA, "
                   "COALESCE(P.ANO_RESTO, SUBSTRING(P.DATAE FROM 1 FOR 4)) AS ANO, "
                   "CASE WHEN %1 THEN 'S' "
                   "WHEN (COALESCE(SUBSTRING(P.CATEC FROM 1 FOR 3), "
                   "SUBSTRING(P.CATEC_ANT FROM 1 FOR 3)) <> '3.1') THEN 'N' "
                   "ELSE 'X' END AS EXISTECT, "
                   "CASE WHEN %1 THEN coalesce(%2, CNV.CONVENIO) END AS NUMERO_TCE, "
                   "CASE WHEN %1 THEN coalesce(%2, CNV.NUMCONV) END AS NUMERO, "
                   "CASE WHEN %1 THEN coalesce(CTR.ANO, CNV.ANO) END AS ANOC, "
                   "coalesce(CTR.INSTRUMENTO, 'X') AS TP_INSTRUMENTO, "
                   "SUM(COALESCE(A.VADEM,0)) AS VAPAG ")
            .arg(hasContract, contract);
}

const QString sources = QStringLiteral(
        "FROM VIEWLIQ A "
        "INNER JOIN DESPES P    ON P.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS B    ON B.FICHA = P.FICHA "
        "INNER JOIN DESFOR C    ON C.CODIF = P.CODIF "
        "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
        "LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
        "LEFT JOIN CONTRATOS CTR ON CTR.CODIGO = P.CONTRATO "
        "LEFT JOIN CADCONV CNV ON CNV.CONVENIO = P.CONVENIO ");

// Only extra-budgetary allocations of ledger accounts 3211 are settlements of this file.
const QString conditions = QStringLiteral("WHERE  (A.DATAE <= :DTFIM)"
                                          "AND ((B.EXTRA = 'N') "
                                          "OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%')))"
                                          " AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) "
                                          " AND (A.VADEM <> 0.00) ");

// Entity, commitment, settlement, year of the commitment, invoice: a repeatable order.
const QString grouping
        = QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 ORDER BY 1,2,3,10,7,8");

QString text(const ClientDataSet &row, QStringView name)
{
    return PadFields::columnText(row, name);
}

} // namespace

QString LiquidacFile::contractColumn(const QString &vCampoContrato)
{
    return vCampoContrato == contractCode ? contractCode : contractNumber;
}

PadQuery LiquidacFile::query() const
{
    const QString sql = columns(contractColumn(m_settings.vCampoContrato)) + sources + conditions
                        + PadFields::entityFilter(m_settings.FILTRO_EMPRESA, QStringLiteral("B"))
                        + grouping;
    return {sql, {{QStringLiteral("DTFIM"), Value(m_settings.dtFim)}}};
}

QString LiquidacFile::line(const ClientDataSet &row)
{
    const Decimal vapag = row.FieldByName(u"VAPAG").AsDecimal();
    const QString number = CommitmentNumber::ofRecord(row, m_settings.vMunicipio, m_findings);

    return number + FormataCodigoTXT(text(row, u"NUMSUB"), 20)
           + EspacosDireita(8, FormataDataTXT(row.FieldByName(u"DATAE").AsDate()))
           + PadFields::amount(vapag) + PadFields::sign(vapag) + EspacosDireita(165, QString())
           + Replica(30, u'0') + PadFields::history(text(row, u"PRODU"))
           + EspacosDireita(1, text(row, u"EXISTECT"))
           + FormataCodigoTXT(text(row, u"NUMERO_TCE"), 20)
           + EspacosDireita(20, text(row, u"NUMERO")) + FormataCodigoTXT(text(row, u"ANOC"), 4)
           + EspacosDireita(1, text(row, u"EXISTE_NOTA")) + FormataCodigoTXT(text(row, u"NOTA"), 9)
           + EspacosDireita(3, text(row, u"SERIE"))
           + EspacosDireita(1, text(row, u"TP_INSTRUMENTO"));
}
