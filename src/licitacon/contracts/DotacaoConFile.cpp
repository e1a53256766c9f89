/*
 * Builds the DOTACAO_CON export for contracts that generate expense, one line per budget line
 * reached through CONTRATOS_DOTACAO and DESDIS. prepare looks up the three code columns as
 * optional, and format trims them. format then has check log a finding for each empty code and
 * writes the key and the codes.
 */
#include "DotacaoConFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

DotacaoConFile::DotacaoConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("DOTACAO_CON"))
{ }

NamedStatement DotacaoConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // The left joins keep a contract with no budget line as one row with null codes, which format
    // writes empty and check reports. CD_RECURSO_ORCAMENTARIO is the third character of VINGRUPO
    // before VINCODIGO, so "001" and "0500" give "10500". In standard SQL a null part makes the
    // whole concatenation null.
    const auto branch = [&run](const ContractSql::TenderSource &source) {
        return QStringLiteral("select ") + source.columns
               + ContractSql::contractColumns(run, QStringLiteral("a"))
               + QStringLiteral(
                       "c.PROJATIV as CD_PROJETO_ATIVIDADE, substring(c.VINGRUPO from 3 for 1) "
                       "|| c.VINCODIGO as CD_RECURSO_ORCAMENTARIO, c.CATEGORIA || c.GRUPO || "
                       "c.MODALIDADE || c.ELEMENTO as CD_NATUREZA_DESPESA "
                       "from CONTRATOS a")
               + run.entity.joinAs(QStringLiteral("a"))
               + QStringLiteral(" left join CONTRATOS_DOTACAO b on b.CONTRATO = a.CODIGO left "
                                "join DESDIS c on c.FICHA = b.FICHA")
               // A contract without a type generates expense, as CONTRATO writes it.
               + source.joins + QStringLiteral(" where coalesce(a.TIPO_CONTRATO, 'P') = 'P'")
               + source.condition + LicitaconSelection::contracts(run, QStringLiteral("a"));
    };
    NamedStatement statement {
            ContractSql::bothSources(QStringLiteral("a"), QStringLiteral("a"), branch)
                    + QStringLiteral(" order by 3, 2, 1, 5, 4"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement DotacaoConFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // This uses the same type filter and entity join as statement but no tender or budget joins,
    // so each contract shows up once.
    NamedStatement statement {
            QStringLiteral("select a.CODIGO as CODIGO_CONTRATO, ")
                    + ContractSql::contractColumns(run, QStringLiteral("a"))
                    + QStringLiteral("a.TIPO_CONTRATO from CONTRATOS a")
                    + run.entity.joinAs(QStringLiteral("a"))
                    + QStringLiteral(" where coalesce(a.TIPO_CONTRATO, 'P') = 'P'")
                    + LicitaconSelection::contractBase(run, QStringLiteral("a")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void DotacaoConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    m_projeto = cursor.optionalColumn(u"CD_PROJETO_ATIVIDADE");
    m_recurso = cursor.optionalColumn(u"CD_RECURSO_ORCAMENTARIO");
    m_natureza = cursor.optionalColumn(u"CD_NATUREZA_DESPESA");
}

void DotacaoConFile::format(const RowCursor &row, QString &line)
{
    const QString projeto = Delphi::Trim(row.text(m_projeto));
    const QString recurso = Delphi::Trim(row.text(m_recurso));
    const QString natureza = Delphi::Trim(row.text(m_natureza));
    check(row, projeto, recurso, natureza);
    LicitaconLine fields(line);
    m_key.write(row, fields);
    // Only the first six characters of the nature are written, while check looked at the whole
    // trimmed value: "33903001" is written as "339030".
    fields.text(projeto).text(recurso).text(natureza.left(6));
}

void DotacaoConFile::check(const RowCursor &row, const QString &projeto, const QString &recurso,
                           const QString &natureza)
{
    const auto finding = [&](const QString &code, const QString &erro) {
        m_context.findings({code, QStringLiteral("DOTACAO_CON"), m_key.id(row), erro,
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                           "04.11.CADASTRO DE CONTRATOS > ABA: DOTAÇÕES.")});
    };
    // The three tests are independent, so a contract with no budget line logs DTC07, DTC08 and
    // DTC09 together, each with the same key and instruction.
    if (projeto.isEmpty())
        finding(QStringLiteral("DTC07"),
                QStringLiteral("Código do Projeto/Atividade não informado ou Contrato não possui "
                               "ficha relacionada."));
    if (recurso.isEmpty())
        finding(QStringLiteral("DTC08"),
                QStringLiteral("Código do Recurso Orçamentário não informado ou Contrato não "
                               "possui ficha relacionada."));
    if (natureza.isEmpty())
        finding(QStringLiteral("DTC09"),
                QStringLiteral("Código da natureza da despesa não informado ou Contrato não "
                               "possui ficha relacionada."));
}
