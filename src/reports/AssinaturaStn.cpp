/*
 * Builds a 26 mm signature band whose width is split into equal slots. Each slot gets a line and,
 * stacked under it, three centred 7-point fields from the ppDBPARAM pipeline. A hidden slot still
 * gets all its components, which are only marked invisible.
 */
#include "AssinaturaStn.h"

#include "platform/report/DataField.h"
#include "platform/report/Line.h"

namespace {

constexpr double regionMm = 26;
constexpr double lineTopMm = 12;
constexpr double textMm = 4;

DataField slotText(const QString &field, const QRectF &geometry)
{
    DataField text(field, geometry);
    text.setName(field);
    text.setPipelineName(AssinaturaStn::pipeline);
    text.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    text.setFontSize(7);
    return text;
}

void addSlot(Region &region, int slot, double left, double width, bool visible)
{
    // This leaves a 4 mm margin on each side: 190 mm over 5 slots gives 38 mm per slot and 30 mm
    // inside.
    const double inner = width - 8;
    Line line(QRectF(left + 4, lineTopMm, inner, 0));
    line.setName(QStringLiteral("LINHA%1").arg(slot));
    line.setVisible(visible);
    region.add(line);
    const QStringList fields {QStringLiteral("NOME%1").arg(slot), AssinaturaStn::campoCpf(slot),
                              QStringLiteral("CARGO%1").arg(slot)};
    // The fields start half a millimetre below the 12 mm line and step down 4 mm each, putting the
    // name at 12.5, the CPF at 16.5 and the office at 20.5.
    double top = lineTopMm + 0.5;
    for (const QString &field : fields) {
        DataField text = slotText(field, QRectF(left + 4, top, inner, textMm));
        text.setVisible(visible);
        region.add(text);
        top += textMm;
    }
}

} // namespace

Region AssinaturaStn::regiao(const QString &name, int espacos, double widthMm,
                             const std::array<bool, 5> &visivel)
{
    Region region(name, regionMm);
    const double slotWidth = widthMm / espacos;
    for (int slot = 1; slot <= espacos; ++slot)
        addSlot(region, slot, (slot - 1) * slotWidth, slotWidth, visivel.at(slot - 1));
    return region;
}

QString AssinaturaStn::campoCpf(int slot)
{
    return slot == 3 ? QStringLiteral("CPF13") : QStringLiteral("CPF%1").arg(slot);
}
