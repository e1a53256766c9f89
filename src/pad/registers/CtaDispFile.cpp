#include "CtaDispFile.h"

#include "BankAccountGaps.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"
#include "pad/expenditure/PadFields.h"
#include "pad/expenditure/ResourceRegister.h"

#include "pad/PadRow.h"
#include "platform/text/Delphi.h"

namespace {

// Kind of account by its ledger account: 3111 gives 1, 3112 gives 2, 3114 gives 3, any other 4.
// Classification by the entity's type: 1 gives 1, 2 gives 2, 8 gives 3, any other 1.
const QString kinds = QStringLiteral(
        "CASE SUBSTRING(a.BALCO FROM 1 FOR 4) WHEN '3111' THEN 1 WHEN '3112' THEN 2 "
        "WHEN '3114' THEN 3 ELSE 4 END AS TIPO, "
        "CASE b.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 8 THEN 3 ELSE 1 END AS CLASSIF ");

// The bank accounts have no index on their entity: the engine reads them once, keeps the run's
// entity's, and reaches their details through the details' account index. The account key is an
// expression on the accounts' side so that the engine does not start from every entity's
// details and check each one's balance record.
const QString sources = QStringLiteral("from DESCON a "
                                       "inner join DESCON_DETALHE c on c.CONTA = a.CONTA + 0  "
                                       "inner join TABEMPRESA b on b.EMPRESA = a.EMPRESA ");

const QString balanceRecord = QStringLiteral(" and exists ( "
                                             "select Z.BALCO from CONPLA_TCE_MES Z "
                                             "inner join CONPLA_TCE x ON x.BALCO = z.BALCO "
                                             "where z.BALCO = c.BALCO_TCE "
                                             "and (z.MES > 0) "
                                             "and z.UG = a.EMPRESA "
                                             "and (z.MES <= :MES_FIM) "
                                             ") ");

// The account number of bank 104 is its nine characters after "00000000006".
const QString bank104Prefix = QStringLiteral("00000000006");

} // namespace

CtaDispFile::CtaDispFile(const PadRun &run, PadFindingSink findings)
    : m_run(run)
    , m_findings(std::move(findings))
{ }

QString CtaDispFile::whereClause(const QString &filter)
{
    return QString(filter).replace(QStringLiteral("AND"), QStringLiteral("WHERE"));
}

// The account column is one of the parameter row's two fixed expressions.
NamedStatement CtaDispFile::statement()
{
    const QString sql = QStringLiteral("select distinct   c.BALCO_TCE, a.BANCO, a.AGENCIA, ")
                        + m_run.parameters.vCampoConta
                        + QStringLiteral("  a.ORGAO_TCE, a.UNIDADE_TCE, c.VINGRUPO, c.VINCODIGO, "
                                         "c.FONCODIGO as FONTE, b.TIPO_TCE4 as UNIORCAM, "
                                         "case when ")
                        + ResourceRegister::unregistered(
                                m_run.parameters.vSIAPC, QStringLiteral("c.FONCODIGO"),
                                QStringLiteral("c.VINGRUPO"), QStringLiteral("c.VINCODIGO"))
                        + QStringLiteral(" then 1 end as RECURSO_SEM_CADASTRO, ") + kinds + sources
                        + m_run.entity.joinAs(QStringLiteral("b"))
                        + whereClause(m_run.entity.filterAs(QStringLiteral("b"))) + balanceRecord
                        + QStringLiteral(" and c.BALCO_TCE not like '11351%' and a.BALCO is not "
                                         "null order by c.BALCO_TCE");
    return {sql, {{QStringLiteral("MES_FIM"), Value(m_run.end.month())}}};
}

PadFileState CtaDispFile::finishedState() const
{
    return m_incorrect ? PadFileState::Incorrect : PadFileState::Written;
}

// One reading of the entity's accounts: an account without any detail, and each detail whose
// court ledger account has balance records of the account's entity in the period but no row in
// the court chart. The details are an outer join, so that only the entity's accounts are
// looked up; the engine tests the detail's conditions in their order, the rare one first.
NamedStatement CtaDispFile::leftOutStatement() const
{
    const QString sql
            = QStringLiteral("SELECT DISTINCT 'CONTA: ' || a.CONTA AS ROW_KEY, CASE WHEN c.CONTA "
                             "IS NULL THEN 'DETALHE DA CONTA' ELSE 'CONTA TCE: ' || c.BALCO_TCE "
                             "END AS MISSING FROM DESCON a INNER JOIN TABEMPRESA b ON b.EMPRESA = "
                             "a.EMPRESA ")
              + m_run.entity.joinAs(QStringLiteral("b"))
              + QStringLiteral(
                      "LEFT JOIN DESCON_DETALHE c ON c.CONTA = a.CONTA WHERE (c.CONTA IS NULL OR "
                      "(c.BALCO_TCE NOT LIKE '11351%' AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE x "
                      "WHERE x.BALCO = c.BALCO_TCE) AND EXISTS (SELECT 1 FROM CONPLA_TCE_MES z "
                      "WHERE z.BALCO = c.BALCO_TCE AND z.MES > 0 AND z.UG = a.EMPRESA AND "
                      "z.MES <= :MES_FIM)))")
              + m_run.entity.filterAs(QStringLiteral("b")) + QStringLiteral(" ORDER BY 1, 2");
    return {sql, {{QStringLiteral("MES_FIM"), Value(m_run.end.month())}}};
}

void CtaDispFile::writeBody(PadFileBody &body)
{
    m_incorrect = PadRegisterGaps(QStringLiteral("CTA_02"), QStringLiteral("CTA_DISP"),
                                  QStringLiteral("a conta bancária"))
                          .report(body.connection(), leftOutStatement(), m_findings);
    if (BankAccountGaps(m_run).report(body.connection(), m_findings))
        m_incorrect = true;
    PadFileWriter::writeBody(body);
}

void CtaDispFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    m_columns = {column(u"BALCO_TCE"),
                 column(u"BANCO"),
                 column(u"AGENCIA"),
                 column(u"CONTA"),
                 column(u"VINGRUPO"),
                 column(u"VINCODIGO"),
                 column(u"FONTE"),
                 column(u"UNIORCAM"),
                 column(u"TIPO"),
                 column(u"CLASSIF"),
                 column(u"RECURSO_SEM_CADASTRO")};
}

void CtaDispFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString banco = row.text(c.banco);
    const QString conta = row.text(c.conta);
    const QString resource = PadFields::resourceCode(m_run.parameters.vSIAPC, row.text(c.vingrupo),
                                                     row.text(c.vincodigo), row.text(c.fonte));
    LineFields fields(line);
    fields.code(u"BALCO_TCE", row.text(c.balcoTce), 20);
    fields.code(u"UNIORCAM", row.text(c.uniorcam), 4);
    fields.code(u"RECURSO", resource, PadFields::resourceWidth);
    fields.code(u"BANCO", banco, 5);
    fields.code(u"AGENCIA", row.text(c.agencia), 5);
    if (Delphi::Trim(banco) == u"104") {
        fields.literal(bank104Prefix);
        fields.codeX(u"CONTA", conta, 9);
    } else {
        fields.codeX(u"CONTA", conta, 20);
    }
    fields.code(u"TIPO", row.text(c.tipo), 1);
    fields.code(u"CLASSIF", row.text(c.classif), 1);
    const QString id = QStringLiteral("CONTA: %1, CONTA TCE: %2").arg(conta, row.text(c.balcoTce));
    if (fields.hasCuts() && m_findings)
        m_findings(fields.cutFinding(QStringLiteral("CTA_01"), QStringLiteral("CTA_DISP"), id));
    reportUnregisteredResource(row, id, resource);
}

// An account whose resource the register RECURSO lists does not hold is written all the same,
// and reported.
void CtaDispFile::reportUnregisteredResource(const PadRow &row, const QString &id,
                                             const QString &resource)
{
    if (row.isNull(m_columns.recursoSemCadastro))
        return;
    m_incorrect = true;
    if (m_findings) {
        m_findings(ResourceRegister::finding(QStringLiteral("CTA_03"), QStringLiteral("CTA_DISP"),
                                             id, resource, QStringLiteral("a conta bancária")));
    }
}
