/*
 * Writes the DOTACAO_LIC file: one line per budget appropriation of the items of the run's opened
 * tenders. Each query is a union of three selects, one for each way a tender is judged, and each
 * select matches the item with the status rows of the tender's last session. The constructor reads
 * KOVAL_PARAM once to choose which resource column format() writes. writeBody() reports the items
 * whose line is left out, and the item-less outcomes, before the lines are written. format()
 * reports empty values but writes the line anyway.
 */
#include "DotacaoLicFile.h"

#include "LicitaconLeftOutRecords.h"
#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSentCandidates.h"
#include "LicitaconValues.h"
#include "items/ItemlessOutcomes.h"

#include "shell/funcoes.h"

#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

namespace {

// coalesce makes a null DISCR7 false rather than unknown, so its tender falls into the per-item
// branch under "not" instead of being dropped by every branch.
const QString globalJudging = QStringLiteral("coalesce(l.DISCR7, '') like '%GLOBAL%'");

// A global tender without batches counts while it is open, when it was opened in the end
// date's month, or when closed while one of its contracts is still in force at the end date.
const QString inForce = QStringLiteral(
        " and ((coalesce(l.COMP, '') <> '3' and l.DATAE <= :DTFIM) or (extract(month from "
        "l.DATAE) = extract(month from cast(:DTFIM as date)) and extract(year from l.DATAE) = "
        "extract(year from cast(:DTFIM as date))) or (l.COMP = '3' and exists (select k.CODIGO "
        "from CONTRATOS k where k.NUMLIC = z.NLICITACAO and (k.VIGENF is null or k.VIGENF >= "
        ":DTFIM or exists (select 1 from CONTRATOSADITAMENTO t where t.CONTRATO = k.CODIGO and "
        "t.DATAENCERRAMENTO >= :DTFIM) or exists (select 1 from CONTRATOSAPOSTILAMENTO t where "
        "t.CONTRATO = k.CODIGO and t.DATAENCERRAMENTO >= :DTFIM)))))");

} // namespace

DotacaoLicFile::DotacaoLicFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_resourceBySource(resourceBySource(context.connection))
{ }

// Only items whose budget line has a CATEGORIA get a line. Positions 7, 2 and 1 in lineColumns are
// the expense nature, the year and the number. UNION also collapses identical lines produced by
// more than one branch or item.
NamedStatement DotacaoLicFile::statement()
{
    NamedStatement statement {
            itemsOfTenders(lineColumns(), QStringLiteral("fi.CATEGORIA is not null"))
                    + QStringLiteral(" order by 7, 2, 1"),
            {}};
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

// An item whose budget line is not registered counts as one without a classification, which
// reportItemsWithoutBudgetLine() reports.
NamedStatement DotacaoLicFile::baseRows()
{
    // Same union with no budget-line condition. The columns mirror lineColumns without the
    // modality, with NUMLIC added, so the counted rows deduplicate on the same values.
    NamedStatement statement {
            itemsOfTenders(QStringLiteral("l.NUMLIC, l.PROCLIC, fi.PROJATIV, fi.FONCODIGO, "
                                          "substring(fi.VINGRUPO from 3 for 1) || fi.VINCODIGO, "
                                          "fi.CATEGORIA || '.' || fi.GRUPO || '.' || "
                                          "fi.MODALIDADE || '.' || i.ELEMENTO "),
                           QStringLiteral("1 = 1")),
            {}};
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

void DotacaoLicFile::writeBody(LicitaconFileBody &body)
{
    // The findings for left-out items come first, then the LDT98 findings, and only then the
    // lines.
    reportItemsWithoutBudgetLine();
    ItemlessOutcomes::report(m_context, QStringLiteral("LDT98"), QStringLiteral("DOTACAO_LIC"),
                             QStringLiteral("a dotação do item fica fora do arquivo."));
    LicitaconFileWriter::writeBody(body);
}

// An item whose budget line is not given, not registered or without an expense category has
// no line; its tender is named with the item, so that no appropriation is left out in silence.
void DotacaoLicFile::reportItemsWithoutBudgetLine()
{
    // Columns are 0 PROCLIC, 1 ITEM, 2 FICHA and 3 NUMLIC, ordered by tender and then item.
    // Because of the left join, a null CATEGORIA covers a ficha that is missing, one that is not
    // in DESDIS and one without a category.
    LicitaconLeftOutRecords::report(
            m_context,
            itemsOfTenders(QStringLiteral("l.PROCLIC, i.ITEM, i.FICHA, l.NUMLIC "),
                           QStringLiteral("fi.CATEGORIA is null"))
                    + QStringLiteral(" order by 1, 2"),
            [](const RowCursor &row) {
                // A FICHA of "120" gives the "a ficha 120 não está cadastrada" text; a blank one
                // gives the "não está informada" text.
                const QString ficha = row.text(2).trimmed();
                return ExportFinding {
                        QStringLiteral("LDT07"),
                        QStringLiteral("DOTACAO_LIC"),
                        QStringLiteral("LICITAÇÃO: %1, ITEM: %2")
                                .arg(row.text(0), row.text(1).trimmed()),
                        QStringLiteral("Dotação do item deixada fora do arquivo: ")
                                + (ficha.isEmpty() ? QStringLiteral("a ficha não está informada.")
                                                   : QStringLiteral("a ficha %1 não está "
                                                                    "cadastrada ou não tem a "
                                                                    "natureza da despesa "
                                                                    "(CATEGORIA).")
                                                             .arg(ficha)),
                        solution(),
                        LicitaconSentCandidates::tender(row.integer(3))};
            });
}

// The aliases are the names prepare() looks up; the trailing space is needed because select()
// appends "from" directly.
QString DotacaoLicFile::lineColumns()
{
    return QStringLiteral(
                   "l.NUMPRO as NR_LICITACAO, l.ANO as ANO_LICITACAO, l.PROCLIC, fi.PROJATIV as "
                   "CD_PROJETO_ATIVIDADE, fi.FONCODIGO as CD_RECURSO_ORCAMENTARIO, "
                   "substring(fi.VINGRUPO from 3 for 1) || fi.VINCODIGO as "
                   "CD_RECURSO_ORCAMENTARIO_V, fi.CATEGORIA || '.' || fi.GRUPO || '.' || "
                   "fi.MODALIDADE || '.' || i.ELEMENTO as CD_NATUREZA_DESPESA, ")
           + LicitaconValues::modalityCodeSql(QStringLiteral("l.ESPECIETCE"))
           + QStringLiteral(" as CD_TIPO_MODALIDADE ");
}

// The union of the three selects, with the columns given, of the items whose budget line fi
// meets budgetLine.
QString DotacaoLicFile::itemsOfTenders(const QString &columns, const QString &budgetLine) const
{
    // Branch one takes global tenders through the status row that has neither item nor batch, and
    // only while inForce holds. Branch two takes global tenders through the row of the item's
    // batch. Branch three takes the other tenders through the item's own row.
    return select(columns, budgetLine, QString(),
                  QStringLiteral(" and ") + globalJudging
                          + QStringLiteral(" and s.ITEM is null and s.LOTELIC is null") + inForce)
           + QStringLiteral(" union ")
           + select(columns, budgetLine, QStringLiteral(" and s.LOTELIC = i.LOTELIC"),
                    QStringLiteral(" and ") + globalJudging + QStringLiteral(" and s.ITEM is null"))
           + QStringLiteral(" union ")
           + select(columns, budgetLine, QStringLiteral(" and s.ITEM = i.ITEM"),
                    QStringLiteral(" and not ") + globalJudging);
}

// One of the three selects: the items i of the tenders l, matched with the status rows s of
// the last session by statusMatch, of the tenders the further conditions take.
QString DotacaoLicFile::select(const QString &columns, const QString &budgetLine,
                               const QString &statusMatch, const QString &tenders) const
{
    // statusMatch narrows the join to CADPRO_STATUS, not the WHERE. budgetLine follows "where"
    // directly, so openedTenders and tenders must each begin with " and".
    return QStringLiteral("select ") + columns
           + QStringLiteral("from CADPROLIC i "
                            "inner join CADLIC l on l.NUMLIC = i.NUMLIC")
           + m_context.run.entity.joinAs(QStringLiteral("l"))
           + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = l.NUMLIC "
                            "inner join CADLIC_SESSAO ss on ss.NUMLIC = l.NUMLIC and ss.SESSAO "
                            "= (select max(x.SESSAO) from CADLIC_SESSAO x where x.NUMLIC = "
                            "l.NUMLIC) "
                            "inner join CADPRO_STATUS s on s.NUMLIC = l.NUMLIC and s.SESSAO = "
                            "ss.SESSAO")
           + statusMatch + QStringLiteral(" left join DESDIS fi on fi.FICHA = i.FICHA where ")
           + budgetLine
           + LicitaconSelection::openedTenders(m_context.run, QStringLiteral("l"),
                                               QStringLiteral("z"))
           + tenders;
}

// Shared by the LDT07 findings and by the checks in format().
QString DotacaoLicFile::solution()
{
    return QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA "
                          "LICITAÇÃO > 04.04.14.ITENS > BOTÃO: CLASSIF. FICHAS > BOTÃO: INSERIR > "
                          "TECLE (F3) PARA CLASSIFICAR.");
}

bool DotacaoLicFile::resourceBySource(Connection &connection)
{
    Query param(connection, QStringLiteral("select SIAPC from KOVAL_PARAM"));
    param.execute();
    // Only the value "F" selects FONCODIGO; a missing row or any other value selects the combined
    // VINGRUPO and VINCODIGO column.
    const bool bySource = param.next() && param.value(0).toString() == u"F";
    param.close();
    return bySource;
}

void DotacaoLicFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // Values follow the field order of Columns; only CD_PROJETO_ATIVIDADE is optional.
    m_columns = {column(u"NR_LICITACAO"),
                 column(u"ANO_LICITACAO"),
                 column(u"PROCLIC"),
                 cursor.optionalColumn(u"CD_PROJETO_ATIVIDADE"),
                 column(u"CD_RECURSO_ORCAMENTARIO"),
                 column(u"CD_RECURSO_ORCAMENTARIO_V"),
                 column(u"CD_NATUREZA_DESPESA"),
                 column(u"CD_TIPO_MODALIDADE")};
}

void DotacaoLicFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString projetoAtividade = row.text(c.projetoAtividade);
    const QString recurso = row.text(m_resourceBySource ? c.recurso : c.recursoV);
    const QString natureza = row.text(c.natureza);
    const QString key = QStringLiteral("LICITAÇÃO: ") + row.text(c.procLic);
    const auto check
            = [this, &key](const QString &value, const QString &code, const QString &erro) {
                  // Trim makes a value made only of spaces count as missing.
                  if (!Delphi::Trim(value).isEmpty())
                      return;
                  m_context.findings({code, QStringLiteral("DOTACAO_LIC"), key, erro, solution()});
              };
    // Each missing value gives its own finding, but the line is still written with that field
    // empty.
    check(projetoAtividade, QStringLiteral("LDT04"),
          QStringLiteral("Projeto Atividade não informado."));
    check(recurso, QStringLiteral("LDT05"), QStringLiteral("Recurso Orçamentário não informado."));
    check(natureza, QStringLiteral("LDT06"), QStringLiteral("Natureza da Despesa não informado."));
    LicitaconRefusedValues::checkModality(m_context.findings, QStringLiteral("DOTACAO_LIC"), key,
                                          row.text(c.modalidade));
    LicitaconRefusedValues::checkTenderNumber(m_context.findings, QStringLiteral("DOTACAO_LIC"),
                                              key, row.text(c.nrLicitacao));
    // Six fields.
    LicitaconLine(line)
            .text(row.text(c.nrLicitacao))
            .text(row.text(c.anoLicitacao))
            .text(row.text(c.modalidade))
            .text(projetoAtividade)
            .text(recurso)
            .text(SoNumeros(natureza).left(6));
}
