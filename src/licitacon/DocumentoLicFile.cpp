/*
 * Writes the DOCUMENTO_LIC file. statement() selects the documents of the run's tender events,
 * filtered by phase and event code, with their author from DESFOR. baseRows() applies the same
 * filters without the author. prepare() maps the columns that format() reads. For each row,
 * format() hands the document's content to the run's documents under a name built from the tender
 * and the event's sequence, reports refused modality and tender numbers, and writes the line,
 * adding the author's fields only for the listed document types.
 */
#include "DocumentoLicFile.h"

#include "LicitaconDocuments.h"
#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconValues.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"

#include <QStringList>

DocumentoLicFile::DocumentoLicFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

NamedStatement DocumentoLicFile::statement()
{
    // The left join keeps documents without an author in DESFOR. NOT IN on a null value is
    // unknown, so a null phase drops the row, while coalesce lets an event with no type pass. The
    // rows are ordered by modality, year, number, sequence and event.
    NamedStatement statement {
            QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, c.PROCLIC, "
                           "a.TIPO_FASE, a.TIPO_EVENTO, a.TIPO_DOCUMENTO, ")
                    + LicitaconValues::documentTypeSql(QStringLiteral("d"))
                    + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, d.AUDESP_NUMERO as "
                                     "NR_DOCUMENTO_LICITANTE, a.SQ_EVENTO, a.NUMLIC, "
                                     "b.ARQDIGITAL, b.TPARQDIGITAL, d.CODIF, d.NOME, ")
                    + LicitaconValues::modalityCodeSql(QStringLiteral("c.ESPECIETCE"))
                    + QStringLiteral(" as CD_TIPO_MODALIDADE from KOVAL_EVENTO a inner join "
                                     "KOVAL_DOCUMENTO b on b.CODEVENTO = a.CODEVENTO "
                                     "inner join CADLICITACAO z on z.NLICITACAO = a.NUMLIC "
                                     "inner join CADLIC c on c.NUMLIC = z.NUMLIC")
                    + m_context.run.entity.joinAs(QStringLiteral("c"))
                    + QStringLiteral(
                            " left join DESFOR d on d.CODIF = b.CODIF "
                            "where a.TIPO = 'L' and substring(a.TIPO_FASE from 1 for 3) not in "
                            "('', '___') and substring(coalesce(a.TIPO_EVENTO, '') from 1 for 3) "
                            "not in ('ENC', 'EFI', 'EFH', 'EFC')")
                    + LicitaconSelection::tenders(m_context.run, QStringLiteral("c"))
                    + QStringLiteral(" order by CD_TIPO_MODALIDADE, c.ANO, c.NUMPRO, "
                                     "a.SQ_EVENTO, a.CODEVENTO"),
            {}};
    // Binds the run's values to the parameters used by the tender filter.
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

NamedStatement DocumentoLicFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // The same event and document filters as statement(), without DESFOR, so documents are counted
    // whether or not their author is known.
    NamedStatement statement {
            QStringLiteral("select c.NUMLIC, c.PROCLIC, a.SQ_EVENTO from ")
                    + LicitaconSelection::tenderSource(run, QStringLiteral("c"),
                                                       QStringLiteral("z"))
                    + QStringLiteral(" inner join KOVAL_EVENTO a on a.NUMLIC = z.NLICITACAO "
                                     "inner join KOVAL_DOCUMENTO b on b.CODEVENTO = a.CODEVENTO "
                                     "where a.TIPO = 'L' and substring(a.TIPO_FASE from 1 for 3) "
                                     "not in ('', '___') and substring(coalesce(a.TIPO_EVENTO, "
                                     "'') from 1 for 3) not in ('ENC', 'EFI', 'EFH', 'EFC')")
                    + LicitaconSelection::tenders(run, QStringLiteral("c")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void DocumentoLicFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // Values follow the field order of Columns.
    m_columns = {column(u"NR_LICITACAO"),
                 column(u"ANO_LICITACAO"),
                 column(u"PROCLIC"),
                 column(u"TIPO_FASE"),
                 column(u"TIPO_EVENTO"),
                 column(u"TIPO_DOCUMENTO"),
                 column(u"TP_DOCUMENTO_LICITANTE"),
                 column(u"NR_DOCUMENTO_LICITANTE"),
                 column(u"SQ_EVENTO"),
                 column(u"NUMLIC"),
                 column(u"ARQDIGITAL"),
                 column(u"TPARQDIGITAL"),
                 column(u"CODIF"),
                 column(u"NOME"),
                 column(u"CD_TIPO_MODALIDADE")};
}

void DocumentoLicFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString tipoDocumento = LicitaconValues::courtCode(row.text(c.tipoDocumento));
    // The sequence only of an event with a code.
    const QString sqEvento = LicitaconValues::courtCode(row.text(c.tipoEvento)).isEmpty()
                                     ? QString()
                                     : row.text(c.sqEvento);
    // The file's name as it appears in findings and in the saving of documents.
    const QString tipo = QStringLiteral("DOCUMENTO_LIC");
    // The tender id keys both the findings and the saved document.
    const QString tender = LicitaconRefusedValues::tenderId(row.text(c.procLic));
    // An event with no coded type has an empty sequence at this point, so its document gets an
    // empty name.
    const QString name = m_context.documents.saveWhenFilled(
            tipo, tender,
            documentName(row.text(c.numLic), sqEvento,
                         row.isNull(c.tpArqDigital) ? QString() : row.text(c.tpArqDigital)),
            row.value(c.arqDigital).toBytes());
    LicitaconRefusedValues::checkModality(m_context.findings, tipo, tender, row.text(c.modalidade));
    LicitaconRefusedValues::checkTenderNumber(m_context.findings, tipo, tender,
                                              row.text(c.nrLicitacao));
    // Only documents of these types carry their author's data in the line.
    static const QStringList authoredDocuments
            = {QStringLiteral("DOH"), QStringLiteral("PPR"), QStringLiteral("PRO"),
               QStringLiteral("MAI"), QStringLiteral("MON"), QStringLiteral("PLT"),
               QStringLiteral("PFP")};
    // Seven fields here; both branches below add the last two.
    LicitaconLine fields(line);
    fields.text(row.text(c.nrLicitacao))
            .text(row.text(c.anoLicitacao))
            .text(row.text(c.modalidade))
            .text(tipoDocumento)
            .text(name)
            .text(LicitaconValues::courtCode(row.text(c.tipoFase)))
            .text(sqEvento);
    // The type is compared after TiraEspacos. Otherwise, two empty fields take the place of the
    // author's fields, so every line has the same count.
    if (authoredDocuments.contains(TiraEspacos(tipoDocumento)))
        LicitaconRefusedValues::writeDocument(
                fields, m_context.findings, tipo,
                {row.text(c.codif), row.text(c.nome), row.text(c.tpDocumentoLicitante),
                 row.text(c.nrDocumentoLicitante), LicitaconRefusedValues::EmptyNumber::Refused});
    else
        fields.empty(2);
}

QString DocumentoLicFile::documentName(const QString &numLic, const QString &sqEvento,
                                       const QString &extension)
{
    // The sequence is tested with isEmpty and the extension with isNull, so an empty non-null
    // extension still yields a name ending in ".".
    if (sqEvento.isEmpty() || extension.isNull())
        return QString();
    QString key = numLic + u'_' + sqEvento;
    // Replacing after joining affects the sequence as well: numLic "1-2" with sequence "3" and
    // extension "pdf" give "Licitacao_1_2_3.pdf".
    for (const QChar separator : {u'.', u'-', u'/'})
        key.replace(separator, u'_');
    return QStringLiteral("Licitacao_") + key + u'.' + extension;
}
