/*
 * Builds the CONTRATO export. statement assembles one select per tender source through
 * ContractSql::bothSources, and baseRows lists the run's contracts without the contractor and
 * tender joins. prepare turns the result's column names into indexes in m_columns, and format
 * reads each row through those indexes, so prepare has to run first. format notes each contract as
 * sent, writes the key through m_key and the other fields through LicitaconLine, and logs findings
 * through check and LicitaconRefusedValues.
 */
#include "ContratoFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSentCandidates.h"
#include "licitacon/LicitaconValues.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

namespace {

// A value of the contractor of the consortium's own contract.
QString consortium(const QString &value)
{
    // The subquery refers to the outer alias "a", so it fits only a query where CONTRATOS is
    // aliased "a". "first 1" keeps it to one value. A contract with a null CONSORCIO matches no
    // row and gets null.
    return QStringLiteral("(select first 1 ") + value
           + QStringLiteral(" from CONSORCIO k inner join CONTRATOS o on o.CODIGO = k.CONTRATO "
                            "inner join DESFOR f on f.CODIF = o.CODIF where k.CODIGO = "
                            "a.CONSORCIO)");
}

} // namespace

ContratoFile::ContratoFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("CONTRATO"))
{ }

void ContratoFile::writeBody(LicitaconFileBody &body)
{
    // Undated contracts are reported first, then contracts without a register row, and only after
    // that are the lines written.
    LicitaconLeftOutRecords::reportUndatedContracts(m_context);
    LicitaconLeftOutRecords::reportUnlinkedContracts(m_context);
    LicitaconFileWriter::writeBody(body);
}

NamedStatement ContratoFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // source.columns, source.joins and source.condition come from the tender source, and the rest
    // is the same in both branches. The inner join to DESFOR drops contracts whose contractor has
    // no register row, which baseRows keeps. "where 1 = 1" lets every appended condition begin
    // with " and".
    const auto branch = [&run](const ContractSql::TenderSource &source) {
        // A foreign contractor (ESTRANGEIRO 'S', null taken as 'N') sends ESTRANGEIRO_DOC, and any
        // other sends AUDESP_NUMERO. The process code is cut by position: "000123/24" gives
        // NR_PROCESSO "000123" and ANO_PROCESSO "24". BL_GERA_DESPESA is 'N' only for
        // TIPO_CONTRATO 'R', so a null type gives 'S'. DT_FINAL_ADITIVOS is the latest end among
        // the additive terms launched up to :DTFIM, and it is null when there is none.
        return QStringLiteral("select distinct a.CODIGO, ") + source.columns
               + ContractSql::contractColumns(run, QStringLiteral("a"))
               + QStringLiteral(
                       "case when coalesce(b.ESTRANGEIRO, 'N') = 'S' then b.ESTRANGEIRO_DOC "
                       "else b.AUDESP_NUMERO end as NR_DOCUMENTO_CONTRATADO, ")
               + LicitaconValues::documentTypeSql(QStringLiteral("b"))
               + QStringLiteral(
                       " as TP_DOCUMENTO_CONTRATADO, a.VALCON as VL_CONTRATO, a.VIGENI as "
                       "DT_INICIO_VIGENCIA, a.VIGENF as DT_FINAL_VIGENCIA, a.VIGENF as "
                       "DT_FINAL_VIGENCIA_PRAZO, "
                       "cast(substring(a.OBJETO_COMPLETO from 1 for 500) as varchar(500)) as "
                       "DS_OBJETO, a.DTASSI as DT_ASSINATURA, substring(")
               + source.processCode + QStringLiteral(" from 1 for 6) as NR_PROCESSO, substring(")
               + source.processCode
               + QStringLiteral(
                       " from 8 for 2) as ANO_PROCESSO, case when a.GARANT is not null then "
                       "'S' else 'N' end as BL_GARANTIA, case a.TIPO_CONTRATO when 'R' then "
                       "'N' else 'S' end as BL_GERA_DESPESA, ")
               + source.multEntidade + QStringLiteral(" as MULT_ENTIDADE, ")
               + consortium(QStringLiteral("replace(replace(replace(f.INSMF, '/', ''), '.', "
                                           "''), '-', '')"))
               + QStringLiteral(" as CNPJ_CONSORCIO, ") + consortium(QStringLiteral("f.CODIF"))
               + QStringLiteral(" as CODIF_CONSORCIO, ") + consortium(QStringLiteral("f.NOME"))
               + QStringLiteral(" as NOME_CONSORCIO, b.CODIF, b.NOME, (select "
                                "max(t.DATAENCERRAMENTO) from CONTRATOSADITAMENTO t where "
                                "t.CONTRATO = a.CODIGO and t.DTLAN <= :DTFIM) as "
                                "DT_FINAL_ADITIVOS from CONTRATOS a")
               + run.entity.joinAs(QStringLiteral("a"))
               + QStringLiteral(" inner join DESFOR b on b.CODIF = a.CODIF") + source.joins
               + QStringLiteral(" where 1 = 1") + source.condition
               + LicitaconSelection::contracts(run, QStringLiteral("a"));
    };
    // The sort is by position in the select list, so a column inserted ahead of the fourth changes
    // the order.
    NamedStatement statement {
            ContractSql::bothSources(QStringLiteral("a"), QStringLiteral("z"), branch)
                    + QStringLiteral(" order by 4, 3, 2, 1"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement ContratoFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // There is no DESFOR or tender join and the filter is contractBase, so contracts that
    // statement drops still show up here.
    NamedStatement statement {QStringLiteral("select a.CODIGO as CODIGO_CONTRATO, ")
                                      + ContractSql::contractColumns(run, QStringLiteral("a"))
                                      + QStringLiteral("a.DTASSI from CONTRATOS a")
                                      + run.entity.joinAs(QStringLiteral("a"))
                                      + QStringLiteral(" where 1 = 1")
                                      + LicitaconSelection::contractBase(run, QStringLiteral("a")),
                              {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void ContratoFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // Brace initialisation goes by position, so this list must keep the member order of Columns.
    // Otherwise format reads one column under another's name.
    m_columns
            = {column(u"CODIGO"), column(u"NR_DOCUMENTO_CONTRATADO"),
               column(u"TP_DOCUMENTO_CONTRATADO"), column(u"VL_CONTRATO"),
               cursor.optionalColumn(u"DT_INICIO_VIGENCIA"),
               cursor.optionalColumn(u"DT_FINAL_VIGENCIA"), column(u"DT_FINAL_VIGENCIA_PRAZO"),
               cursor.optionalColumn(u"DS_OBJETO"), column(u"DT_ASSINATURA"),
               column(u"NR_PROCESSO"), column(u"ANO_PROCESSO"), column(u"BL_GARANTIA"),
               column(u"BL_GERA_DESPESA"), cursor.optionalColumn(u"MULT_ENTIDADE"),
               cursor.optionalColumn(u"CNPJ_CONSORCIO"), cursor.optionalColumn(u"CODIF_CONSORCIO"),
               cursor.optionalColumn(u"NOME_CONSORCIO"), column(u"CODIF"), column(u"NOME"),
               // An additive term without an end leaves the validity as it was.
               cursor.optionalColumn(u"DT_FINAL_ADITIVOS")};
}

void ContratoFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    // The contract is marked as sent before any check, so a row with findings is still noted.
    m_context.sent.contracts.insert(row.text(c.codigo));
    const QDate start = row.date(c.vigeni);
    // The duration runs to the signed end (VIGENF), not to the end extended by additive terms. A
    // start on the 1st and an end on the 31st of one month gives 30, and an end before the start
    // gives a negative number.
    const QDate end = row.date(c.vigenf);
    const QDate extended = row.date(c.finalAditivos);
    // Without both validity dates there is no duration to write.
    const QString duration
            = start.isValid() && end.isValid() ? QString::number(start.daysTo(end)) : QString();
    // Only layout "1.4A" with MULT_ENTIDADE "S" writes the consortium. In any other case its field
    // stays empty and check skips its CNPJ.
    const bool consortium
            = Delphi::Trim(m_context.run.Layout) == u"1.4A" && row.text(c.multEntidade) == u"S";
    const QString documentType = Delphi::Trim(row.text(c.tpDocumento));
    const QString document = Delphi::Trim(row.text(c.nrDocumento));
    LicitaconLine fields(line);
    m_key.write(row, fields);
    check(row, consortium);
    // The year is prefixed with "20", so "24" becomes "2024" and an empty year writes "20".
    fields.text(Delphi::Trim(row.text(c.nrProcesso)))
            .text(QStringLiteral("20") + Delphi::Trim(row.text(c.anoProcesso)));
    LicitaconRefusedValues::writeDocument(fields, m_context.findings, QStringLiteral("CONTRATO"),
                                          {row.text(c.codif), row.text(c.nome), documentType,
                                           document, LicitaconRefusedValues::EmptyNumber::Refused});
    // The end date uses the latest additive end when there is one and falls back to VIGENF. The
    // fixed "N" and the empty() calls fill positions that have no column here. The consortium
    // field carries the CNPJ with '/', '.' and '-' stripped in SQL.
    fields.date(start)
            .date(extended.isValid() ? extended : row.date(c.vigenciaPrazo))
            .amount(row.decimal(c.valor))
            .date(row.date(c.dtAssi))
            .text(Delphi::Trim(row.text(c.garantia)))
            .text(duration)
            .text(Delphi::Trim(row.textWithoutLineBreaks(c.objeto)))
            .empty()
            .text(QStringLiteral("N"))
            .empty()
            .text(consortium ? row.text(c.consorcio) : QString())
            .empty()
            .text(Delphi::Trim(row.text(c.geraDespesa)))
            .empty();
}

void ContratoFile::check(const RowCursor &row, bool consortium)
{
    const Columns &c = m_columns;
    const QString tipo = QStringLiteral("CONTRATO");
    // Only a consortium the line writes has its CNPJ checked, and its register code and name go
    // into the finding.
    if (consortium)
        LicitaconRefusedValues::checkCompanyNumber(
                m_context.findings, tipo, row.text(c.codifConsorcio), row.text(c.nomeConsorcio),
                row.text(c.consorcio));
    // Without a start the line has neither the start date (field 11) nor the duration (16).
    if (row.isNull(c.vigeni))
        m_context.findings({QStringLiteral("CON11"), tipo, m_key.id(row),
                            QStringLiteral("Data de Início da Vigência do Contrato não "
                                           "informada."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                           "04.11.CADASTRO DE CONTRATOS, INFORME O CAMPO: "
                                           "VIGÊNCIA DE")});
}
