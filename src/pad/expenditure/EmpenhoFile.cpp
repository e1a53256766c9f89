#include "EmpenhoFile.h"

#include "CommitmentNumber.h"
#include "PadFields.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Delphi.h"
#include "shell/funcoes.h"

#include <QStringList>

namespace {

// The court's tender modalities by tender kind 1 to 22.
const QStringList modalidades = {
        QStringLiteral("CHP"), QStringLiteral("CNC"), QStringLiteral("CNS"), QStringLiteral("CNV"),
        QStringLiteral("CPC"), QStringLiteral("LEI"), QStringLiteral("MAI"), QStringLiteral("PRE"),
        QStringLiteral("PRP"), QStringLiteral("PRD"), QStringLiteral("PRI"), QStringLiteral("RDC"),
        QStringLiteral("RPO"), QStringLiteral("RIN"), QStringLiteral("TMP"), QStringLiteral("CPP"),
        QStringLiteral("LEE"), QStringLiteral("RDE"), QStringLiteral("EST"), QStringLiteral("ESE"),
        QStringLiteral("PDE"), QStringLiteral("DPV")};

const QString columns = QStringLiteral(
        "SELECT DISTINCT B.EMPRESA, "
        "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) ORGAO, "
        "COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) UNIDADE, "
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) FUNCAO, "
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) SUBFUNCAO, "
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) PROGRAMA, "
        "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) PROJATIV, "
        "COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) || "
        "COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) || "
        "COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) || "
        "COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) || "
        "COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) || "
        "COALESCE(REPLACE(A.SUBDESDOBRO,'.',''), '000000') RUBRICA_DESPESA, "
        "A.VINGRUPO, A.VINCODIGO, COALESCE(A.FRC, B.FONCODIGO) FONTE, "
        "A.NEMPG, A.DATAE, A.VADEM, A.CODIF, "
        "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
        "E.NUMPRO as NR_LICITACAO, E.ANO as ANO_LICITACAO, "
        // The history of the commitment's first row, so that its annulments repeat it. "+ 0"
        // sorts the few rows found instead of walking the whole primary key in order.
        "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA "
        "ORDER BY H.PKEMP + 0) AS PRODU, "
        "COALESCE(A.ANO_RESTO, SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, ");

// A contract present (neither null nor empty text) gives law "01", else the agreement's law.
const QString legislacao
        = QStringLiteral("COALESCE(A.CPECULIAR, '000')AS CARACTERISTICA_PECULIAR, "
                         "CASE WHEN COALESCE(A.CONTRATO, '') <> '' THEN '01' "
                         "WHEN COALESCE(CNV.LEGISLACAONUM, '') <> '' THEN CNV.LEGISLACAONUM "
                         "ELSE '00' END AS LEGISLACAONUM, "
                         "C.CODTIP ");

const QString sources = QStringLiteral("FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                       "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                       "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
                                       "LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
                                       "LEFT JOIN CADCONV CNV ON CNV.CONVENIO = A.CONVENIO ");

const QString conditions = QStringLiteral("WHERE (A.VADEM <> 0.00) "
                                          "AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) "
                                          "AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND "
                                          "(B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%'))) ");

// By commitment number; then year, entity, date and the commitment before its annulments, so
// that a run is repeatable.
const QString order = QStringLiteral("ORDER BY A.NEMPG, ANO, B.EMPRESA, A.DATAE, A.VADEM DESC");

QString text(const ClientDataSet &row, QStringView name)
{
    return PadFields::columnText(row, name);
}

QString code(const ClientDataSet &row, QStringView name, int width)
{
    return FormataCodigoTXT(text(row, name), width);
}

} // namespace

QString EmpenhoFile::modalidadeExpression()
{
    QString expression = QStringLiteral("CASE ");
    for (qsizetype kind = 0; kind < modalidades.size(); ++kind) {
        expression += QStringLiteral("WHEN E.ESPECIETCE = '%1' THEN '%2' ")
                              .arg(kind + 1)
                              .arg(modalidades.at(kind));
    }
    expression += QStringLiteral("WHEN COALESCE(E.ESPECIETCE, '') = '' AND "
                                 "A.LICIT = 'DISPENSA (ART. 24)' THEN 'DPV' "
                                 "ELSE 'NSA' END");
    return expression;
}

PadQuery EmpenhoFile::query() const
{
    const QString sql = columns + modalidadeExpression() + QStringLiteral(" AS MODALIDADE, ")
                        + legislacao + sources + conditions
                        + PadFields::entityFilter(m_settings.FILTRO_EMPRESA, QStringLiteral("B"))
                        + QStringLiteral(" AND (A.DATAE <= :DTFIM) ") + order;
    return {sql, {{QStringLiteral("DTFIM"), Value(m_settings.dtFim)}}};
}

QString EmpenhoFile::budgetClassification(const ClientDataSet &row)
{
    return code(row, u"ORGAO", 2) + code(row, u"UNIDADE", 2) + code(row, u"FUNCAO", 2)
           + code(row, u"SUBFUNCAO", 3) + code(row, u"PROGRAMA", 4) + Replica(3, u'0')
           + code(row, u"PROJATIV", 5);
}

QString EmpenhoFile::line(const ClientDataSet &row)
{
    const QString rubrica = text(row, u"RUBRICA_DESPESA");
    const Decimal vadem = row.FieldByName(u"VADEM").AsDecimal();
    const QString number = CommitmentNumber::ofRecord(row, m_settings.vMunicipio, m_findings);

    return budgetClassification(row)
           + FormataCodigoTXT((QStringLiteral("0") + rubrica).left(15), 15)
           + PadFields::resource(m_settings.vSIAPC, text(row, u"VINGRUPO"), text(row, u"VINCODIGO"),
                                 text(row, u"FONTE"))
           + Replica(4, u'0') + number
           + FormataCodigoTXT(FormataDataTXT(row.FieldByName(u"DATAE").AsDate()), 8)
           + PadFields::amount(vadem) + PadFields::sign(vadem) + code(row, u"CODIF", 10)
           + EspacosDireita(165, QString()) + code(row, u"CARACTERISTICA_PECULIAR", 3)
           + EspacosDireita(2, QString()) + EspacosDireita(1, text(row, u"REGISTRO_PRECO"))
           + EspacosDireita(20, QString()) + code(row, u"NR_LICITACAO", 20)
           + code(row, u"ANO_LICITACAO", 4) + PadFields::history(text(row, u"PRODU"))
           + EspacosDireita(3, text(row, u"MODALIDADE")) + code(row, u"LEGISLACAONUM", 2)
           + elementMark(rubrica, text(row, u"CODTIP")) + QStringLiteral("X")
           + QStringLiteral("00000000000000");
}

QString EmpenhoFile::elementMark(const QString &rubrica, const QString &codTip)
{
    if (rubrica.startsWith(u"3190")) {
        if (!rubrica.startsWith(u"319094"))
            return QStringLiteral("F");
        return Delphi::Trim(codTip) == u"02" ? QStringLiteral("I") : QStringLiteral("X");
    }
    if (rubrica.startsWith(u"3390")) {
        const bool markedI = rubrica.startsWith(u"33903972") || rubrica.startsWith(u"33903941")
                             || rubrica.startsWith(u"339014");
        return markedI ? QStringLiteral("I") : QStringLiteral("X");
    }
    return QStringLiteral("X");
}
