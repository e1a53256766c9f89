/*
 * Builds the MEMCOMISSAO lines from the members of commissions linked to the run's unsent tenders.
 * statement unites two selections from members(): one for links that name no member, which take
 * the whole commission, and one for links that name a member by CODIGO. writeBody first logs the
 * UnnumberedMemberCreditors report under MCS98, then lets the base writer run prepare and format.
 * format splits the appointing act, maps the position and role to the court's codes and passes the
 * result to check, which logs what is missing.
 */
#include "MemcomissaoFile.h"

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

#include <utility>

namespace {

// The file name, used as the type of every finding logged here.
const QString tipo = QStringLiteral("MEMCOMISSAO");

// The members of the commissions linked to exported tenders; link: how LICITCOMISS d joins.
QString members(const LicitaconRun &run, const QString &link)
{
    // Members are matched to creditors by CPF = INSMF through a left join, so a member with no
    // creditor still gives a row, with CODIF and NOME null. The date test keeps commissions dated
    // up to :DTFIM and those with no date.
    return QStringLiteral("select ") + LicitaconValues::documentTypeSql(QStringLiteral("c"))
           + QStringLiteral(" as TP_DOCUMENTO_MEMBRO, b.CODCOMISS, b.DATA, b.TIPO, a.CPF, "
                            "a.CARGO, b.PORTARIA, c.CODIF, c.NOME, a.CARGO_ENTIDADE, a.CARGOTP "
                            "from MEMBROS a inner join COMISSAO b on b.CODCOMISS = a.CODCOMISS "
                            "inner join LICITCOMISS d on ")
           + link + QStringLiteral(" inner join CADLIC y on y.NUMLIC = d.NUMLIC")
           + run.entity.joinAs(QStringLiteral("y"))
           + QStringLiteral(
                   " inner join CADLICITACAO z on z.NUMLIC = y.NUMLIC "
                   "left join DESFOR c on c.INSMF = a.CPF where (b.DATA <= :DTFIM or b.DATA is "
                   "null)")
           + LicitaconSelection::unsentTenders(run, QStringLiteral("y"));
}

// Returns the court code of the first pair whose stored text equals text exactly; case and spaces
// count, and no match gives an empty QString.
QString code(const QString &text,
             std::initializer_list<std::pair<const char16_t *, const char *>> map)
{
    for (const auto &[stored, court] : map)
        if (text == QStringView(stored))
            return QString::fromLatin1(court);
    return QString();
}

} // namespace

MemcomissaoFile::MemcomissaoFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

void MemcomissaoFile::writeBody(LicitaconFileBody &body)
{
    UnnumberedMemberCreditors::report(
            m_context, QStringLiteral("MCS98"), tipo,
            QStringLiteral("o membro é gerado sem o tipo de documento do fornecedor."));
    LicitaconFileWriter::writeBody(body);
}

NamedStatement MemcomissaoFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // union rather than union all, so a member reached by both kinds of link appears once. order
    // by 1, 2, 5, 6 sorts by document type, commission, CPF and post (CARGO).
    NamedStatement statement {
            members(run, QStringLiteral("d.CODCOMISS = a.CODCOMISS and d.CODIGO is null"))
                    + QStringLiteral(" union ")
                    + members(run, QStringLiteral("d.CODCOMISS = a.CODCOMISS and d.CODIGO = "
                                                  "a.CODIGO and d.CODIGO is not null"))
                    + QStringLiteral(" order by 1, 2, 5, 6"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement MemcomissaoFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // One exists test covers both link kinds of statement, d.CODIGO null or equal to the member's,
    // so each commission, CPF and post is counted once even when several tenders link it.
    NamedStatement statement {
            QStringLiteral("select distinct a.CODCOMISS as NR_COMISSAO, a.CPF, a.CARGO from "
                           "MEMBROS a inner join COMISSAO b on b.CODCOMISS = a.CODCOMISS where "
                           "(b.DATA <= :DTFIM or b.DATA is null) and exists (select 1 from ")
                    + LicitaconSelection::tenderSource(run, QStringLiteral("y"),
                                                       QStringLiteral("z"))
                    + QStringLiteral(" inner join LICITCOMISS d on d.NUMLIC = y.NUMLIC where "
                                     "d.CODCOMISS = a.CODCOMISS and (d.CODIGO is null or "
                                     "d.CODIGO = a.CODIGO)")
                    + LicitaconSelection::unsentTenders(run, QStringLiteral("y"))
                    + QStringLiteral(")"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void MemcomissaoFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The braces fill Columns by position in the struct's order; TIPO, PORTARIA, CODIF and NOME
    // are resolved as optional, CODIF and NOME coming from the left-joined creditor.
    m_columns = {column(u"TP_DOCUMENTO_MEMBRO"),
                 column(u"CODCOMISS"),
                 column(u"DATA"),
                 cursor.optionalColumn(u"TIPO"),
                 column(u"CPF"),
                 column(u"CARGO"),
                 cursor.optionalColumn(u"PORTARIA"),
                 cursor.optionalColumn(u"CODIF"),
                 cursor.optionalColumn(u"NOME"),
                 column(u"CARGO_ENTIDADE"),
                 column(u"CARGOTP")};
}

void MemcomissaoFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString portaria = row.text(c.portaria);
    Member member;
    member.codif = row.text(c.codif);
    member.nome = row.text(c.nome);
    member.nrComissao = row.text(c.codComiss);
    member.cpf = row.text(c.cpf);
    member.cargo = row.text(c.cargo);
    member.cargoEntidade = row.text(c.cargoEntidade);
    member.tpCargo = tpCargo(row.text(c.cargoTp));
    member.tpAtribuicao = tpAtribuicao(member.cargo);
    // The act is "number/year": its last four characters are the year, the number is what
    // stands before the separator.
    member.anoAto = portaria.right(4);
    // For "123/4567" the year is "4567" and the number is left(3), "123". An act of four
    // characters or fewer, such as "99", keeps its whole text as the year and gives an empty
    // number, which check logs as MCS10.
    member.nrAto = portaria.left(qMax(0, portaria.size() - 5));
    // check only logs findings; the line below is written whatever it finds.
    check(member);
    const QDate designacao = row.date(c.data);
    LicitaconLine fields(line);
    // A DATA that gives no valid date writes an empty commission year.
    fields.text(member.nrComissao)
            .text(designacao.isValid() ? QString::number(designacao.year()) : QString())
            .text(row.text(c.tipo));
    LicitaconRefusedValues::writeDocument(
            fields, m_context.findings, tipo,
            {member.codif, member.nome, row.text(c.tpDocumento), SoNumeros(member.cpf)});
    // The post is written without line breaks, while tpAtribuicao and the findings use it as
    // stored.
    fields.text(row.textWithoutLineBreaks(c.cargo))
            .text(member.tpCargo)
            .text(member.tpAtribuicao)
            .date(designacao)
            .text(member.nrAto)
            .text(member.anoAto)
            .empty(4);
}

QString MemcomissaoFile::tpCargo(const QString &cargoTp)
{
    return code(cargoTp, {{u"Agente Político", "A"},
                          {u"Cargo Comissão", "C"},
                          {u"Emprego Temporário", "T"},
                          {u"Servidor Efetivo", "E"},
                          {u"Outra", "O"}});
}

QString MemcomissaoFile::tpAtribuicao(const QString &cargo)
{
    // Exact text only: "Suplente" and "Membro" both give "M", while "secretario" in lower case
    // gives the empty code and an MCS08 finding.
    return code(cargo, {{u"Leiloeiro", "L"},
                        {u"Membro", "M"},
                        {u"Suplente", "M"},
                        {u"Presidente", "P"},
                        {u"Secretario", "S"},
                        {u"Servidor Designado", "D"},
                        {u"Pregoeiro", "G"},
                        {u"Equipe de Apoio", "A"}});
}

void MemcomissaoFile::check(const Member &member)
{
    const auto empty = [](const QString &value) {
        return Delphi::Trim(value).isEmpty();
    };
    // The person key names the creditor for the document finding, whose fix is in the creditor
    // register; the member key, used by log for the other findings, names commission, post,
    // position and name.
    const QString keyOfPerson = QStringLiteral("FORNECEDOR: ") + member.codif
                                + QStringLiteral(", NOME: ") + member.nome;
    const QString keyOfMember = QStringLiteral("COMISSÃO: ") + member.nrComissao
                                + QStringLiteral(", FUNÇÃO: ") + member.cargo
                                + QStringLiteral(", CARGO:") + member.cargoEntidade
                                + QStringLiteral(", NOME:") + member.nome;
    const QString cadastroDeComissoes = LicitaconSolutions::cadastroDeComissoes();
    const auto log = [this, &keyOfMember, &cadastroDeComissoes](
                             const QString &code, const QString &erro, const QString &informe) {
        m_context.findings({code, tipo, keyOfMember, erro,
                            QStringLiteral("INFORME O ") + informe
                                    + QStringLiteral(" DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO "
                                                     "GERADA. ")
                                    + cadastroDeComissoes});
    };
    // The number is written with its digits only: one without digits is written empty.
    if (empty(SoNumeros(member.cpf)))
        m_context.findings({QStringLiteral("MCS05"), tipo, keyOfPerson,
                            QStringLiteral("Número de Documento do Membro da comissão não "
                                           "Informado."),
                            LicitaconSolutions::cadastroDeFornecedores()});
    // Each check is independent, so one member can log several findings; values are trimmed before
    // the test, so blanks count as missing.
    if (empty(member.cargo))
        log(QStringLiteral("MCS06"), QStringLiteral("Cargo do membro da comissão nâo informado."),
            QStringLiteral("CARGO"));
    if (empty(member.tpCargo))
        log(QStringLiteral("MCS07"),
            QStringLiteral("Tipo de cargo do membro da comissão nâo informado. [Valores "
                           "Válidos: A(Agente Político), C(Comissionado), E(Efetivo), "
                           "O(Outros), P(Empregado Público), T(Empregado Temporário)]"),
            QStringLiteral("TIPO DE CARGO"));
    if (empty(member.tpAtribuicao))
        log(QStringLiteral("MCS08"),
            QStringLiteral("Tipo de Atribuição do membro da comissão nâo informado. [Valores "
                           "Válidos:  A(Equipe de Apoio), D(Servidor Designado), G(Pregoeiro), "
                           "L(Leiloeiro), M(Membro/Suplente), P(Presidente), S(Secretário)]"),
            QStringLiteral("TIPO DE ATRIBUIÇÃO"));
    if (empty(member.nrAto))
        log(QStringLiteral("MCS10"),
            QStringLiteral("Nr. do Ato de Designação do membro da comissão nâo informado."),
            QStringLiteral("NÚMERO DO ATO DE DESIGNAÇÃO"));
    if (empty(member.anoAto))
        log(QStringLiteral("MCS11"),
            QStringLiteral("Ano do Ato de Designação do membro da comissão nâo informado."),
            QStringLiteral("ANO DO ATO DE DESIGNAÇÃO"));
}
