/*
 * Writes the COMISSAO file. statement() selects each commission linked to the run's tenders once,
 * baseRows() counts the same commissions, and prepare() must run before format() because it maps
 * the cursor's columns and creates the query that format() uses to read each commission's document
 * by its code. For each row, format() reads the document, reports what is missing, hands the
 * document to the run's documents under a built name, and writes the line.
 */
#include "ComissaoFile.h"

#include "LicitaconDocuments.h"
#include "LicitaconLine.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSolutions.h"

#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

namespace {

// The file's name as it appears in findings and in the saving of documents.
const QString tipo = QStringLiteral("COMISSAO");

} // namespace

ComissaoFile::ComissaoFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

ComissaoFile::~ComissaoFile() = default;

// DISTINCT keeps one row for a commission that serves several tenders; the tenders are narrowed to
// the entity and by unsentTenders.
NamedStatement ComissaoFile::statement()
{
    // A commission without a date is selected, so that its line is left out and named rather
    // than lost in the selection.
    NamedStatement statement {
            QStringLiteral("select distinct e.CODCOMISS as NR_COMISSAO, e.DATA, e.TIPO, "
                           "e.PORTARIA, e.DT_INI_PI, e.DT_FIM_PI, e.TPARQDIGITAL "
                           "from COMISSAO e inner join LICITCOMISS d on d.CODCOMISS = "
                           "e.CODCOMISS inner join CADLIC c on c.NUMLIC = d.NUMLIC")
                    + m_context.run.entity.joinAs(QStringLiteral("c"))
                    + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = c.NUMLIC "
                                     "where (e.DATA <= :DTFIM or e.DATA is null)")
                    + LicitaconSelection::unsentTenders(m_context.run, QStringLiteral("c"))
                    + QStringLiteral(" order by 1"),
            {}};
    // Binds the run's values to the named parameters, among them :DTFIM.
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

NamedStatement ComissaoFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // EXISTS counts each commission once however many of the run's tenders it serves, just as
    // DISTINCT does in statement().
    NamedStatement statement {
            QStringLiteral("select e.CODCOMISS as NR_COMISSAO from COMISSAO e where (e.DATA <= "
                           ":DTFIM or e.DATA is null) and exists (select 1 from ")
                    + LicitaconSelection::tenderSource(run, QStringLiteral("c"),
                                                       QStringLiteral("z"))
                    + QStringLiteral(" inner join LICITCOMISS d on d.NUMLIC = c.NUMLIC where "
                                     "d.CODCOMISS = e.CODCOMISS")
                    + LicitaconSelection::unsentTenders(run, QStringLiteral("c"))
                    + QStringLiteral(")"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void ComissaoFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // Values follow the field order of Columns; TIPO, DT_INI_PI and DT_FIM_PI are looked up with
    // optionalColumn, the others with column.
    m_columns = {column(u"NR_COMISSAO"),
                 column(u"DATA"),
                 cursor.optionalColumn(u"TIPO"),
                 column(u"PORTARIA"),
                 cursor.optionalColumn(u"DT_INI_PI"),
                 cursor.optionalColumn(u"DT_FIM_PI"),
                 column(u"TPARQDIGITAL")};
    // Created once per file and bound again for each row.
    m_document = std::make_unique<Query>(
            m_context.connection,
            QStringLiteral("select ARQDIGITAL from COMISSAO where CODCOMISS = ?"));
}

void ComissaoFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString nrComissao = row.text(c.codComiss);
    const QString key = QStringLiteral("COMISSÃO: ") + nrComissao;
    const QByteArray content = document(row.integer(c.codComiss));
    const QDate designacao = row.date(c.data);
    // The checks run before saving, so a commission is reported even when its document has no
    // content.
    check(key, row.text(c.tipo), row.date(c.dtIniPi), LicitaconDocuments::hasContent(content));
    const QString name = m_context.documents.saveWhenFilled(
            tipo, key,
            documentName(nrComissao, row.isNull(c.portaria) ? QString() : row.text(c.portaria),
                         row.isNull(c.tpArqDigital) ? QString() : row.text(c.tpArqDigital)),
            content);
    // The 7 fields are the code, the designation year (empty without a date), the type, the
    // designation date, the start and end dates and the document name.
    LicitaconLine(line)
            .text(nrComissao)
            .text(designacao.isValid() ? QString::number(designacao.year()) : QString())
            .text(row.text(c.tipo))
            .date(designacao)
            .date(row.date(c.dtIniPi))
            .date(row.date(c.dtFimPi))
            .text(name);
}

QString ComissaoFile::documentName(const QString &codComiss, const QString &portaria,
                                   const QString &extension)
{
    // isNull rather than isEmpty: an empty but non-null act still yields a name. For example, code
    // "5", act "3/21.A" and extension "pdf" give "Comissao_5_3-21A.pdf".
    if (portaria.isNull() || extension.isNull())
        return QString();
    QString act = portaria;
    act.replace(u'/', u'-');
    act.remove(u'.');
    return QStringLiteral("Comissao_") + codComiss + u'_' + act + u'.' + extension;
}

QByteArray ComissaoFile::document(qint64 codComiss)
{
    m_document->bind(0, codComiss);
    m_document->execute();
    QByteArray content;
    // Only the first row is read; a code with no row leaves the content empty.
    if (m_document->next())
        content = m_document->value(0).toBytes();
    // Closing lets the same query be executed again for the next commission.
    m_document->close();
    return content;
}

void ComissaoFile::check(const QString &key, const QString &tpComissao, const QDate &inicio,
                         bool hasDocument)
{
    // The solution text is built once and shared by the three checks.
    const QString cadastroDeComissoes = LicitaconSolutions::cadastroDeComissoes();
    const auto log
            = [this, &key](const QString &code, const QString &erro, const QString &solucao) {
                  m_context.findings({code, tipo, key, erro, solucao});
              };
    // The checks are independent, so one commission can produce up to three findings.
    if (!hasDocument)
        log(QStringLiteral("COM00"), QStringLiteral("Comissão sem Documento informado."),
            QStringLiteral("RELACIONE UM DOCUMENTO COM A COMISSÃO QUE ESTÁ SENDO GERADA. ")
                    + cadastroDeComissoes);
    // Trim makes a type made only of spaces count as missing.
    if (Delphi::Trim(tpComissao).isEmpty())
        log(QStringLiteral("COM03"),
            QStringLiteral("Tipo de Comissão não informado. [Valores Válidos: E(Especial), "
                           "G(Pregão), P(Permanente), S(Servidor Designado)]"),
            QStringLiteral("INFORME O TIPO DA COMISSÃO QUE ESTÁ SENDO GERADA. ")
                    + cadastroDeComissoes);
    // Only the start date is checked; the end date may be absent.
    if (!inicio.isValid())
        log(QStringLiteral("COM05"), QStringLiteral("Data de Inicio de Vigência não informada."),
            QStringLiteral("INFORME A DATA DE INICIO DA VIGÊNCIA DA COMISSÃO QUE ESTÁ SENDO "
                           "GERADA. ")
                    + cadastroDeComissoes);
}
