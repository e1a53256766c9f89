/*
 * Produces the LICITACAO lines, one per row of tender and commission. statement() selects each
 * tender with its latest phase and event up to the end date, its commission, its first winner and
 * its adhesion data. prepare() maps the column indexes into m_columns for the cursor. For each
 * row, format() checks it, records the tender as sent and derives a Tender from modality, phase,
 * event and judging criterion. Three writers then append fields 1-19, 20-41 and 42 onward, so
 * field positions depend on their call order.
 */
#include "LicitacaoFile.h"

#include "LicitaconLeftOutRecords.h"
#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSentCandidates.h"
#include "LicitaconValues.h"
#include "TenderJudgingLevel.h"
#include "TipoFundamentacao.h"
#include "TipoLicitacaoTCE.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

#include <initializer_list>

namespace {

// Record type shared by every finding this file raises, including the managing-body and winner
// document checks.
const QString tipo = QStringLiteral("LICITACAO");

// Exact, case-sensitive match against a literal list. Callers pass the blank-stripped modality so
// that padded codes still match.
bool isOneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *listed : codes)
        if (code == QLatin1String(listed))
            return true;
    return false;
}

// The tender's latest event up to the end date: its column (TIPO_FASE or TIPO_EVENTO).
QString latestEvent(const QString &column)
{
    // Ties on date go to the highest SQ_EVENTO, and events dated after :DTFIM are ignored. A
    // tender with no event up to that date gets null, which tenderOf turns into INT or XXX.
    return QStringLiteral("(select first 1 e.%1 from KOVAL_EVENTO e where e.NUMLIC = "
                          "z.NLICITACAO and e.TIPO = 'L' and e.DT_EVENTO <= :DTFIM order by "
                          "e.DT_EVENTO desc, e.SQ_EVENTO desc)")
            .arg(column);
}

// The winner's column: the first final classification of the tender with SUBEM 1, by creditor.
QString winner(const QString &expression)
{
    // Each winner column is its own subquery with the same filter and order, so all four read the
    // creditor with the lowest CODIF among the SUBEM 1 classifications. A tender without one gets
    // nulls in all four.
    return QStringLiteral("(select first 1 %1 from CADPRO_FINAL f inner join DESFOR w on "
                          "w.CODIF = f.CODIF where f.NUMLIC = a.NUMLIC and f.SUBEM = 1 order by "
                          "f.CODIF)")
            .arg(expression);
}

// The result of a globally judged tender, from the code of its latest event.
QString resultOf(const QString &evento)
{
    if (evento == u"REO")
        return QStringLiteral("R");
    if (evento == u"EFC" || evento == u"EFH")
        return QStringLiteral("F");
    if (evento == u"EFI")
        return QStringLiteral("D");
    if (isOneOf(evento, {"AND", "ANO", "ENC"}))
        return QStringLiteral("A");
    // Any other code, including the XXX given to a tender without events, leaves the result field
    // empty.
    return QString();
}

QString microEppBenefit(const QString &microEmpresa)
{
    if (microEmpresa == u"0")
        return QStringLiteral("N");
    if (microEmpresa == u"1")
        return QStringLiteral("L");
    if (microEmpresa == u"2")
        return QStringLiteral("T");
    // A MICROEMPRESA other than 0, 1 or 2 leaves the benefit field empty.
    return QString();
}

} // namespace

// What the fields of a line are computed from, besides the row's own columns.
struct LicitacaoFile::Tender
{
    // The court modality code with its blanks removed.
    QString modalidade;
    // Court code of the latest phase, or INT when the tender has none up to the end date.
    QString fase;
    // Court code of the latest event, or XXX when there is none; only resultOf reads it.
    QString evento;
    // Judging level. The value G enables the result, the micro-company benefit and the homologated
    // amount.
    QString nivel;
    // The first three characters of the court tender type.
    QString julgamento;
    // Characters 4 to 6 of the court tender type; the character at index 3 is skipped.
    QString objeto;
    // Legal basis from ARTIGO_INCISO, written only for the direct modalities.
    QString fundamentacao;

    // RPO marks a price-registration adhesion. It switches on the authorization date, the original
    // tender, the managing body and the multi-entity mark.
    bool isAdhesion() const { return modalidade == u"RPO"; }
};

LicitacaoFile::LicitacaoFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

void LicitacaoFile::writeBody(LicitaconFileBody &body)
{
    // Both reports run before any line is written, so records left out of the file are reported
    // even when no tender is written.
    LicitaconLeftOutRecords::reportUndatedTenders(m_context);
    LicitaconLeftOutRecords::reportDetachedTenderHeaders(m_context);
    LicitaconFileWriter::writeBody(body);
}

NamedStatement LicitacaoFile::statement()
{
    // DISTINCT with the commission left join gives one row per commission of a tender, or one row
    // with null commission columns. Positions 6, 3, 2, 1 and 15 sort by modality code, year,
    // number, NUMLIC and commission code.
    NamedStatement statement {
            QStringLiteral("select distinct a.NUMLIC, a.NUMPRO as NR_LICITACAO, a.ANO as "
                           "ANO_LICITACAO, a.PROCLIC, substring(a.DISCR from 1 for 500) as "
                           "DESCRICAO, ")
                    + LicitaconValues::modalityCodeSql(QStringLiteral("a.ESPECIETCE"))
                    + QStringLiteral(" as CD_TIPO_MODALIDADE, a.OBRA, a.DISCR7, ")
                    + latestEvent(QStringLiteral("TIPO_FASE")) + QStringLiteral(" as FASE, ")
                    + latestEvent(QStringLiteral("TIPO_EVENTO"))
                    + QStringLiteral(" as EVENTO, a.VALOR, a.DTADJ, a.DTHOM, a.DTREAL, "
                                     "b.CODCOMISS, extract(year from c.DATA) as ANO_COMISSAO, "
                                     "c.TIPO, ")
                    + winner(LicitaconValues::documentTypeSql(QStringLiteral("w")))
                    + QStringLiteral(" as TP_DOCUMENTO_FORNECEDOR, ")
                    + winner(QStringLiteral("w.AUDESP_NUMERO"))
                    + QStringLiteral(" as NR_DOCUMENTO_FORNECEDOR, ")
                    + winner(QStringLiteral("w.CODIF")) + QStringLiteral(" as CODIF_FORNECEDOR, ")
                    + winner(QStringLiteral("w.NOME")) + QStringLiteral(" as NOME_FORNECEDOR, ")
                    + TenderJudgingLevel::itemWithoutBatchSql(QStringLiteral("a"))
                    + QStringLiteral(
                            ", a.ARTIGO_INCISO, a.VALOR1, a.DTENV, a.MICROEMPRESA, "
                            "a.DT_ATA_ORGAO_CARONA, a.ANO_ORGAO_CARONA, a.PROCLIC_ORGAO_CARONA, "
                            "a.CONTROLE_ATA_ORGAO_CARONA, a.DTAUTORIZA_CARONA_RP, "
                            "og.AUDESP_NUMERO as CNPJ_ORGAO_GERENCIADOR, og.CODIF as "
                            "CODIF_ORGAO_GERENCIADOR, og.NOMEFOR as "
                            "NM_ORGAO_GERENCIADOR, a.ORCAMENTO_SIGILOSO, a.MULT_ENTIDADE "
                            "from CADLIC a")
                    + m_context.run.entity.joinAs(QStringLiteral("a"))
                    + QStringLiteral(" left join LICITCOMISS b on b.NUMLIC = a.NUMLIC "
                                     "left join COMISSAO c on c.CODCOMISS = b.CODCOMISS "
                                     "left join DESFOR og on og.CODIF = a.CODIF_ORGAO_CARONA "
                                     "inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC where 1 = 1")
                    + LicitaconSelection::tenders(m_context.run)
                    + QStringLiteral(" order by 6, 3, 2, 1, 15"),
            {}};
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

NamedStatement LicitacaoFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // Only NUMLIC and PROCLIC over the same selection, so each tender is counted once regardless
    // of its commissions.
    NamedStatement statement {QStringLiteral("select distinct a.NUMLIC, a.PROCLIC from ")
                                      + LicitaconSelection::tenderSource(run, QStringLiteral("a"),
                                                                         QStringLiteral("z"))
                                      + QStringLiteral(" where 1 = 1")
                                      + LicitaconSelection::tenders(run),
                              {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void LicitacaoFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The dates of phases not reached, the legal basis, the secret budget's mark, an adhesion's
    // original tender and managing body, and the winner (whose document writeDocument checks) may
    // be absent.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // The order must match Columns. DTREAL fills dtAbertura, VALOR1 fills vlHomologado and DTENV
    // fills dtInicioInscrCred, and the CARONA columns fill the adhesion's original tender fields.
    // A change in either list shifts the later indexes.
    m_columns = {column(u"NUMLIC"),
                 cursor.optionalColumn(u"NR_LICITACAO"),
                 cursor.optionalColumn(u"ANO_LICITACAO"),
                 column(u"PROCLIC"),
                 cursor.optionalColumn(u"DESCRICAO"),
                 column(u"CD_TIPO_MODALIDADE"),
                 cursor.optionalColumn(u"OBRA"),
                 cursor.optionalColumn(u"DISCR7"),
                 column(u"FASE"),
                 column(u"EVENTO"),
                 cursor.optionalColumn(u"VALOR"),
                 optional(u"DTADJ"),
                 optional(u"DTHOM"),
                 cursor.optionalColumn(u"DTREAL"),
                 cursor.optionalColumn(u"CODCOMISS"),
                 cursor.optionalColumn(u"ANO_COMISSAO"),
                 cursor.optionalColumn(u"TIPO"),
                 cursor.optionalColumn(u"TP_DOCUMENTO_FORNECEDOR"),
                 optional(u"NR_DOCUMENTO_FORNECEDOR"),
                 optional(u"CODIF_FORNECEDOR"),
                 optional(u"NOME_FORNECEDOR"),
                 cursor.optionalColumn(u"ITEM_SEM_LOTE"),
                 optional(u"ARTIGO_INCISO"),
                 cursor.optionalColumn(u"VALOR1"),
                 optional(u"DTENV"),
                 column(u"MICROEMPRESA"),
                 optional(u"DT_ATA_ORGAO_CARONA"),
                 optional(u"ANO_ORGAO_CARONA"),
                 optional(u"PROCLIC_ORGAO_CARONA"),
                 optional(u"CONTROLE_ATA_ORGAO_CARONA"),
                 optional(u"DTAUTORIZA_CARONA_RP"),
                 optional(u"CNPJ_ORGAO_GERENCIADOR"),
                 optional(u"CODIF_ORGAO_GERENCIADOR"),
                 optional(u"NM_ORGAO_GERENCIADOR"),
                 optional(u"ORCAMENTO_SIGILOSO"),
                 column(u"MULT_ENTIDADE")};
}

void LicitacaoFile::format(const RowCursor &row, QString &line)
{
    check(row);
    // The tender is recorded as sent before its fields are built, whatever check() found. This
    // happens for each of its rows, so a tender with two commissions is inserted twice.
    m_context.sent.tenders.insert(row.integer(m_columns.numLic));
    // The Tender is derived once and shared by the three writers, which must run in this order to
    // keep field positions.
    const Tender tender = tenderOf(row);
    LicitaconLine fields(line);
    writeIdentification(row, tender, fields);
    writeAdhesionAndBasis(row, tender, fields);
    writeAmountsAndWinner(row, tender, fields);
}

LicitacaoFile::Tender LicitacaoFile::tenderOf(const RowCursor &row) const
{
    const Columns &c = m_columns;
    Tender tender;
    const QString modalidade = row.text(c.modalidade);
    // The raw modality is kept for TipoLicitacaoTCE and the stripped one for every comparison, so
    // a padded RPO still counts as an adhesion.
    tender.modalidade = TiraEspacos(modalidade);
    tender.fase = row.isNull(c.fase) ? QStringLiteral("INT")
                                     : LicitaconValues::courtCode(row.text(c.fase));
    tender.evento = row.isNull(c.evento) ? QStringLiteral("XXX")
                                         : LicitaconValues::courtCode(row.text(c.evento));
    const QString discr7 = row.text(c.discr7);
    // Any non-zero ITEM_SEM_LOTE is passed as true.
    tender.nivel = TenderJudgingLevel::of(discr7, row.integer(c.itemSemLote) != 0);
    // Without a DISCR7, the criterion defaults to menor preco unitario; otherwise it is the
    // lowered, trimmed text.
    const QString criterio = row.isNull(c.discr7) ? QStringLiteral("menor preco unitario")
                                                  : Delphi::Trim(discr7.toLower());
    // Only an exact S marks a work; anything else is passed as N.
    const QString obra = row.text(c.obra) == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    const QString tipoLicitacao = Delphi::Trim(TipoLicitacaoTCE(modalidade, obra, criterio));
    // The court type is split by position. A result shorter than seven characters leaves the
    // object short or empty.
    tender.julgamento = tipoLicitacao.left(3);
    tender.objeto = tipoLicitacao.mid(4, 3);
    tender.fundamentacao = TipoFundamentacao(row.text(c.artigoInciso));
    return tender;
}

void LicitacaoFile::check(const RowCursor &row)
{
    const Columns &c = m_columns;
    // LIC01 and LIC02 only report; the row is still written with the empty value.
    if (Delphi::Trim(row.text(c.nrLicitacao)).isEmpty())
        m_context.findings({QStringLiteral("LIC01"), tipo, QStringLiteral("LICITAÇÃO: [vazio]"),
                            QStringLiteral("Número da Licitação não informado."),
                            QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O "
                                           "NÚMERO DA LICITAÇÃO NÃO PODE ESTAR VAZIO.")});
    if (Delphi::Trim(row.text(c.anoLicitacao)).isEmpty())
        m_context.findings({QStringLiteral("LIC02"), tipo,
                            QStringLiteral("LICITAÇÃO: ") + row.text(c.procLic),
                            QStringLiteral("Ano da Licitação não informado."),
                            QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O ANO "
                                           "DA LICITAÇÃO NÃO PODE ESTAR VAZIO.")});
    const QString id = LicitaconRefusedValues::tenderId(row.text(c.procLic));
    LicitaconRefusedValues::checkModality(m_context.findings, tipo, id, row.text(c.modalidade));
    // The number format is checked only when there is a number, so an empty number raises LIC01
    // alone.
    if (!Delphi::Trim(row.text(c.nrLicitacao)).isEmpty())
        LicitaconRefusedValues::checkTenderNumber(m_context.findings, tipo, id,
                                                  row.text(c.nrLicitacao));
    // The line writes a missing estimate as 0,00 and a missing opening date as nothing.
    if (row.isNull(c.valor))
        m_context.findings({QStringLiteral("LIC42"), tipo, id,
                            QStringLiteral("Valor Estimado da Licitação não informado."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES O VALOR "
                                           "ESTIMADO DA LICITAÇÃO QUE ESTÁ SENDO GERADA.")});
    if (row.isNull(c.dtAbertura))
        m_context.findings({QStringLiteral("LIC46"), tipo, id,
                            QStringLiteral("Data de Realização (Abertura) da Licitação não "
                                           "informada."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES A DATA "
                                           "DE REALIZAÇÃO DA LICITAÇÃO QUE ESTÁ SENDO GERADA.")});
}

// Fields 1 to 19: the tender, its commission, process, types, phase and level.
void LicitacaoFile::writeIdentification(const RowCursor &row, const Tender &tender,
                                        LicitaconLine &line)
{
    const Columns &c = m_columns;
    const QString &m = tender.modalidade;
    const QString procLic = row.text(c.procLic);
    QString natureza;
    // Natureza is N for the listed regular modalities, R for an adhesion and O for the listed
    // others. Any other modality leaves it empty.
    if (isOneOf(m, {"CNC", "PRE", "PRP", "RDC", "CNV", "TMP", "LEI", "CON", "PRD", "PRI", "PDE"}))
        natureza = QStringLiteral("N");
    else if (tender.isAdhesion())
        natureza = QStringLiteral("R");
    else if (isOneOf(m, {"CHP", "CHC", "RIN", "MAI", "CPP", "CPC"}))
        natureza = QStringLiteral("O");
    // Competitive modalities write N in field 17; the rest write an empty field.
    const bool competitive = isOneOf(
            m, {"CHP", "CNC", "CNV", "CPC", "CPP", "PRE", "PRP", "RDC", "RIN", "TMP", "PDE"});
    // The micro-company benefit is written only at level G and for these modalities. For example,
    // level G, modality PRE and MICROEMPRESA 1 give L, while the same tender at another level
    // writes an empty field.
    const bool microEppApplies = tender.nivel == u"G"
                                 && isOneOf(m, {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP",
                                                "RDE", "EST", "ESE", "TMP"});
    // Field 3 is the modality as read, not the stripped code. Field 13 is the adhesion
    // authorization date, empty for other tenders. Fields 16 and 19 are fixed empty fields.
    line.text(row.text(c.nrLicitacao))
            .text(row.text(c.anoLicitacao))
            .text(row.text(c.modalidade))
            .text(row.text(c.codComiss))
            .text(row.text(c.anoComissao))
            .text(row.text(c.tipo))
            .text(LicitaconValues::processNumber(procLic))
            .text(LicitaconValues::processYear(procLic))
            .text(tender.objeto)
            .text(tender.fase)
            .text(tender.julgamento)
            .text(tender.nivel)
            .date(tender.isAdhesion() ? row.date(c.dtAutorizacaoAdesao) : QDate())
            .text(TenderJudgingLevel::objectCharacteristic(tender.nivel))
            .text(natureza)
            .empty()
            .text(competitive ? QStringLiteral("N") : QString())
            .text(microEppApplies ? microEppBenefit(row.text(c.microEmpresa)) : QString())
            .empty();
}

// Fields 20 to 41: the adhesion's original tender, result, managing body, object, legal basis
// and the registration period of a public call.
void LicitacaoFile::writeAdhesionAndBasis(const RowCursor &row, const Tender &tender,
                                          LicitaconLine &line)
{
    const Columns &c = m_columns;
    const QString &m = tender.modalidade;
    // Fields 20-24: an adhesion writes A, then the original tender's number, year, minutes control
    // and minutes date. Any other tender writes five empty fields.
    if (tender.isAdhesion())
        line.text(QStringLiteral("A"))
                .text(row.text(c.nrLicitacaoOriginal))
                .text(row.text(c.anoLicitacaoOriginal))
                .text(row.text(c.nrAtaRegistroPreco))
                .date(row.date(c.dtAtaRegistroPreco));
    else
        line.empty(5);
    // Fields 25-29 are four empty fields and a fixed N. Field 30 is the result, written only at
    // level G.
    line.empty(4).text(QStringLiteral("N"));
    line.text(tender.nivel == u"G" ? resultOf(tender.evento) : QString());
    // The managing body's CNPJ and name are written as read. The company number check runs
    // afterwards, so a refused number is reported but is already in the line.
    if (tender.isAdhesion()) {
        line.text(row.text(c.cnpjOrgaoGerenciador)).text(row.text(c.nmOrgaoGerenciador));
        LicitaconRefusedValues::checkCompanyNumber(
                m_context.findings, tipo, row.text(c.codifOrgaoGerenciador),
                row.text(c.nmOrgaoGerenciador), row.text(c.cnpjOrgaoGerenciador));
    } else
        line.empty(2);
    line.text(row.text(c.descricao));
    // Field 34 carries the legal basis only for the direct modalities. Other modalities leave it
    // empty even when ARTIGO_INCISO is set.
    line.text(isOneOf(m, {"PRD", "PRI", "CHP", "PDE"}) ? Delphi::Trim(tender.fundamentacao)
                                                       : QString());
    // The basis is compared with its blanks removed, so a padded OUTC also writes the three fixed
    // values in fields 35-37.
    if (TiraEspacos(tender.fundamentacao) == u"OUTC")
        line.text(QStringLiteral("14")).text(QStringLiteral("1")).text(QStringLiteral("11947/09"));
    else
        line.empty(3);
    // Fields 38-41 repeat the same date: DTENV for a CPC public call, and empty dates for every
    // other modality.
    const QDate inicioInscricao = row.date(c.dtInicioInscrCred);
    const QDate registration = m == u"CPC" ? inicioInscricao : QDate();
    for (int field = 0; field < 4; ++field)
        line.date(registration);
}

// Fields 42 to 59: amounts, secret budget, dates, winner and the fields of the later layouts.
void LicitacaoFile::writeAmountsAndWinner(const RowCursor &row, const Tender &tender,
                                          LicitaconLine &line)
{
    const Columns &c = m_columns;
    const QString &m = tender.modalidade;
    const QString orcamentoSigiloso = row.text(c.orcamentoSigiloso);
    QString sigiloso;
    // An S mark always wins. N comes from an N mark, from RDC judged by MPR, TPR or MOP, or from
    // PRP, PRE or PDE judged by MPR. For example, RDC with MPR and no mark gives N, and CPC with
    // no mark gives an empty field.
    if (orcamentoSigiloso == u"S")
        sigiloso = QStringLiteral("S");
    else if ((m == u"RDC" && isOneOf(tender.julgamento, {"MPR", "TPR", "MOP"}))
             || orcamentoSigiloso == u"N"
             || (isOneOf(m, {"PRP", "PRE", "PDE"}) && tender.julgamento == u"MPR"))
        sigiloso = QStringLiteral("N");
    const LicitaconRefusedValues::PersonDocument winner {
            row.text(c.codifFornecedor), row.text(c.nomeFornecedor),
            row.text(c.tpDocumentoFornecedor), row.text(c.nrDocumentoFornecedor),
            LicitaconRefusedValues::EmptyNumber::Refused};
    // Direct modalities and adhesions name the winner without an adjudication phase; other tenders
    // name it only when their latest phase is ADH.
    const bool directWinner = isOneOf(m, {"PRD", "PRI", "RPO"});
    const bool adjudicated = tender.fase == u"ADH";
    line.amount(row.decimal(c.valor))
            .text(sigiloso)
            .text(m == u"CPC" ? QStringLiteral("N") : QString())
            .text(QStringLiteral("N"))
            .date(row.date(c.dtAbertura))
            .date(row.date(c.dtHom))
            .date(row.date(c.dtAdj))
            .text(QStringLiteral("S"));
    // There are two winner slots. The first is filled for a direct modality and the second for
    // phase ADH; each is otherwise two empty fields. A direct tender in phase ADH passes the same
    // winner to writeDocument twice.
    for (const bool written : {directWinner, adjudicated}) {
        if (written)
            LicitaconRefusedValues::writeDocument(line, m_context.findings, tipo, winner);
        else
            line.empty(2);
    }
    // VALOR1 is written only for a tender at level G, in phase ADH, not direct, and not CPC or
    // MAI. For example, PRE at level G in phase ADH writes it, while the same tender in any other
    // phase writes an empty field.
    if (tender.nivel == u"G" && adjudicated && !directWinner && !isOneOf(m, {"CPC", "MAI"}))
        line.amount(row.decimal(c.vlHomologado));
    else
        line.empty();
    // Fields 55 and 56 close layout 1.3 at 56 fields.
    line.text(QStringLiteral("N")).empty();
    const QString layout = Delphi::Trim(m_context.run.Layout);
    if (layout == u"1.3")
        return;
    // Later layouts add two empty fields, reaching 58. Only 1.4A adds field 59: S for an adhesion
    // whose MULT_ENTIDADE is S, and N otherwise.
    line.empty(2);
    if (layout == u"1.4A")
        line.text(tender.isAdhesion() && row.text(c.multEntidade) == u"S" ? QStringLiteral("S")
                                                                          : QStringLiteral("N"));
}
