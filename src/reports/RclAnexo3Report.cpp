/*
 * Builds the layout of a one-column report in code. The constructor registers the client and logo
 * pipelines, addHeader places the page header in millimetres, and addDetail adds one band per row.
 * Each row's bold state is set just before it prints, from the row's CODIGO through emphasised.
 * m_rows is held by reference and read at print time, so it must outlive the report.
 */
#include "RclAnexo3Report.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/DataField.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/SystemVariable.h"

namespace {

// All positions are in millimetres; the value column runs from 165 to 197.3, a width of 32.3.
constexpr double pageWidthMm = 197.3;
constexpr double valueLeftMm = 165;
constexpr double rowMm = 5;
const QString clientePipeline = QStringLiteral("Cliente");
const QString logoPipeline = QStringLiteral("Logotipo");

DataField clientField(const QString &field, double top, bool bold)
{
    // Client fields start 24 mm from the left, clear of the 22 mm logo at 0 to 22.
    DataField text(field, QRectF(24, top, 150, 5));
    text.setPipelineName(clientePipeline);
    text.setBold(bold);
    return text;
}

Label centred(const QString &text, double top, bool bold)
{
    Label label(text, QRectF(0, top, pageWidthMm, 5));
    label.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label.setBold(bold);
    return label;
}

} // namespace

RclAnexo3Report::RclAnexo3Report(ClientDataSet &rows, ReportPipeline &rowsPipeline,
                                 ReportPipeline &cliente, ReportPipeline &logotipo, bool showLogo,
                                 const QString &periodo)
    : m_rows(rows)
    , m_report(&rowsPipeline)
{
    m_report.setTitle(QStringLiteral("MODELO 1 - DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"));
    m_report.addPipeline(clientePipeline, &cliente);
    m_report.addPipeline(logoPipeline, &logotipo);
    addHeader(showLogo, periodo);
    addDetail();
}

bool RclAnexo3Report::emphasised(int codigo)
{
    return codigo == 1 || codigo == 3 || codigo == 50 || codigo == 51 || codigo == 52
           || codigo == 54;
}

void RclAnexo3Report::addHeader(bool showLogo, const QString &periodo)
{
    Band &header = m_report.pageHeader();
    // The 48 mm band holds the double top rule at 0 and 0.8, the logo down to 24, client lines at
    // 4, 10 and 16, title and period at 27 and 33, captions at 41 and the closing rule at 47.
    header.setHeightMm(48);
    header.add(Line(QRectF(0, 0, pageWidthMm, 0)));
    header.add(Line(QRectF(0, 0.8, pageWidthMm, 0)));
    ImageElement logo(QRectF(0, 2, 22, 22));
    logo.setField(logoPipeline, QStringLiteral("LOGO"));
    logo.setVisible(showLogo);
    header.add(logo);
    // The page number fills the rightmost 30 mm, from 167.3 to 197.3.
    SystemVariable page(SystemVariable::PageNumber, QRectF(pageWidthMm - 30, 2, 30, 5));
    page.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.add(page);
    header.add(clientField(QStringLiteral("CLNT1"), 4, true));
    header.add(clientField(QStringLiteral("ENDERE"), 10, false));
    header.add(clientField(QStringLiteral("CGC"), 16, false));
    header.add(centred(QStringLiteral("MODELO 1 - DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"), 27,
                       true));
    Label lblPeriodo = centred(periodo, 33, false);
    lblPeriodo.setName(QStringLiteral("lblPeriodo"));
    header.add(lblPeriodo);
    // The captions line up with addDetail's fields: descriptions over 0 to 165, values over the
    // 32.3 mm after that.
    Label descricao(QStringLiteral("Descrição"), QRectF(0, 41, valueLeftMm, 5));
    descricao.setBold(true);
    header.add(descricao);
    Label valor(QStringLiteral("Valor Contábil"),
                QRectF(valueLeftMm, 41, pageWidthMm - valueLeftMm, 5));
    valor.setBold(true);
    valor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.add(valor);
    header.add(Line(QRectF(0, 47, pageWidthMm, 0)));
}

void RclAnexo3Report::addDetail()
{
    Band &detail = m_report.section().detail();
    detail.setHeightMm(rowMm);
    DataField descricao(QStringLiteral("DESCRICAO"), QRectF(0, 0, valueLeftMm, rowMm));
    descricao.setName(QStringLiteral("TxDescricao"));
    detail.add(descricao);
    DataField valor(QStringLiteral("TOTAL"),
                    QRectF(valueLeftMm, 0, pageWidthMm - valueLeftMm, rowMm));
    valor.setName(QStringLiteral("TxValor"));
    // Two decimals with grouping; the second section gives negatives a leading minus, so -1234.5
    // prints as -1,234.50.
    valor.setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    valor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detail.add(valor);
    // The fields are named so the handler can find this band's copies of them. Bold is set for
    // every row, true or false, so an emphasised row never leaves the next one bold.
    detail.setBeforePrint([this](Band &band) {
        const bool bold = emphasised(m_rows.FieldByName(u"CODIGO").AsInteger());
        band.elementAs<DataField>(QStringLiteral("TxDescricao"))->setBold(bold);
        band.elementAs<DataField>(QStringLiteral("TxValor"))->setBold(bold);
    });
}
