/*
 * Builds the PESSOAS lines from every creditor the run touches as commission member, bidder or
 * quotation supplier, appeal filer, contracted supplier or contract responsible person. Each
 * source selects the same personColumns from DESFOR with the municipality join, and statement
 * unites the five, so a person reached by several sources gives one line when its columns agree.
 * writeBody logs the member report under PES98 before the base writer runs prepare and format.
 * format writes the document first, then calls check, which logs missing document, type and name
 * and, for persons and companies, missing address data.
 */
#include "PessoasFile.h"

#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSolutions.h"
#include "LicitaconValues.h"
#include "UnnumberedMemberCreditors.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

namespace {

const QString tipo = QStringLiteral("PESSOAS");

// The columns every source selects from the creditor des and its municipality tbm.
QString personColumns()
{
    // NM_PESSOA is cut to its first 60 characters; column 17, CODIF, is the second key of
    // statement's order by, and the order of these columns must be the same in every united
    // source.
    return QStringLiteral(
            "select substring(des.NOMEFOR from 1 for 60) as NM_PESSOA, des.ESTRANGEIRO, "
            "des.CODTIP, des.AUDESP_NUMERO, des.ESTRANGEIRO_DOC, tbm.CODIGO as "
            "CD_MUNICIPIO_IBGE, des.ENDER, des.UF, des.INEST, des.INSCIM, des.EMAIL, des.SITE, "
            "des.COMPL, des.BAIRRO, des.CEP, des.TELEF, des.CODIF ");
}

QString municipality()
{
    // The city is matched by UF and by name ignoring case, only among municipalities with a COCEP;
    // when none matches, CD_MUNICIPIO_IBGE is null, which check logs as PES14 for persons and
    // companies.
    return QStringLiteral(" left join TABMUNICIPIO tbm on tbm.UF = des.UF and "
                          "upper(tbm.NOMECIDADE) = upper(des.CEPCI) and tbm.COCEP is not null ");
}

QString commissionMembers(const LicitaconRun &run)
{
    // Commission members are found by the creditor's INSMF equal to the member's CPF, for
    // commissions dated up to :DTFIM or undated, and filtered with the entity's filterAs rather
    // than LicitaconSelection::tenders.
    return personColumns()
           + QStringLiteral("from DESFOR des inner join MEMBROS c on c.CPF = des.INSMF "
                            "inner join COMISSAO d on d.CODCOMISS = c.CODCOMISS "
                            "inner join LICITCOMISS e on e.CODCOMISS = d.CODCOMISS "
                            "inner join CADLIC y on y.NUMLIC = e.NUMLIC")
           + run.entity.joinAs(QStringLiteral("y")) + municipality()
           + QStringLiteral("where (d.DATA <= :DTFIM or d.DATA is null) ")
           + run.entity.filterAs(QStringLiteral("y"));
}

// The exported tenders a with their header z, for the bidder and appeal sources.
QString exportedTenders(const LicitaconRun &run)
{
    return QStringLiteral("from CADLIC a") + run.entity.joinAs(QStringLiteral("a"))
           + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC ");
}

QString biddersAndQuotationSuppliers(const LicitaconRun &run)
{
    // Bidders are those of each tender's last session; the DESFOR join takes a creditor matching
    // either the bidder or a quotation supplier, so a tender with both gives both. The where 1 = 1
    // lets the text of LicitaconSelection::tenders follow it.
    return personColumns() + exportedTenders(run)
           + QStringLiteral("left join PROLICS d on d.NUMLIC = a.NUMLIC and d.SESSAO = (select "
                            "max(x.SESSAO) from CADLIC_SESSAO x where x.NUMLIC = a.NUMLIC) "
                            "left join CADORC o on o.NUMLIC = a.NUMLIC "
                            "left join FCADORC v on v.ID_CADORC = o.ID_CADORC "
                            "inner join DESFOR des on (des.CODIF = d.CODIF) or "
                            "(des.CODIF = v.CODIF)")
           + municipality() + QStringLiteral("where 1 = 1") + LicitaconSelection::tenders(run);
}

QString appealFilers(const LicitaconRun &run)
{
    // Filers are reached from the tender header's NLICITACAO through the events of type 'L' with a
    // document type, their documents and the appeal interpositions of the same tender, session and
    // appeal.
    return personColumns() + exportedTenders(run)
           + QStringLiteral("inner join KOVAL_EVENTO x on x.NUMLIC = z.NLICITACAO "
                            "inner join KOVAL_DOCUMENTO y on y.CODEVENTO = x.CODEVENTO "
                            "inner join RECURSO_INTERPOSICAO_LIC ril on ril.NUMLIC = y.NUMLIC "
                            "and ril.SESSAO = y.SESSAO and ril.COD_RECURSO = y.COD_RECURSO "
                            "inner join DESFOR des on des.CODIF = ril.CODIF")
           + municipality()
           + QStringLiteral("where x.TIPO = 'L' and x.TIPO_DOCUMENTO is not null and "
                            "x.TIPO_DOCUMENTO <> ''")
           + LicitaconSelection::tenders(run);
}

// The persons of contracts are those of every entity's documented unsent contract, whatever
// the run's entity and dates.
QString contractedSuppliers()
{
    return personColumns()
           + QStringLiteral("from DESFOR des inner join CONTRATOS b on b.CODIF = des.CODIF")
           + municipality() + QStringLiteral("where ")
           + LicitaconSelection::documentedUnsentContract(QStringLiteral("b"));
}

QString contractResponsiblePersons()
{
    return personColumns()
           + QStringLiteral("from DESFOR des inner join CONTRATOS_RESPONSAVEL c on "
                            "c.CODIF = des.CODIF inner join CONTRATOS b on b.CODIGO = c.NUMERO")
           + municipality() + QStringLiteral("where ")
           + LicitaconSelection::documentedUnsentContract(QStringLiteral("b"));
}

// The creditor codes of the person sources beside the commission members, each with the tender
// or contract that names it.
QString namedCreditors(const LicitaconRun &run)
{
    // Each branch selects a creditor code with either a tender number or a contract code; the
    // other is a typed null, so the five branches of union all agree in types. union all keeps
    // repeats, which baseRows groups away.
    const QString tender
            = QStringLiteral(" a.NUMLIC, cast(null as varchar(20)) from ")
              + LicitaconSelection::tenderSource(run, QStringLiteral("a"), QStringLiteral("z"));
    const QString tenders = LicitaconSelection::tenders(run);
    const QString contract = QStringLiteral(" cast(null as integer), b.CODIGO from ");
    const QString unsent = LicitaconSelection::documentedUnsentContract(QStringLiteral("b"));
    return QStringLiteral("select d.CODIF,") + tender
           + QStringLiteral(" inner join PROLICS d on d.NUMLIC = a.NUMLIC and d.SESSAO = (select "
                            "max(x.SESSAO) from CADLIC_SESSAO x where x.NUMLIC = a.NUMLIC) where "
                            "1 = 1")
           + tenders + QStringLiteral(" union all select v.CODIF,") + tender
           + QStringLiteral(" inner join CADORC o on o.NUMLIC = a.NUMLIC inner join FCADORC v on "
                            "v.ID_CADORC = o.ID_CADORC where 1 = 1")
           + tenders + QStringLiteral(" union all select ril.CODIF,") + tender
           + QStringLiteral(" inner join KOVAL_EVENTO x on x.NUMLIC = z.NLICITACAO inner join "
                            "KOVAL_DOCUMENTO y on y.CODEVENTO = x.CODEVENTO inner join "
                            "RECURSO_INTERPOSICAO_LIC ril on ril.NUMLIC = y.NUMLIC and "
                            "ril.SESSAO = y.SESSAO and ril.COD_RECURSO = y.COD_RECURSO where "
                            "x.TIPO = 'L' and x.TIPO_DOCUMENTO is not null and x.TIPO_DOCUMENTO "
                            "<> ''")
           + tenders + QStringLiteral(" union all select b.CODIF,") + contract
           + QStringLiteral("CONTRATOS b where ") + unsent
           + QStringLiteral(" union all select c.CODIF,") + contract
           + QStringLiteral("CONTRATOS_RESPONSAVEL c inner join CONTRATOS b on b.CODIGO = "
                            "c.NUMERO where ")
           + unsent;
}

// "J" company, "F" person (foreigners too), empty for any other.
QString tipoPessoa(const QString &tpDocumento)
{
    // "J" stays "J" and "E" gives "F"; any other document type, the empty one included, gives an
    // empty type, which check logs as PES03.
    if (tpDocumento == u"J")
        return tpDocumento;
    if (tpDocumento == u"F" || tpDocumento == u"E")
        return QStringLiteral("F");
    return QString();
}

} // namespace

PessoasFile::PessoasFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

void PessoasFile::writeBody(LicitaconFileBody &body)
{
    // The report is logged before any line is written.
    UnnumberedMemberCreditors::report(
            m_context, QStringLiteral("PES98"), tipo,
            QStringLiteral("o fornecedor não é gerado como membro da comissão."));
    LicitaconFileWriter::writeBody(body);
}

NamedStatement PessoasFile::statement()
{
    const LicitaconRun &run = m_context.run;
    const QString union_ = QStringLiteral(" union ");
    // order by 1, 17 sorts by name and then creditor code; union drops rows that repeat every
    // column.
    NamedStatement statement {commissionMembers(run) + union_ + biddersAndQuotationSuppliers(run)
                                      + union_ + appealFilers(run) + union_ + contractedSuppliers()
                                      + union_ + contractResponsiblePersons()
                                      + QStringLiteral(" order by 1, 17"),
                              {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

// A person named by several tenders and contracts is held back with one of each.
NamedStatement PessoasFile::baseRows()
{
    // The derived table's column list names the union's columns, and null codes are dropped. For
    // example a CODIF named by tenders 10 and 12 and by contract 7 gives the one row (CODIF, 12,
    // 7), since max skips the nulls of the other branches.
    NamedStatement statement {
            QStringLiteral("select n.CODIF, max(n.NUMLIC) as NUMLIC, max(n.CODIGO) as "
                           "CODIGO_CONTRATO from (")
                    + namedCreditors(m_context.run)
                    + QStringLiteral(") n (CODIF, NUMLIC, CODIGO) where n.CODIF is not null "
                                     "group by n.CODIF"),
            {}};
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

void PessoasFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The address, registrations and contacts the layout leaves empty (or zeros) when absent.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // The braces fill Columns by position in the struct's order; NM_PESSOA, CODTIP,
    // ESTRANGEIRO_DOC and CODIF are required, and the others are resolved as optional.
    m_columns = {column(u"NM_PESSOA"),
                 optional(u"ESTRANGEIRO"),
                 column(u"CODTIP"),
                 cursor.optionalColumn(u"AUDESP_NUMERO"),
                 column(u"ESTRANGEIRO_DOC"),
                 optional(u"CD_MUNICIPIO_IBGE"),
                 cursor.optionalColumn(u"ENDER"),
                 optional(u"UF"),
                 optional(u"INEST"),
                 optional(u"INSCIM"),
                 optional(u"EMAIL"),
                 optional(u"SITE"),
                 optional(u"COMPL"),
                 optional(u"BAIRRO"),
                 optional(u"CEP"),
                 optional(u"TELEF"),
                 column(u"CODIF")};
}

void PessoasFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString tpDocumento
            = LicitaconValues::documentType(row.text(c.estrangeiro), row.text(c.codTip));
    const QString tpPessoa = tipoPessoa(tpDocumento);
    // A foreign person (type "E") is written with ESTRANGEIRO_DOC, every other type with
    // AUDESP_NUMERO.
    const QString nrDocumento = row.text(tpDocumento == u"E" ? c.estrangeiroDoc : c.audespNumero);
    const QString ender = row.text(c.ender);
    LicitaconLine fields(line);
    // The document's finding comes first: the log keeps one finding per person and file.
    LicitaconRefusedValues::writeDocument(
            fields, m_context.findings, tipo,
            {row.text(c.codif), row.text(c.nmPessoa), tpDocumento, nrDocumento});
    check(row, tpDocumento, tpPessoa, nrDocumento);
    // FormataCodigoTXT takes the state registration with 30, the address with 5 and the CEP with
    // 8; the complement is cut to 150 characters.
    fields.text(tpPessoa)
            .text(row.text(c.nmPessoa))
            .empty()
            .text(FormataCodigoTXT(row.text(c.inest), 30))
            .text(row.text(c.inscim))
            .empty(3)
            .text(row.text(c.email))
            .text(row.text(c.site))
            .text(row.text(c.uf))
            .text(row.text(c.ibge))
            .text(ender)
            .text(FormataCodigoTXT(ender, 5))
            .text(row.text(c.complemento).left(150))
            .text(row.text(c.bairro))
            .text(FormataCodigoTXT(row.text(c.cep), 8))
            .text(row.text(c.telef));
}

void PessoasFile::check(const RowCursor &row, const QString &tpDocumento, const QString &tpPessoa,
                        const QString &nrDocumento)
{
    const Columns &c = m_columns;
    const QString codif = row.text(c.codif);
    const QString nome = row.text(c.nmPessoa);
    const QString key = LicitaconRefusedValues::personId(codif, nome);
    const auto log = [this](const QString &code, const QString &id, const QString &erro,
                            const QString &solucao) {
        m_context.findings({code, tipo, id, erro, solucao});
    };
    const QString cadastroDeFornecedores = LicitaconSolutions::cadastroDeFornecedores();
    const auto empty = [](const QString &value) {
        return Delphi::Trim(value).isEmpty();
    };
    // PES02 tests the trimmed output of writtenDocument for the number, not the raw text.
    if (empty(LicitaconRefusedValues::writtenDocument(nrDocumento)))
        log(QStringLiteral("PES02"), key, QStringLiteral("Número do Documento não Informado."),
            cadastroDeFornecedores);
    if (empty(tpPessoa))
        log(QStringLiteral("PES03"), key,
            QStringLiteral("Tipo de Pessoa não Informado. [Valores Válidos: C(Consórcio), "
                           "F(Física), J(Jurídica), S(Sociedade de Propósito Específico)]."),
            cadastroDeFornecedores);
    // The name finding is keyed by the creditor code alone, while the other findings use personId
    // of code and name.
    if (empty(nome))
        log(QStringLiteral("PES04"), QStringLiteral("FORNECEDOR: ") + codif,
            QStringLiteral("Nome da Pessoa não Informado."), cadastroDeFornecedores);
    // tpPessoa is "F" or "J" exactly when tpDocumento is F, E or J, so this returns for any person
    // of unknown type: such a person gets only the checks above and none of PES13 to PES15.
    if (tpPessoa != u"F" && tpDocumento != u"J")
        return;
    if (empty(row.text(c.uf)))
        log(QStringLiteral("PES13"), key,
            QStringLiteral("Sigla da UF do Endereço da Pessoa não Informado."),
            cadastroDeFornecedores);
    // ibge is null when the municipality join found no city for the creditor's UF and CEPCI.
    if (empty(row.text(c.ibge)))
        log(QStringLiteral("PES14"), key,
            QStringLiteral("Código do IBGE do Município não informado ou não encontrado."),
            cadastroDeFornecedores
                    + QStringLiteral(" OBS: ALTERE O FORNECEDOR E INFORME UMA CIDADE VÁLIDA, OU "
                                     "VERIFIQUE SE O CAMPO UF ESTÁ SEM PREENCHER."));
    if (empty(row.text(c.ender)))
        log(QStringLiteral("PES15"), key, QStringLiteral("Nome do Logradouro não Informado."),
            cadastroDeFornecedores);
}
