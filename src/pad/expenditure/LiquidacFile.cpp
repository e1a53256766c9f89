#include "LiquidacFile.h"

#include "LineFields.h"

#include "pad/PadRun.h"

#include "pad/PadRow.h"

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
                   "COALESCE(NULLIF(P.ANO_RESTO, ''), SUBSTRING(P.DATAE FROM 1 FOR 4)) AS ANO, "
                   "CASE WHEN %1 THEN 'S' "
                   "WHEN (COALESCE(SUBSTRING(P.CATEC FROM 1 FOR 3), "
                   "SUBSTRING(P.CATEC_ANT FROM 1 FOR 3)) <> '3.1') THEN 'N' "
                   "ELSE 'X' END AS EXISTECT, "
                   "CASE WHEN %1 THEN coalesce(%2, CNV.CONVENIO) END AS NUMERO_TCE, "
                   "CASE WHEN %1 THEN coalesce(%2, CNV.NUMCONV) END AS NUMERO, "
                   "CASE WHEN %1 THEN coalesce(CTR.ANO, CNV.ANO) END AS ANOC, "
                   "coalesce(CTR.INSTRUMENTO, 'X') AS TP_INSTRUMENTO, "
                   "SUM(COALESCE(A.VADEM,0)) AS VAPAG, "
                   // The creditor and the resource are joined as outer joins: a settlement
                   // without either register row is reported, not left out in silence.
                   "CASE WHEN C.CODIF IS NULL AND P.CODIF IS NOT NULL THEN 'CREDOR: ' || "
                   "CAST(P.CODIF AS VARCHAR(11)) "
                   "WHEN V.VINGRUPO IS NULL AND B.VINGRUPO IS NOT NULL AND B.VINCODIGO IS NOT "
                   "NULL THEN 'RECURSO: ' || B.VINGRUPO || '/' || B.VINCODIGO "
                   "END AS SEM_CADASTRO, "
                   // A settlement without a date or an amount, and one of a commitment that
                   // EMPENHO leaves out for a null, is reported, not left out in silence.
                   "CASE WHEN A.DATAE IS NULL THEN 'VIEWLIQ.DATAE' "
                   "WHEN A.VADEM IS NULL THEN 'VIEWLIQ.VADEM' %3%4"
                   // Whether a commitment without contract is of personnel (3.1) is told by
                   // its category.
                   "WHEN NOT (%1) AND P.CATEC IS NULL AND P.CATEC_ANT IS NULL "
                   "THEN 'DESPES.CATEC' END AS SEM_VALOR ")
            .arg(hasContract, contract,
                 ExpenditureFileWriter::commitmentWithoutValue(QStringLiteral("P"),
                                                               QStringLiteral("B")),
                 ExpenditureFileWriter::allocationWithoutResource(QStringLiteral("B")));
}

// The run's allocations lead ("+ 0" on the keys they hand on): their commitments, then the
// commitments' settlements, are read through their indexes, not every settlement of the group.
const QString allocations = QStringLiteral("FROM VIEWLIQ A "
                                           "INNER JOIN DESPES P    ON A.PKEMP = P.PKEMP + 0 "
                                           "INNER JOIN DESDIS B    ON P.FICHA = B.FICHA + 0 ");
const QString registers = QStringLiteral(
        "LEFT JOIN DESFOR C     ON C.CODIF = P.CODIF "
        "LEFT JOIN VINCODIGO V  ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
        "LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
        "LEFT JOIN CONTRATOS CTR ON CTR.CODIGO = P.CONTRATO "
        "LEFT JOIN CADCONV CNV ON CNV.CONVENIO = P.CONVENIO ");

// Only extra-budgetary allocations of ledger accounts 3211 are settlements of this file; those
// of an allocation of no kind are let through to be reported.
const QString conditions = QStringLiteral("WHERE  (A.DATAE <= :DTFIM OR A.DATAE IS NULL)"
                                          "AND ((B.EXTRA = 'N') "
                                          "OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%')) "
                                          "OR (B.EXTRA IS NULL))"
                                          " AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) "
                                          " AND (A.VADEM <> 0.00 OR A.VADEM IS NULL) ");

// The sum's rows by the line's fields, by the missing register row and by the empty column, if
// any: a settlement row without an amount is reported on its own.
const QString grouping = QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,17,18");

// Entity, commitment, settlement, year of the commitment, invoice: a repeatable order.
const QString order = QStringLiteral("ORDER BY 1,2,3,10,7,8");

} // namespace

QString LiquidacFile::contractColumn(const QString &vCampoContrato)
{
    return vCampoContrato == contractCode ? contractCode : contractNumber;
}

NamedStatement LiquidacFile::statement()
{
    const QString select = columns(contractColumn(m_run.parameters.vCampoContrato)) + allocations
                           + m_run.entity.joinAs(QStringLiteral("B")) + registers + conditions
                           + m_run.entity.filterAs(QStringLiteral("B")) + grouping;
    return {HistoryField::selectWithPrefix(select, order),
            {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

void LiquidacFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // A settlement without invoice leaves the invoice's fields empty.
    const auto invoiceColumn = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    m_columns = {column(u"EMPRESA"),        column(u"NEMPG"),       column(u"NUMSUB"),
                 column(u"DATAE"),          invoiceColumn(u"NOTA"), invoiceColumn(u"SERIE"),
                 column(u"EXISTE_NOTA"),    column(u"ANO"),         column(u"EXISTECT"),
                 column(u"NUMERO_TCE"),     column(u"NUMERO"),      column(u"ANOC"),
                 column(u"TP_INSTRUMENTO"), column(u"VAPAG"),       column(u"SEM_CADASTRO"),
                 column(u"SEM_VALOR")};
    m_history.prepare(cursor);
}

bool LiquidacFile::accepts(const PadRow &row) const
{
    const Columns &c = m_columns;
    const QString commitment
            = commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)});
    return acceptsComplete(row, {c.semCadastro, c.semValor}, commitment,
                           settlementId(commitment, row.text(c.numsub)));
}

QString LiquidacFile::recordName(const PadRow &row) const
{
    const Columns &c = m_columns;
    return settlementId(commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)}),
                        row.text(c.numsub));
}

ExpenditureFileWriter::Codes LiquidacFile::codes() const
{
    return {QStringLiteral("LIQUIDAC"), QStringLiteral("LIQ_02"), QStringLiteral("LIQ_03"),
            QStringLiteral("VIEWLIQ")};
}

// The settlements as the lines sum them: per commitment number, settlement, date, history and
// invoice, apart
// by the commitment's own columns that the lines' contract, creditor and resource come from, and a
// row without amount apart. The registers those come from are not joined: a missing row there drops
// no settlement.
QString LiquidacFile::ofTheRun() const
{
    return QStringLiteral("SELECT B.EMPRESA, COALESCE(NULLIF(P.ANO_RESTO, ''), SUBSTRING(P.DATAE "
                          "FROM 1 FOR 4)) AS ANO, P.NEMPG ")
           + allocations + m_run.entity.joinAs(QStringLiteral("B"))
           + QStringLiteral("LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB ")
           + conditions + m_run.entity.filterAs(QStringLiteral("B"))
           + QStringLiteral(" GROUP BY B.EMPRESA, P.NEMPG, A.NUMSUB, A.DATAE, P.DATAE, A.PRODU, "
                            "N.NOTA, N.SERIE, P.ANO_RESTO, P.CONTRATO, P.CONVENIO, P.CATEC, "
                            "P.CATEC_ANT, P.CODIF, P.VADEM, B.EXTRA, B.VINGRUPO, "
                            "B.VINCODIGO, CASE WHEN A.VADEM IS NULL THEN 1 END");
}

QString LiquidacFile::itemLabel() const
{
    return QStringLiteral(", LIQUIDAÇÃO: ");
}

QString LiquidacFile::withoutAllocation() const
{
    return movementsWithoutAllocation(
            QStringLiteral("VIEWLIQ"), QStringLiteral("A.NUMSUB"),
            QStringLiteral("AND (A.DATAE <= :DTFIM OR A.DATAE IS NULL) AND (A.VADEM <> 0.00 OR "
                           "A.VADEM IS NULL) "
                           "AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)"));
}

QString LiquidacFile::settlementId(const QString &commitment, const QString &numsub)
{
    return commitment + QStringLiteral(", LIQUIDAÇÃO: ") + numsub;
}

void LiquidacFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const Commitment commitment {row.text(c.empresa), row.text(c.ano), row.text(c.nempg)};
    LineFields fields(line);
    appendMovement(
            fields, commitment,
            {u"NUMSUB", row.text(c.numsub), row.date(c.datae), u"VAPAG", row.decimal(c.vapag)});
    fields.repeated(u' ', 165);
    fields.repeated(u'0', 30);
    m_history.append(row, fields);
    const QString existeCt = row.text(c.existeCt);
    fields.padded(existeCt, 1);
    // Only a commitment with a contract or agreement has the instrument's fields.
    const bool hasInstrument = existeCt == u"S";
    fields.code(u"NUMERO_TCE", hasInstrument ? row.text(c.numeroTce) : QString(), 20);
    fields.padded(hasInstrument ? row.text(c.numero) : QString(), 20);
    fields.code(u"ANOC", hasInstrument ? row.text(c.anoc) : QString(), 4);
    fields.padded(row.text(c.existeNota), 1);
    fields.code(u"NOTA", row.text(c.nota), 9);
    fields.padded(row.text(c.serie), 3);
    fields.padded(row.text(c.tpInstrumento), 1);
    reportCuts(fields, QStringLiteral("LIQ_01"), QStringLiteral("LIQUIDAC"),
               [&] { return settlementId(commitmentId(commitment), row.text(c.numsub)); });
}
