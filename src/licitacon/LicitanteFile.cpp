/*
 * Builds the LICITANTE lines: one per bidder and tender, taken from tender items that have details
 * and a status at the last session, with the bidder from PROLICS or else from the winning
 * quotation. statement gives the rows, prepare resolves their columns by name into m_columns, and
 * format turns each row into a line, logging findings about the document, modality and tender
 * number on the way. baseRows selects the tender and bidder pairs without the creditor joins, and
 * tpCondicao and habilitationResult map stored values to the court's codes.
 */
#include "LicitanteFile.h"

#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSolutions.h"
#include "LicitaconValues.h"
#include "TenderJudgingLevel.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

#include <QStringList>

namespace {

// The last session of the tender b in table, for the alias given.
QString lastSession(const QString &table, const QString &alias)
{
    // The subquery is correlated on the outer alias b, so the caller must place it where b is in
    // scope; the alias given keeps the subquery's table apart from an outer one of the same name.
    // For example lastSession("CADLIC_SESSAO", "x") gives (select max(x.SESSAO) from CADLIC_SESSAO
    // x where x.NUMLIC = b.NUMLIC).
    return QStringLiteral("(select max(%2.SESSAO) from %1 %2 where %2.NUMLIC = b.NUMLIC)")
            .arg(table, alias);
}

bool isMicroEpp(const QString &tipoEmpresa)
{
    // An exact, case-sensitive match on the three stored sizes: "me" or " ME" is not a small
    // company here.
    return tipoEmpresa == u"EPP" || tipoEmpresa == u"ME" || tipoEmpresa == u"MEI";
}

} // namespace

LicitanteFile::LicitanteFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

NamedStatement LicitanteFile::statement()
{
    // The coalesce takes the bidder from PROLICS and, when a.CODIF is null, as it is for a tender
    // with no PROLICS row, the creditor whose quotation won with a positive unit price. distinct
    // drops the repeats the item joins make, and order by 7, 4, 3, 5 sorts by modality code,
    // tender year, tender number and creditor code.
    NamedStatement statement {
            QStringLiteral("select distinct ")
                    + LicitaconValues::documentTypeSql(QStringLiteral("c"))
                    + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, c.INSMF as "
                                     "NR_DOCUMENTO_LICITANTE, b.NUMPRO as NR_LICITACAO, b.ANO as "
                                     "ANO_LICITACAO, c.CODIF, c.NOME, ")
                    + LicitaconValues::modalityCodeSql(QStringLiteral("b.ESPECIETCE"))
                    + QStringLiteral(" as CD_TIPO_MODALIDADE, a.IDENTIFIC, a.STATUS, "
                                     "a.HABILITADO, a.INABILITADO, a.TIPO_EMPRESA, "
                                     "a.USA_PREFERENCIA, b.DISCR7, ")
                    + TenderJudgingLevel::itemWithoutBatchSql(QStringLiteral("b"))
                    + QStringLiteral(
                            ", b.PROCLIC from CADPROLIC i inner join CADPROLIC_DETALHE idx on "
                            "idx.NUMLIC = "
                            "i.NUMLIC and idx.ITEM_CADPROLIC = i.ITEM "
                            "inner join CADLIC b on b.NUMLIC = i.NUMLIC")
                    + m_context.run.entity.joinAs(QStringLiteral("b"))
                    + QStringLiteral(
                            " inner join CADLICITACAO z on z.NUMLIC = b.NUMLIC "
                            "inner join CADLIC_SESSAO ss on ss.NUMLIC = b.NUMLIC and ss.SESSAO = ")
                    + lastSession(QStringLiteral("CADLIC_SESSAO"), QStringLiteral("x"))
                    + QStringLiteral(" inner join CADPRO_STATUS s on s.NUMLIC = i.NUMLIC and "
                                     "s.ITEMP = i.ITEM and s.SESSAO = ")
                    + lastSession(QStringLiteral("CADPRO_STATUS"), QStringLiteral("y"))
                    + QStringLiteral(
                            " left join CADPROLIC_DETALHE lid on lid.NUMLIC = i.NUMLIC and "
                            "lid.ITEM_CADPROLIC = i.ITEM "
                            "left join VCADORC cf on cf.ID_CADORC = lid.ID_CADORC and cf.ITEM = "
                            "lid.ITEMORC and cf.VLRUNI > 0 and cf.CODIF = cf.GANHOU "
                            "left join PROLICS a on a.NUMLIC = b.NUMLIC "
                            "left join DESFOR c on c.CODIF = coalesce(a.CODIF, cf.CODIF) "
                            "where ")
                    + LicitaconValues::modalitySql(QStringLiteral("b.ESPECIETCE"))
                    + QStringLiteral(" not in ('10', '11', '13')")
                    + LicitaconSelection::openedTenders(m_context.run, QStringLiteral("b"),
                                                        QStringLiteral("z"))
                    + QStringLiteral(" order by 7, 4, 3, 5"),
            {}};
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

// The tenders whose last session judged an item with details, as the lines take them.
NamedStatement LicitanteFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // Unlike statement, it starts from tenderSource, needs a PROLICS row and keeps the item
    // conditions as exists tests, so a tender gives one row per bidder however many items it has;
    // the item test still needs a detail row and a status at the item's last session.
    NamedStatement statement {
            QStringLiteral("select distinct b.NUMLIC, b.PROCLIC, a.CODIF from ")
                    + LicitaconSelection::tenderSource(run, QStringLiteral("b"),
                                                       QStringLiteral("z"))
                    + QStringLiteral(" inner join PROLICS a on a.NUMLIC = b.NUMLIC where ")
                    + LicitaconValues::modalitySql(QStringLiteral("b.ESPECIETCE"))
                    + QStringLiteral(" not in ('10', '11', '13')")
                    + LicitaconSelection::openedTenders(run, QStringLiteral("b"),
                                                        QStringLiteral("z"))
                    + QStringLiteral(" and exists (select 1 from CADLIC_SESSAO ss where "
                                     "ss.NUMLIC = b.NUMLIC) and exists (select 1 from CADPROLIC i "
                                     "inner join CADPROLIC_DETALHE idx on idx.NUMLIC = i.NUMLIC "
                                     "and idx.ITEM_CADPROLIC = i.ITEM inner join CADPRO_STATUS s "
                                     "on s.NUMLIC = i.NUMLIC and s.ITEMP = i.ITEM and s.SESSAO = ")
                    + lastSession(QStringLiteral("CADPRO_STATUS"), QStringLiteral("y"))
                    + QStringLiteral(" where i.NUMLIC = b.NUMLIC)"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void LicitanteFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // A bidder of no declared company size.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // The braces fill Columns by position, so their order must follow the struct's fields; only
    // the document number, IDENTIFIC and TIPO_EMPRESA are resolved through optionalColumn.
    m_columns = {column(u"TP_DOCUMENTO_LICITANTE"),
                 cursor.optionalColumn(u"NR_DOCUMENTO_LICITANTE"),
                 column(u"NR_LICITACAO"),
                 column(u"ANO_LICITACAO"),
                 column(u"CODIF"),
                 column(u"NOME"),
                 column(u"CD_TIPO_MODALIDADE"),
                 cursor.optionalColumn(u"IDENTIFIC"),
                 column(u"STATUS"),
                 column(u"HABILITADO"),
                 column(u"INABILITADO"),
                 optional(u"TIPO_EMPRESA"),
                 column(u"USA_PREFERENCIA"),
                 column(u"DISCR7"),
                 column(u"ITEM_SEM_LOTE"),
                 column(u"PROCLIC")};
}

void LicitanteFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString tipo = QStringLiteral("LICITANTE");
    const QString nrDocumento = row.text(c.nrDocumento);
    // The document number as digits and letters: its ".", "-", "/" and blanks removed.
    const QString written = TiraEspacos(TiraCaracteres(nrDocumento));
    // LCE05 is logged with the bidder's code and name when what writtenDocument gives for the
    // cleaned number trims to empty; the line is still written.
    if (Delphi::Trim(LicitaconRefusedValues::writtenDocument(written)).isEmpty())
        m_context.findings({QStringLiteral("LCE05"), tipo,
                            LicitaconRefusedValues::personId(row.text(c.codif), row.text(c.nome)),
                            QStringLiteral("Número de Documento do Licitante não Informado."),
                            LicitaconSolutions::cadastroDeFornecedores()});
    const QString modalidade = row.text(c.modalidade);
    const QString tender = LicitaconRefusedValues::tenderId(row.text(c.procLic));
    LicitaconRefusedValues::checkModality(m_context.findings, tipo, tender, modalidade);
    LicitaconRefusedValues::checkTenderNumber(m_context.findings, tipo, tender,
                                              row.text(c.nrLicitacao));
    // The judging level comes from DISCR7 and whether the tender has items without a batch; only
    // level "G" writes a habilitation result, and every other level leaves that field empty.
    const QString nivel
            = TenderJudgingLevel::of(row.text(c.discr7), row.integer(c.itemSemLote) != 0);
    static const QStringList microEppModalities
            = {QStringLiteral("RIN"), QStringLiteral("CNC"), QStringLiteral("CNV"),
               QStringLiteral("PRE"), QStringLiteral("PRP"), QStringLiteral("RDC"),
               QStringLiteral("CHP"), QStringLiteral("RDE"), QStringLiteral("EST"),
               QStringLiteral("ESE"), QStringLiteral("TMP")};
    // The benefit needs both a small-company size and USA_PREFERENCIA "S". For modality "PRE" with
    // TIPO_EMPRESA "ME" and USA_PREFERENCIA "S" the last field is "S", with "N" it is "N"; for a
    // modality outside microEppModalities, compared after trimming, it is empty whatever the
    // company.
    const bool microEpp = isMicroEpp(row.text(c.tipoEmpresa)) && row.text(c.usaPreferencia) == u"S";
    LicitaconLine fields(line);
    fields.text(row.text(c.nrLicitacao)).text(row.text(c.anoLicitacao)).text(modalidade);
    // Takes the cleaned number, so the document field and its findings use the number without
    // separators.
    LicitaconRefusedValues::writeDocument(
            fields, m_context.findings, tipo,
            {row.text(c.codif), row.text(c.nome), row.text(c.tpDocumento), written});
    fields.empty(2)
            .text(tpCondicao(row.text(c.identific)))
            .text(nivel == u"G" ? habilitationResult(row) : QString())
            .text(microEppModalities.contains(Delphi::Trim(modalidade))
                          ? (microEpp ? QStringLiteral("S") : QStringLiteral("N"))
                          : QString());
}

// toUpper makes the match case-insensitive, accented letter included: "Convidado e não
// participante" becomes "CONVIDADO E NÃO PARTICIPANTE" and gives "CNP". Any other text, the empty
// one too, falls to "CEP".
QString LicitanteFile::tpCondicao(const QString &identific)
{
    const QString condicao = identific.toUpper();
    if (condicao == u"CONVIDADO E NÃO PARTICIPANTE")
        return QStringLiteral("CNP");
    if (condicao == u"NÃO CONVIDADO E PARTICIPANTE")
        return QStringLiteral("NCP");
    return QStringLiteral("CEP");
}

QString LicitanteFile::habilitationResult(const RowCursor &row) const
{
    const Columns &c = m_columns;
    const QString status = row.text(c.status);
    // A null HABILITADO counts as "S" and a null INABILITADO as "N", so a bidder of status "A"
    // with both null is "H". Any status other than "A" is written as stored; with "A", "S" and "N"
    // give "H", an "N" or "S" on the wrong side gives "I", and other values leave "A".
    const QString habilitado
            = row.isNull(c.habilitado) ? QStringLiteral("S") : row.text(c.habilitado);
    const QString inabilitado
            = row.isNull(c.inabilitado) ? QStringLiteral("N") : row.text(c.inabilitado);
    if (status != u"A")
        return status;
    if (habilitado == u"S" && inabilitado == u"N")
        return QStringLiteral("H");
    if (habilitado == u"N" || inabilitado == u"S")
        return QStringLiteral("I");
    return status;
}
