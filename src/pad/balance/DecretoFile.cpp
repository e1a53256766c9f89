#include "DecretoFile.h"

#include "DecreeChecks.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/SqlDateText.h"
#include "pad/expenditure/LineFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"
#include "platform/db/RowCursor.h"

namespace {

// The origin of the resource: 5 an annulment (kind 1 without type or of type 1), 6 kind 1 of
// annulment type 2 or 3, 2 kind 2, 1 kind 3, 3 kind 4; none otherwise.
const QString columns
        = QStringLiteral("SELECT B.LEI, B.DTLEI, B.DECRETO, B.DTLAN, A.IE, A.FICHA, "
                         "CASE WHEN A.VALOR >= 0.00 THEN A.VALOR ELSE 0.00 END AS CREDITO, "
                         "CASE WHEN A.VALOR < 0.00 THEN (A.VALOR * (-1)) ELSE 0.00 END AS DEBITO, "
                         "CASE WHEN A.IE = 1 AND COALESCE(A.TIPOANULA, '1') = '1' THEN '5' "
                         "WHEN A.IE = 1 AND COALESCE(A.TIPOANULA, '1') IN ('2', '3') THEN '6' "
                         "WHEN A.IE = 2 THEN '2' WHEN A.IE = 3 THEN '1' WHEN A.IE = 4 THEN '3' "
                         "ELSE '' END AS RECURSO, ");

// The decree is joined as an outer join: an alteration whose decree is not registered is
// reported, not left out in silence. It comes after TIPO, so that the order's numbers stay.
const QString unknownDecree = QStringLiteral(
        ", CASE WHEN B.DECRETO IS NULL THEN A.DECRETO END AS DECRETO_DESCONHECIDO ");

// The run's allocations lead ("+ 0" on their key): their alterations are read through the
// allocation index. An alteration without a decree number is no decree's.
QString sources(const PadRunEntity &entity)
{
    return QStringLiteral("FROM DESALD A "
                          "INNER JOIN  DESDIS C ON A.FICHA = C.FICHA + 0 ")
           + entity.joinAs(QStringLiteral("C"))
           + QStringLiteral("LEFT JOIN  CADDECRETO B ON B.DECRETO = A.DECRETO "
                            "WHERE A.IE <= 4 AND A.DECRETO IS NOT NULL ");
}

// A registered decree counts from its own date; an unregistered one, to be reported, and one
// without date, left out for it, from the alteration's.
const QString upToTheEnd
        = QStringLiteral("AND (B.DTLAN <= :DTFIM OR (B.DTLAN IS NULL AND A.DTLAN <= :DTFIM)) ");

// Type 1 ordinary allocations (a special credit with an appropriation among them), 2 special
// credits, 3 extraordinary credits.
// An allocation without a kind of credit is an ordinary one.
const QString allocationKinds[] = {
        QStringLiteral(
                "AND ((C.DOTAC <> 0) OR (C.DOTAC = 0 AND COALESCE(C.CREDITO,'OR') = 'OR')) "),
        QStringLiteral("AND (C.DOTAC = 0 AND COALESCE(C.CREDITO,'OR') = 'ES') "),
        QStringLiteral("AND (C.DOTAC = 0 AND COALESCE(C.CREDITO,'OR') = 'EX') "),
};

// The alterations the file would list but for their allocation's null appropriation, or the
// empty kind of credit of an allocation without appropriation, which tell no kind of allocation:
// each is reported, not left out in silence.
const QString withoutKind = QStringLiteral(
        "SELECT 'DECRETO: ' || A.DECRETO || ', FICHA: ' || A.FICHA AS ROW_KEY, "
        "CASE WHEN C.DOTAC IS NULL THEN 'DESDIS.DOTAC' ELSE 'DESDIS.CREDITO' END AS MISSING ");
const QString ofNoKind = QStringLiteral(
        "AND (C.DOTAC IS NULL OR (C.DOTAC = 0 AND TRIM(COALESCE(C.CREDITO,'OR')) = '')) ");

// An alteration without value has neither credit nor debit: it is reported instead.
const QString withValue = QStringLiteral("AND A.VALOR IS NOT NULL ");
const QString withoutValue
        = QStringLiteral("SELECT 'DECRETO: ' || A.DECRETO || ', FICHA: ' || A.FICHA AS ROW_KEY, "
                         "'DESALD.VALOR' AS MISSING ");
const QString ofNoValue = QStringLiteral("AND A.VALOR IS NULL ");

// The alterations the file would list but for their empty decree number, and those whose
// allocation is not registered, which belong to no entity and so to every run: each is
// reported, not left out in silence.
const QString withoutDecree = QStringLiteral(
        "SELECT 'FICHA: ' || A.FICHA || ', DATA: ' || %1 AS ROW_KEY, 'DESALD.DECRETO' AS MISSING "
        "FROM DESALD A INNER JOIN DESDIS C ON A.FICHA = C.FICHA + 0 ");
const QString ofNoDecree = QStringLiteral("WHERE A.IE <= 4 AND A.DECRETO IS NULL AND "
                                          "A.DTLAN <= :DTFIM ");
const QString withoutAllocation = QStringLiteral(
        "SELECT 'DECRETO: ' || COALESCE(A.DECRETO, '') || ', FICHA: ' || A.FICHA || ', DATA: ' || "
        "%1 AS ROW_KEY, A.FICHA FROM DESALD A WHERE "
        "A.IE <= 4 AND A.DTLAN <= :DTFIM AND NOT EXISTS (SELECT 1 FROM DESDIS C WHERE C.FICHA = "
        "A.FICHA) ORDER BY 1");

// By decree, then allocation and date, then every written column, so that a run is repeatable.
const QString order = QStringLiteral("ORDER BY 3, 6, 4, 1, 2, 10, 5, 9, 7, 8");

} // namespace

DecretoFile::DecretoFile(const PadRun &run, PadFindingSink findings)
    : m_run(run)
    , m_findings(std::move(findings))
{ }

PadFileState DecretoFile::finishedState() const
{
    return m_hadFinding ? PadFileState::Incorrect : PadFileState::Written;
}

NamedStatement DecretoFile::statement()
{
    QString sql;
    for (int tipo = 1; tipo <= 3; ++tipo) {
        if (tipo > 1)
            sql += QStringLiteral("UNION ALL ");
        sql += columns + QString::number(tipo) + QStringLiteral(" AS TIPO") + unknownDecree
               + sources(m_run.entity) + allocationKinds[tipo - 1] + withValue + upToTheEnd
               + m_run.entity.filterAs(QStringLiteral("C")) + u' ';
    }
    return {sql + order, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

// The alterations of the run's allocations up to the end of the period, by their allocation.
QString DecretoFile::ofTheRun() const
{
    return QStringLiteral("SELECT A.FICHA FROM DESALD A "
                          "INNER JOIN DESDIS C ON A.FICHA = C.FICHA + 0 ")
           + m_run.entity.joinAs(QStringLiteral("C"))
           + QStringLiteral("LEFT JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                            "WHERE A.IE <= 4 ")
           + upToTheEnd + m_run.entity.filterAs(QStringLiteral("C"));
}

PadRecordKey DecretoFile::recordKey() const
{
    return {QStringLiteral("FICHA"),
            {QStringLiteral("FICHA")},
            {{ofTheRun(), {{QStringLiteral("DTFIM"), Value(m_run.end)}}}}};
}

PadBaseRows DecretoFile::baseRows()
{
    const std::vector<std::pair<QString, Value>> period {
            {QStringLiteral("DTFIM"), Value(m_run.end)}};
    return PadBaseRows::records(
            QStringLiteral("DESALD"),
            {{PadBaseRows::countOf(ofTheRun()), period},
             {PadBaseRows::countOf(withoutAllocation.arg(QStringLiteral("''"))), period}});
}

void DecretoFile::writeBody(PadFileBody &body)
{
    const auto report = [&](const char *code, const QString &select, const QString &condition,
                            const QString &correction) {
        const NamedStatement check {select + sources(m_run.entity) + condition + upToTheEnd
                                            + m_run.entity.filterAs(QStringLiteral("C"))
                                            + QStringLiteral(" ORDER BY 1"),
                                    {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
        const int rows = PadRegisterGaps(QLatin1String(code), QStringLiteral("DECRETO"), correction,
                                         PadRegisterGaps::Gap::Value)
                                 .report(body.connection(), check, m_findings);
        m_rowsLeftOut += rows;
        m_hadFinding = m_hadFinding || rows > 0;
    };
    report("DEC_13", withoutKind, ofNoKind, QStringLiteral("a dotação"));
    report("DEC_14", withoutValue, ofNoValue, QStringLiteral("a alteração orçamentária"));
    reportWithoutDecreeOrAllocation(body.connection());
    PadFileWriter::writeBody(body);
}

void DecretoFile::reportWithoutDecreeOrAllocation(Connection &connection)
{
    const QString date = sqlDateText(QStringLiteral("A.DTLAN"));
    const NamedStatement noDecree {
            withoutDecree.arg(date) + m_run.entity.joinAs(QStringLiteral("C")) + ofNoDecree
                    + m_run.entity.filterAs(QStringLiteral("C")) + QStringLiteral(" ORDER BY 1"),
            {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
    const int withoutDecreeRows
            = PadRegisterGaps(QStringLiteral("DEC_15"), QStringLiteral("DECRETO"),
                              QStringLiteral("a alteração orçamentária"),
                              PadRegisterGaps::Gap::Value)
                      .report(connection, noDecree, m_findings);
    m_rowsLeftOut += withoutDecreeRows;
    m_hadFinding = m_hadFinding || withoutDecreeRows > 0;
    RowCursor cursor(connection,
                     {withoutAllocation.arg(date), {{QStringLiteral("DTFIM"), Value(m_run.end)}}});
    cursor.open();
    const PadRegisterGaps gaps(QStringLiteral("DEC_16"), QStringLiteral("DECRETO"),
                               QStringLiteral("a alteração orçamentária"));
    while (cursor.next()) {
        ++m_rowsLeftOut;
        report(gaps.finding(cursor.text(0).trimmed(),
                            QStringLiteral("DOTAÇÃO (FICHA ") + cursor.text(1) + u')'));
    }
}

void DecretoFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // A decree without an authorising law leaves the law's fields empty.
    m_columns = {cursor.optionalColumn(u"LEI"),
                 cursor.optionalColumn(u"DTLEI"),
                 column(u"DECRETO"),
                 column(u"DTLAN"),
                 column(u"IE"),
                 column(u"FICHA"),
                 column(u"CREDITO"),
                 column(u"DEBITO"),
                 column(u"RECURSO"),
                 column(u"TIPO"),
                 column(u"DECRETO_DESCONHECIDO")};
}

bool DecretoFile::accepts(const PadRow &row) const
{
    const int unknown = m_columns.decretoDesconhecido;
    if (row.isNull(unknown))
        return true;
    const QString decreto = row.text(unknown);
    ++m_rowsLeftOut;
    report({QStringLiteral("DEC_12"), QStringLiteral("DECRETO"),
            QStringLiteral("DECRETO: %1, FICHA: %2").arg(decreto, row.text(m_columns.ficha)),
            QStringLiteral("Registro deixado fora do arquivo DECRETO: o decreto %1 da alteração "
                           "orçamentária não está cadastrado.")
                    .arg(decreto),
            QStringLiteral("Cadastre o decreto (ou corrija a alteração orçamentária) e gere o "
                           "arquivo novamente.")});
    return false;
}

DecreeLine DecretoFile::decreeLine(const PadRow &row) const
{
    const Columns &c = m_columns;
    return {row.text(c.lei), row.date(c.dtLei), row.text(c.decreto), row.date(c.dtLan),
            row.text(c.ie),  row.text(c.ficha), row.text(c.recurso), row.decimal(c.debito)};
}

// A missing date is written as the zero date of an empty date field, 30121899.
void DecretoFile::format(const PadRow &row, QString &line)
{
    const DecreeLine decree = decreeLine(row);
    for (const PadFinding &finding : DecreeChecks::findingsOf(decree))
        report(finding);
    LineFields fields(line);
    fields.text(decree.lei, 20);
    fields.code(u"DTLEI", FormataDataTXT(decree.dtLei), 8);
    fields.text(decree.decreto, 20);
    fields.code(u"DTLAN", FormataDataTXT(decree.dtLan), 8);
    fields.amount(u"CREDITO", row.decimal(m_columns.credito));
    fields.amount(u"DEBITO", decree.debito);
    fields.code(u"TIPO", row.text(m_columns.tipo), 1);
    fields.code(u"RECURSO", decree.recurso, 1);
    if (fields.hasCuts()) {
        report(fields.cutFinding(
                QStringLiteral("DEC_11"), QStringLiteral("DECRETO"),
                QStringLiteral("DECRETO: %1, FICHA: %2, VALOR").arg(decree.decreto, decree.ficha)));
    }
}

// The file is incorrect after any finding, also one the error log already holds.
void DecretoFile::report(const PadFinding &finding) const
{
    m_hadFinding = true;
    if (m_findings)
        m_findings(finding);
}
