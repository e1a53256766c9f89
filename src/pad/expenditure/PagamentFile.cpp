#include "PagamentFile.h"

#include "CommitmentNumber.h"
#include "PadFields.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/funcoes.h"

namespace {

const QString columns = QStringLiteral(
        "SELECT     C.EMPRESA, A.NEMPG, A.ORDPGSEQ, coalesce(E.NUMLIQ, 1) as NUMLIQ, B.DATAE, "
        "A.DTLAN, A.VALOR, B.PRODU, C.ORGAO||C.UNIDADE CODLO,   D.BALCO_TCE CREDITO, T.CODTCE, "
        "COALESCE(B.ANO_RESTO, SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, "
        "CASE WHEN SUBSTRING(COALESCE(B.BALCO_CREDITO, '0') FROM 1 FOR 1) = '2' "
        "THEN B.BALCO_CREDITO ELSE '213110100' END AS DEBITO ");

const QString sources = QStringLiteral(
        "FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON D ON D.CONTA = A.CONTA "
        "LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
        "LEFT  JOIN TABUNIDADE T ON T.CODLO = coalesce(B.CODLO_ANT, C.CODLO)");

const QString conditions
        = QStringLiteral(" WHERE  (A.DTLAN <= :DTFIM) "
                         "AND ((C.EXTRA = 'N') "
                         "OR ((C.EXTRA = 'S') AND (C.BALCO LIKE '3211%' OR C.BALCO LIKE '3212%')))"
                         " AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL) "
                         " AND (B.VADEM <> 0.00) ");

// A budget unit without a court code is not a "02" unit: its payments stay.
const QString withoutLegislature = QStringLiteral(" AND COALESCE(T.CODTCE, '') <> '02'");

// Entity, commitment, settlement; then year, payment sequence and the share's own key, so
// that a run is repeatable.
const QString order = QStringLiteral(" ORDER BY 1,2,4,12,3,A.PKEMP,A.NUMSUB,A.CONTA");

QString text(const ClientDataSet &row, QStringView name)
{
    return PadFields::columnText(row, name);
}

} // namespace

PadQuery PagamentFile::entityTypeQuery() const
{
    if (m_settings.porGrupo) {
        return {QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE tipo = 1 ")
                        + m_settings.FILTRO_EMPRESA,
                {}};
    }
    return {QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE EMPRESA = :EMPRESA "),
            {{QStringLiteral("EMPRESA"), Value(m_settings.empresa)}}};
}

bool PagamentFile::typeOneEntity()
{
    entityTypeQuery().openIn(m_lookUp);
    return !m_lookUp.IsEmpty() && m_lookUp.FieldByName(u"TIPO").AsString() == u"1";
}

PadQuery PagamentFile::query(bool typeOneEntity) const
{
    QString sql = columns + sources + conditions
                  + PadFields::entityFilter(m_settings.FILTRO_EMPRESA, QStringLiteral("C"));
    if (typeOneEntity)
        sql += withoutLegislature;
    return {sql + order, {{QStringLiteral("DTFIM"), Value(m_settings.dtFim)}}};
}

QString PagamentFile::line(const ClientDataSet &row)
{
    const Decimal valor = row.FieldByName(u"VALOR").AsDecimal();
    const QString number = CommitmentNumber::ofRecord(row, m_settings.vMunicipio, m_findings);
    const QString codlo = FormataCodigoTXT(text(row, u"CODLO"), 4);

    return number + FormataCodigoTXT(text(row, u"ORDPGSEQ"), 20)
           + EspacosDireita(8, FormataDataTXT(row.FieldByName(u"DTLAN").AsDate()))
           + PadFields::amount(valor) + PadFields::sign(valor) + EspacosDireita(120, QString())
           + EspacosDireita(30, QString()) + FormataCodigoTXT(text(row, u"DEBITO"), 20) + codlo
           + FormataCodigoTXT(text(row, u"CREDITO"), 20) + codlo
           + PadFields::history(text(row, u"PRODU")) + FormataCodigoTXT(text(row, u"NUMLIQ"), 20);
}
