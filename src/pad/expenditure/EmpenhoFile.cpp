#include "EmpenhoFile.h"

#include "LineFields.h"
#include "PadFields.h"
#include "ResourceRegister.h"

#include "pad/CommitmentClassification.h"
#include "pad/PadRun.h"

#include "pad/PadRow.h"
#include "platform/text/Delphi.h"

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

namespace Classification = CommitmentClassification;

const QString columns
        = QStringLiteral("SELECT DISTINCT B.EMPRESA, ") + Classification::organ()
          + QStringLiteral(" ORGAO, ") + Classification::unit() + QStringLiteral(" UNIDADE, ")
          + Classification::function() + QStringLiteral(" FUNCAO, ") + Classification::subfunction()
          + QStringLiteral(" SUBFUNCAO, ") + Classification::program()
          + QStringLiteral(" PROGRAMA, ") + Classification::project()
          + QStringLiteral(" PROJATIV, ") + Classification::element()
          + QStringLiteral(
                  " RUBRICA_DESPESA, "
                  "A.VINGRUPO, A.VINCODIGO, COALESCE(A.FRC, B.FONCODIGO) FONTE, "
                  "A.NEMPG, A.DATAE, A.VADEM, A.CODIF, "
                  "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
                  "E.NUMPRO as NR_LICITACAO, E.ANO as ANO_LICITACAO, "
                  // The history of the commitment's first row, so that its annulments repeat it. "+
                  // 0" sorts the few rows found instead of walking the whole primary key in order.
                  "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND H.FICHA = "
                  "A.FICHA "
                  "ORDER BY H.PKEMP + 0) AS PRODU, "
                  "COALESCE(NULLIF(A.ANO_RESTO, ''), SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, "
                  // The budget unit of a carried-over commitment's old classification, when no unit
                  // of that code is registered: ORGAO and UNIORCAM do not list it.
                  "CASE WHEN NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = A.CODLO_ANT) "
                  "THEN A.CODLO_ANT END AS UNIDADE_DESCONHECIDA, ");

// A contract present (neither null nor empty text) gives law "01", else the agreement's law.
const QString legislacao
        = QStringLiteral("COALESCE(A.CPECULIAR, '000')AS CARACTERISTICA_PECULIAR, "
                         "CASE WHEN COALESCE(A.CONTRATO, '') <> '' THEN '01' "
                         "WHEN COALESCE(CNV.LEGISLACAONUM, '') <> '' THEN CNV.LEGISLACAONUM "
                         "ELSE '00' END AS LEGISLACAONUM, "
                         "C.CODTIP, "
                         // The creditor's register row is joined as an outer join: a
                         // commitment without one is reported, not left out in silence; one
                         // without a creditor code names the empty field instead.
                         "CASE WHEN C.CODIF IS NULL AND A.CODIF IS NOT NULL THEN 'CREDOR: ' || "
                         "CAST(A.CODIF AS VARCHAR(11)) END "
                         "AS SEM_CADASTRO, ");

// The run's allocations lead ("+ 0" on their key): their commitments are read through the
// allocation index, not every commitment of the group.
const QString allocations = QStringLiteral("FROM DESPES A "
                                           "INNER JOIN DESDIS B ON A.FICHA = B.FICHA + 0 ");
const QString registers = QStringLiteral("LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
                                         "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
                                         "LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
                                         "LEFT JOIN CADCONV CNV ON CNV.CONVENIO = A.CONVENIO ");

// A zero amount is left out; a null amount or date, and an allocation of no kind (neither
// budgetary nor extra-budgetary, so that whether it belongs here cannot be told), are let through
// to be reported.
const QString conditions = QStringLiteral("WHERE (A.VADEM <> 0.00 OR A.VADEM IS NULL) "
                                          "AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) "
                                          "AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND "
                                          "(B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')) "
                                          "OR (B.EXTRA IS NULL)) ");

// By commitment number; then year, entity, date and the commitment before its annulments, so
// that a run is repeatable; it sorts the selected rows, so it names their columns.
const QString order = QStringLiteral("ORDER BY NEMPG, ANO, EMPRESA, DATAE, VADEM DESC");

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

NamedStatement EmpenhoFile::statement()
{
    const QString select = columns + modalidadeExpression() + QStringLiteral(" AS MODALIDADE, ")
                           + legislacao + QStringLiteral("CASE ")
                           + commitmentWithoutValue(QStringLiteral("A"), QStringLiteral("B"))
                           + QStringLiteral("END AS SEM_VALOR, ") + unregisteredResource()
                           + allocations + m_run.entity.joinAs(QStringLiteral("B")) + registers
                           + conditions + m_run.entity.filterAs(QStringLiteral("B"))
                           + QStringLiteral(" AND (A.DATAE <= :DTFIM OR A.DATAE IS NULL) ");
    return {HistoryField::selectWithPrefix(select, order),
            {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

// 1 when the register RECURSO lists does not hold the resource the line writes.
QString EmpenhoFile::unregisteredResource() const
{
    return QStringLiteral("CASE WHEN ")
           + ResourceRegister::unregistered(
                   m_run.parameters.vSIAPC, QStringLiteral("COALESCE(A.FRC, B.FONCODIGO)"),
                   QStringLiteral("A.VINGRUPO"), QStringLiteral("A.VINCODIGO"))
           + QStringLiteral(" THEN 1 END AS RECURSO_SEM_CADASTRO ");
}

void EmpenhoFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    m_columns = {column(u"EMPRESA"), column(u"ORGAO"), column(u"UNIDADE"), column(u"FUNCAO"),
                 column(u"SUBFUNCAO"), column(u"PROGRAMA"), column(u"PROJATIV"),
                 column(u"RUBRICA_DESPESA"), column(u"VINGRUPO"), column(u"VINCODIGO"),
                 column(u"FONTE"), column(u"NEMPG"), column(u"DATAE"), column(u"VADEM"),
                 column(u"CODIF"), column(u"REGISTRO_PRECO"),
                 // A commitment without tender leaves the tender's fields empty.
                 cursor.optionalColumn(u"NR_LICITACAO"), cursor.optionalColumn(u"ANO_LICITACAO"),
                 column(u"ANO"), column(u"MODALIDADE"), column(u"CARACTERISTICA_PECULIAR"),
                 column(u"LEGISLACAONUM"), column(u"CODTIP"), column(u"UNIDADE_DESCONHECIDA"),
                 column(u"SEM_CADASTRO"), column(u"SEM_VALOR"), column(u"RECURSO_SEM_CADASTRO")};
    m_history.prepare(cursor);
}

bool EmpenhoFile::accepts(const PadRow &row) const
{
    const Columns &c = m_columns;
    const QString id = commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)});
    return acceptsComplete(row, {c.semCadastro, c.semValor}, id, id);
}

QString EmpenhoFile::recordName(const PadRow &row) const
{
    const Columns &c = m_columns;
    return commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)});
}

ExpenditureFileWriter::Codes EmpenhoFile::codes() const
{
    return {QStringLiteral("EMPENHO"), QStringLiteral("EMP_04"), QStringLiteral("EMP_05"),
            QStringLiteral("DESPES")};
}

QString EmpenhoFile::ofTheRun() const
{
    return QStringLiteral("SELECT B.EMPRESA, COALESCE(NULLIF(A.ANO_RESTO, ''), SUBSTRING(A.DATAE "
                          "FROM 1 FOR 4)) AS ANO, A.NEMPG ")
           + allocations + m_run.entity.joinAs(QStringLiteral("B")) + conditions
           + m_run.entity.filterAs(QStringLiteral("B"))
           + QStringLiteral(" AND (A.DATAE <= :DTFIM OR A.DATAE IS NULL)");
}

QString EmpenhoFile::withoutAllocation() const
{
    return QStringLiteral(
            "SELECT A.PKEMP, CAST(NULL AS INTEGER) AS ITEM, A.PKEMP AS COMMITMENT, A.NEMPG, "
            "COALESCE(NULLIF(A.ANO_RESTO, ''), SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, A.FICHA, "
            "B.FICHA AS ALLOCATION "
            "FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA "
            "WHERE (A.FICHA IS NULL OR B.FICHA IS NULL OR B.EMPRESA IS NULL) "
            "AND (A.VADEM <> 0.00 OR A.VADEM IS NULL) AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) "
            "AND (A.DATAE <= :DTFIM OR A.DATAE IS NULL) ORDER BY A.PKEMP");
}

void EmpenhoFile::appendBudgetClassification(const PadRow &row, LineFields &fields) const
{
    const Columns &c = m_columns;
    fields.code(u"ORGAO", row.text(c.orgao), 2);
    fields.code(u"UNIDADE", row.text(c.unidade), 2);
    fields.code(u"FUNCAO", row.text(c.funcao), 2);
    fields.code(u"SUBFUNCAO", row.text(c.subfuncao), 3);
    fields.code(u"PROGRAMA", row.text(c.programa), 4);
    fields.literal(u"000");
    fields.code(u"PROJATIV", row.text(c.projativ), 5);
}

void EmpenhoFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const Commitment commitment {row.text(c.empresa), row.text(c.ano), row.text(c.nempg)};
    LineFields fields(line);
    appendBudgetClassification(row, fields);
    appendCommitment(row, commitment, fields);
    appendTender(row, fields);
    reportCuts(fields, QStringLiteral("EMP_02"), QStringLiteral("EMPENHO"),
               [&commitment] { return commitmentId(commitment); });
    reportUnknownUnit(row, commitment);
    reportUnregisteredResource(row, commitment);
}

// Fields 8 to 15: element, resource, number, date, amount and sign, creditor.
void EmpenhoFile::appendCommitment(const PadRow &row, const Commitment &commitment,
                                   LineFields &fields) const
{
    const Columns &c = m_columns;
    const Decimal vadem = row.decimal(c.vadem);
    fields.element(u"RUBRICA", row.text(c.rubrica));
    fields.code(u"RECURSO", resourceOf(row), PadFields::resourceWidth);
    fields.literal(u"0000");
    fields.literal(numberOf(commitment));
    fields.date(row.date(c.datae));
    fields.amount(u"VADEM", vadem);
    fields.literal(PadFields::sign(vadem));
    fields.code(u"CODIF", row.text(c.codif), 10);
}

// Fields 16 to 28: the tender, the history, the modality, the law and the element mark.
void EmpenhoFile::appendTender(const PadRow &row, LineFields &fields) const
{
    const Columns &c = m_columns;
    fields.repeated(u' ', 165);
    fields.code(u"CPECULIAR", row.text(c.caracteristica), 3);
    fields.repeated(u' ', 2);
    fields.padded(row.text(c.registroPreco), 1);
    fields.repeated(u' ', 20);
    fields.code(u"NR_LICITACAO", row.text(c.nrLicitacao), 20);
    fields.code(u"ANO_LICITACAO", row.text(c.anoLicitacao), 4);
    m_history.append(row, fields);
    fields.padded(row.text(c.modalidade), 3);
    fields.code(u"LEGISLACAONUM", row.text(c.legislacao), 2);
    const QString rubrica = row.text(c.rubrica);
    // The creditor's type decides only the mark of one element.
    const bool typeDecides = rubrica.startsWith(u"319094");
    fields.literal(elementMark(rubrica, typeDecides ? row.text(c.codtip) : QString()));
    fields.literal(u"X00000000000000");
}

// A carried-over commitment whose old budget unit is not registered is written with the organ
// and unit of its code all the same, and reported.
void EmpenhoFile::reportUnknownUnit(const PadRow &row, const Commitment &commitment) const
{
    const int column = m_columns.unidadeDesconhecida;
    if (row.isNull(column))
        return;
    const QString codlo = row.text(column);
    m_findings({QStringLiteral("EMP_03"), QStringLiteral("EMPENHO"),
                commitmentId(commitment) + QStringLiteral(", UNIDADE: ") + codlo,
                QStringLiteral("Unidade orçamentária de origem do empenho (CODLO_ANT \"%1\") não "
                               "está cadastrada: os arquivos ORGAO e UNIORCAM não a têm.")
                        .arg(codlo),
                QStringLiteral("Informe no empenho (restos a pagar) uma unidade orçamentária de "
                               "origem cadastrada.")});
}

// Reads only the columns the parameter's resource is made of.
QString EmpenhoFile::resourceOf(const PadRow &row) const
{
    const Columns &c = m_columns;
    const QString &vSIAPC = m_run.parameters.vSIAPC;
    if (vSIAPC == u"V")
        return PadFields::resourceCode(vSIAPC, row.text(c.vingrupo), row.text(c.vincodigo), {});
    return PadFields::resourceCode(vSIAPC, {}, {}, row.text(c.fonte));
}

// A line whose resource the register RECURSO lists does not hold is written all the same, and
// reported.
void EmpenhoFile::reportUnregisteredResource(const PadRow &row, const Commitment &commitment) const
{
    const Columns &c = m_columns;
    if (row.isNull(c.recursoSemCadastro))
        return;
    m_findings(ResourceRegister::finding(QStringLiteral("EMP_06"), QStringLiteral("EMPENHO"),
                                         commitmentId(commitment), resourceOf(row),
                                         QStringLiteral("o empenho")));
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
