#include "PagamentFile.h"

#include "LineFields.h"

#include "pad/PadEntityType.h"
#include "pad/PadRun.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"

namespace {

const QString columns = QStringLiteral(
        "SELECT     C.EMPRESA, A.NEMPG, A.ORDPGSEQ, coalesce(E.NUMLIQ, 1) as NUMLIQ, B.DATAE, "
        "A.DTLAN, A.VALOR, B.PRODU, C.ORGAO||C.UNIDADE CODLO,   D.BALCO_TCE CREDITO, T.CODTCE, "
        "COALESCE(NULLIF(B.ANO_RESTO, ''), SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, "
        "CASE WHEN SUBSTRING(COALESCE(B.BALCO_CREDITO, '0') FROM 1 FOR 1) = '2' "
        "THEN B.BALCO_CREDITO ELSE '213110100' END AS DEBITO, ");

// The WHEN branches that name the empty column of the payment's settlement, which LIQUIDAC
// leaves out for a null date or amount: the payment is left out with it.
const QString settlementWithoutValue = QStringLiteral(
        "WHEN EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB "
        "AND L.DATAE IS NULL) THEN 'VIEWLIQ.DATAE (NUMSUB ' || A.NUMSUB || ')' "
        "WHEN EXISTS (SELECT 1 FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB "
        "AND L.VADEM IS NULL) THEN 'VIEWLIQ.VADEM (NUMSUB ' || A.NUMSUB || ')' ");

// The WHEN branch that names the empty court code of a registered unit, whose payments a type-1
// entity's file leaves out: whether the unit is the legislature's cannot be told.
const QString withoutCourtCode
        = QStringLiteral("WHEN NULLIF(T.CODTCE, '') IS NULL THEN 'CODTCE da UNIDADE ' || T.CODLO ");

// The WHEN branch that names the empty unit code of a type-1 entity's payment, whose unit's
// court code cannot be looked up.
const QString withoutUnit = QStringLiteral("WHEN COALESCE(B.CODLO_ANT, C.CODLO) IS NULL THEN "
                                           "'DESDIS.CODLO (FICHA ' || C.FICHA || ')' ");

// The bank account is joined as an outer join, and a type-1 entity's file also takes the
// payments of units that are not registered: each such payment is reported, not left out in
// silence. The payments of other entities keep an unregistered unit's code. A payment of a
// commitment that EMPENHO leaves out, for a creditor that is not registered, a null amount or
// date or an allocation of no kind, is left out with it and reported; so is a payment of a
// settlement that LIQUIDAC leaves out, for the allocation's resource code that is not registered
// or the settlement's null date or amount.
QString unregistered(bool typeOneEntity)
{
    QString missing = QStringLiteral("CASE WHEN D.CONTA IS NULL THEN 'CONTA: ' || A.CONTA ");
    if (typeOneEntity)
        missing += QStringLiteral("WHEN T.CODLO IS NULL AND COALESCE(B.CODLO_ANT, C.CODLO) IS NOT "
                                  "NULL THEN 'UNIDADE: ' || COALESCE(B.CODLO_ANT, C.CODLO) ");
    return missing
           + QStringLiteral("WHEN F.CODIF IS NULL AND B.CODIF IS NOT NULL THEN 'CREDOR: ' || "
                            "CAST(B.CODIF AS VARCHAR(11)) "
                            "WHEN V.VINGRUPO IS NULL AND C.VINGRUPO IS NOT NULL AND C.VINCODIGO IS "
                            "NOT NULL THEN 'RECURSO: ' || C.VINGRUPO || '/' || C.VINCODIGO "
                            "END AS SEM_CADASTRO, CASE ")
           + ExpenditureFileWriter::commitmentWithoutValue(QStringLiteral("B"), QStringLiteral("C"))
           + ExpenditureFileWriter::allocationWithoutResource(QStringLiteral("C"))
           + settlementWithoutValue + (typeOneEntity ? withoutUnit + withoutCourtCode : QString())
           + QStringLiteral("END AS SEM_VALOR, ");
}

// The history's text comes last, so that the order's column numbers stay; a plain ORDER BY sorts
// the rows before the select list is computed, so the text does not widen the sort.
const QString history = HistoryField::prefixColumn(QStringLiteral("B.PRODU")) + u' ';

// The run's allocations lead ("+ 0" on their key): their commitments, then the commitments'
// payment shares, are read through their indexes, not every share of the group.
const QString allocations
        = QStringLiteral("FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESDIS C ON B.FICHA = C.FICHA + 0 ");
const QString registers
        = QStringLiteral("LEFT JOIN DESCON D ON D.CONTA = A.CONTA "
                         "LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
                         "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = "
                         "C.VINCODIGO "
                         "LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
                         "LEFT  JOIN TABUNIDADE T ON T.CODLO = coalesce(B.CODLO_ANT, C.CODLO)");

const QString conditions
        = QStringLiteral(" WHERE  (A.DTLAN <= :DTFIM) "
                         "AND ((C.EXTRA = 'N') "
                         "OR ((C.EXTRA = 'S') AND (C.BALCO LIKE '3211%' OR C.BALCO LIKE '3212%')) "
                         "OR (C.EXTRA IS NULL))"
                         " AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL) "
                         " AND (B.VADEM <> 0.00 OR B.VADEM IS NULL) ");

// A type-1 entity's payments of budget units of court code "02" stay out; those of registered
// units with no court code (null or empty) are let through to be reported and left out.
const QString withoutLegislature
        = QStringLiteral(" AND (T.CODLO IS NULL OR COALESCE(T.CODTCE, '') <> '02')");

// Entity, commitment, settlement; then year, payment sequence and the share's own key, so
// that a run is repeatable.
const QString order = QStringLiteral(" ORDER BY 1,2,4,12,3,A.PKEMP,A.NUMSUB,A.CONTA");

} // namespace

bool PagamentFile::typeOneEntity() const
{
    return PadEntityType::lookUp(m_connection, m_run.entity).tipo == u"1";
}

NamedStatement PagamentFile::statement(bool typeOneEntity) const
{
    QString sql = columns + unregistered(typeOneEntity) + history + allocations
                  + m_run.entity.joinAs(QStringLiteral("C")) + registers + conditions
                  + m_run.entity.filterAs(QStringLiteral("C"));
    if (typeOneEntity)
        sql += withoutLegislature;
    return {sql + order, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

void PagamentFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    m_columns = {column(u"EMPRESA"), column(u"NEMPG"),        column(u"ORDPGSEQ"),
                 column(u"NUMLIQ"),  column(u"DTLAN"),        column(u"VALOR"),
                 column(u"CODLO"),   column(u"CREDITO"),      column(u"ANO"),
                 column(u"DEBITO"),  column(u"SEM_CADASTRO"), column(u"SEM_VALOR")};
    m_history.prepare(cursor);
}

bool PagamentFile::accepts(const PadRow &row) const
{
    const Columns &c = m_columns;
    const QString commitment
            = commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)});
    return acceptsComplete(row, {c.semCadastro, c.semValor}, commitment,
                           paymentId(commitment, row.text(c.ordpgseq)));
}

QString PagamentFile::recordName(const PadRow &row) const
{
    const Columns &c = m_columns;
    return paymentId(commitmentId({row.text(c.empresa), row.text(c.ano), row.text(c.nempg)}),
                     row.text(c.ordpgseq));
}

ExpenditureFileWriter::Codes PagamentFile::codes() const
{
    return {QStringLiteral("PAGAMENT"), QStringLiteral("PAG_02"), QStringLiteral("PAG_03"),
            QStringLiteral("RATEIO_PAGAMENTO")};
}

// The budget unit is looked up for a type-1 entity, whose file leaves the legislature's out.
QString PagamentFile::ofTheRun() const
{
    QString sql = QStringLiteral("SELECT C.EMPRESA, COALESCE(NULLIF(B.ANO_RESTO, ''), "
                                 "SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, A.NEMPG ")
                  + allocations + m_run.entity.joinAs(QStringLiteral("C"))
                  + QStringLiteral("LEFT JOIN TABUNIDADE T ON T.CODLO = coalesce(B.CODLO_ANT, "
                                   "C.CODLO)")
                  + conditions + m_run.entity.filterAs(QStringLiteral("C"));
    if (typeOneEntity())
        sql += withoutLegislature;
    return sql;
}

QString PagamentFile::itemLabel() const
{
    return QStringLiteral(", PAGAMENTO: ");
}

QString PagamentFile::withoutAllocation() const
{
    return movementsWithoutAllocation(
            QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("A.ORDPGSEQ"),
            QStringLiteral("AND A.DTLAN <= :DTFIM AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) "
                           "AND (P.VADEM <> 0.00 OR P.VADEM IS NULL)"));
}

QString PagamentFile::paymentId(const QString &commitment, const QString &ordpgseq)
{
    return commitment + QStringLiteral(", PAGAMENTO: ") + ordpgseq;
}

void PagamentFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString codlo = row.text(c.codlo);
    const Commitment commitment {row.text(c.empresa), row.text(c.ano), row.text(c.nempg)};
    LineFields fields(line);
    appendMovement(
            fields, commitment,
            {u"ORDPGSEQ", row.text(c.ordpgseq), row.date(c.dtlan), u"VALOR", row.decimal(c.valor)});
    fields.repeated(u' ', 150);
    fields.code(u"DEBITO", row.text(c.debito), 20);
    fields.code(u"CODLO", codlo, 4);
    fields.code(u"CREDITO", row.text(c.credito), 20);
    // The unit again: its cut is reported once.
    fields.literal(FormataCodigoTXT(codlo, 4));
    m_history.append(row, fields);
    fields.code(u"NUMLIQ", row.text(c.numliq), 20);
    reportCuts(fields, QStringLiteral("PAG_01"), QStringLiteral("PAGAMENT"),
               [&] { return paymentId(commitmentId(commitment), row.text(c.ordpgseq)); });
}
