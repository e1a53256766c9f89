/*
 * Builds the shared parts of the RGF prints in millimetres: cabecalho lays out the page header,
 * and the helpers each add one element, linhaMm high, to a band at the given position. The header
 * binds the Logotipo pipeline to dm.ppLogo and shows the logo only when the logo data set's first
 * record has MOSTRA "S". Its entity label is named lblEntidade.
 */
#include "reports/RgfLayout.h"

#include "reports/AnexoLayout.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataField.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SystemVariable.h"
#include "shell/Tdm.h"

namespace {

const QString logoPipeline = QStringLiteral("Logotipo");

bool mostraLogo(Tdm &dm)
{
    // The logo data set is opened on demand and read from its first record; an empty one hides the
    // logo.
    if (!dm.cdsLogo.Active())
        dm.cdsLogo.Open();
    dm.cdsLogo.First();
    return !dm.cdsLogo.IsEmpty() && dm.cdsLogo.FieldByName(u"MOSTRA").AsString() == u"S";
}

} // namespace

void RgfLayout::cabecalho(Report &report, Tdm &dm, const QString &titulo, const QString &entidade)
{
    report.setTitle(titulo);
    report.addPipeline(logoPipeline, &dm.ppLogo);
    Band &header = report.pageHeader();
    header.setHeightMm(cabecalhoMm);
    // Two rules 0.8 mm apart top the header, and a third at 22 mm closes it under the entity name.
    header.add(Line(QRectF(0, 0, larguraMm, 0)));
    header.add(Line(QRectF(0, 0.8, larguraMm, 0)));
    ImageElement logo(QRectF(0, 2, 18, 18));
    logo.setField(logoPipeline, QStringLiteral("LOGO"));
    logo.setVisible(mostraLogo(dm));
    header.add(logo);
    // The page number sits right-aligned in the last 30 mm of the width.
    SystemVariable page(SystemVariable::PageNumber, QRectF(larguraMm - 30, 2, 30, linhaMm));
    page.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.add(page);
    // The title and the entity start 20 mm in, clear of the 18 mm logo.
    Label title(titulo, QRectF(20, 10, larguraMm - 20, 5));
    title.setBold(true);
    title.setFontSize(9);
    header.add(title);
    Label nome(entidade, QRectF(20, 16, larguraMm - 20, 5));
    nome.setName(QStringLiteral("lblEntidade"));
    nome.setBold(true);
    header.add(nome);
    header.add(Line(QRectF(0, 22, larguraMm, 0)));
}

void RgfLayout::texto(Band &band, const QString &texto, double left, double top, double width,
                      bool bold)
{
    Label label(texto, QRectF(left, top, width, linhaMm));
    label.setBold(bold);
    band.add(label);
}

void RgfLayout::tituloValor(Band &band, const QString &texto, double left, double top, double width)
{
    Label label(texto, QRectF(left, top, width, linhaMm));
    label.setBold(true);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band.add(label);
}

void RgfLayout::valor(Band &band, const QString &campo, double left, double top, double width,
                      bool bold, const QString &pipeline)
{
    DataField field(campo, QRectF(left, top, width, linhaMm));
    field.setPipelineName(pipeline);
    // Values use AnexoLayout's number format, right-aligned, from the pipeline given; campo sets
    // neither a pipeline nor a format.
    field.setDisplayFormat(AnexoLayout::formatoValor);
    field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field.setBold(bold);
    band.add(field);
}

void RgfLayout::campo(Band &band, const QString &campo, double left, double top, double width,
                      bool bold)
{
    DataField field(campo, QRectF(left, top, width, linhaMm));
    field.setBold(bold);
    band.add(field);
}
