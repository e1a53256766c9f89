/*
 * Writes the RESPONSAVEL_CON lines: each person responsible for an exported contract, with their
 * document, kind and the span of their responsibility. statement builds one select per tender
 * source and ContractSql::bothSources combines them. prepare resolves the columns. format checks
 * the document and start date, logs what is missing, and writes the line, with three extra empty
 * fields outside layout 1.3.
 */
#include "ResponsavelConFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSolutions.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

ResponsavelConFile::ResponsavelConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("RESPONSAVEL_CON"))
{ }

NamedStatement ResponsavelConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // Builds the select of one tender source: the source supplies its columns, joins and
    // condition, and the rest is the same for every source.
    const auto branch = [&run](const ContractSql::TenderSource &source) {
        // A tender of the purchasing module ends the responsibility with the last additive term.
        const QString extended = source.hasCadlic
                                         ? QStringLiteral("(select max(t.DATAENCERRAMENTO) "
                                                          "from CONTRATOSADITAMENTO t where "
                                                          "t.CONTRATO = a.CODIGO)")
                                         : QStringLiteral("cast(null as date)");
        // Another tender gets a typed null, so each branch yields a date column DT_FINAL_ADITIVOS.
        // The document kind maps CODTIP '01' to J, '02' to F, and any other code, or a missing
        // supplier, to P. The left join to DESFOR keeps a responsible person whose supplier row is
        // absent, with a null name and number.
        return QStringLiteral("select ") + source.columns
               + ContractSql::contractColumns(run, QStringLiteral("a"))
               + QStringLiteral(
                       "a.VIGENI as DT_INICIO_RESP, a.VIGENF as DT_FINAL_RESP, "
                       "c.TIPO as TP_RESPONSAVEL, case b.CODTIP when '01' "
                       "then 'J' when '02' then 'F' else 'P' end as TP_DOCUMENTO_RESPONSAVEL, "
                       "b.AUDESP_NUMERO as NR_DOCUMENTO_RESPONSAVEL, c.CODIF, b.NOME, ")
               + extended
               + QStringLiteral(" as DT_FINAL_ADITIVOS from CONTRATOS_RESPONSAVEL c inner join "
                                "CONTRATOS a on a.CODIGO = "
                                "c.NUMERO")
               + run.entity.joinAs(QStringLiteral("a"))
               + QStringLiteral(" left join DESFOR b on b.CODIF = c.CODIF") + source.joins
               + QStringLiteral(" where 1 = 1") + source.condition
               + LicitaconSelection::contracts(run, QStringLiteral("a"));
    };
    NamedStatement statement {
            ContractSql::bothSources(QStringLiteral("a"), QStringLiteral("a"), branch)
                    + QStringLiteral(" order by 3, 2, 1, 5, 4, 12"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement ResponsavelConFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // Rows are picked by contractBase rather than contracts, and only the contract, contract
    // columns, kind and supplier code are kept, so distinct leaves one row for each such tuple.
    NamedStatement statement {
            QStringLiteral("select distinct a.CODIGO as CODIGO_CONTRATO, ")
                    + ContractSql::contractColumns(run, QStringLiteral("a"))
                    + QStringLiteral("c.TIPO, c.CODIF from CONTRATOS_RESPONSAVEL c inner join "
                                     "CONTRATOS a on a.CODIGO = c.NUMERO")
                    + run.entity.joinAs(QStringLiteral("a")) + QStringLiteral(" where 1 = 1")
                    + LicitaconSelection::contractBase(run, QStringLiteral("a")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void ResponsavelConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The initializers fill Columns by position, from inicio to finalAditivos; the document
    // number, name and additive end are optional columns.
    m_columns = {column(u"DT_INICIO_RESP"), column(u"DT_FINAL_RESP"), column(u"TP_RESPONSAVEL"),
                 column(u"TP_DOCUMENTO_RESPONSAVEL"),
                 cursor.optionalColumn(u"NR_DOCUMENTO_RESPONSAVEL"), column(u"CODIF"),
                 cursor.optionalColumn(u"NOME"),
                 // An additive term without an end leaves the responsibility's end as it was.
                 cursor.optionalColumn(u"DT_FINAL_ADITIVOS")};
}

void ResponsavelConFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    // The number is written with its digits only: a number without digits is written empty.
    const QString document = SoNumeros(Delphi::Trim(row.text(c.nrDocumento)));
    // check runs before anything is written and only logs, so the line is still written when the
    // document or the start date is missing.
    const QDate start = row.date(c.inicio);
    check(row, document, start.isValid());
    LicitaconLine fields(line);
    m_key.write(row, fields);
    // writeDocument gets the supplier code, name, document kind and the digits-only number, and
    // has m_context.findings for any value it refuses.
    LicitaconRefusedValues::writeDocument(
            fields, m_context.findings, QStringLiteral("RESPONSAVEL_CON"),
            {row.text(c.codif), row.text(c.nome), row.text(c.tpDocumento), document});
    // Example: if a contract has additive terms, the latest DATAENCERRAMENTO among them is written
    // as the end in place of VIGENF, earlier or later. With no term, or for a source without the
    // purchasing module, the null falls back to VIGENF.
    const QDate extended = row.date(c.finalAditivos);
    fields.text(Delphi::Trim(row.text(c.tipo)))
            .date(start)
            .date(extended.isValid() ? extended : row.date(c.fim));
    // The layout is trimmed before the compare, so " 1.3 " still counts as 1.3; any other layout
    // gets three more empty fields.
    if (Delphi::Trim(m_context.run.Layout) != u"1.3")
        fields.empty(3);
}

void ResponsavelConFile::check(const RowCursor &row, const QString &document, bool hasStart)
{
    const Columns &c = m_columns;
    // RCO08 names the supplier code and name in place of the contract key.
    if (document.isEmpty())
        m_context.findings({QStringLiteral("RCO08"), QStringLiteral("RESPONSAVEL_CON"),
                            QStringLiteral("FORNECEDOR: ") + row.text(c.codif)
                                    + QStringLiteral(", NOME: ") + row.text(c.nome),
                            QStringLiteral("Número de Documento do Responsável do Contrato não "
                                           "Informado."),
                            LicitaconSolutions::cadastroDeFornecedores()});
    // RCO10 is identified by the contract key.
    if (!hasStart)
        m_context.findings({QStringLiteral("RCO10"), QStringLiteral("RESPONSAVEL_CON"),
                            m_key.id(row),
                            QStringLiteral("Data de Inicio da Responsabilidade não Informada."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                           "04.11.CADASTRO DE CONTRATOS, INFORME O CAMPO: "
                                           "VIGÊNCIA DE")});
}
