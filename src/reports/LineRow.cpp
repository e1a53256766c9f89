/*
 * Fills the current row of a line table column by column through set: levels, code, caption, MES1
 * to MES12, kind, print style and reference month.
 */
#include "LineRow.h"

#include "LineTableMonths.h"

#include "platform/dataset/ClientDataSet.h"

#include <array>

namespace LineRow {

void writeLine(ClientDataSet &lines, const Line &line, const QString &referenceMonth, int year)
{
    set(lines, u"NIVEL_1", line.nivel1);
    set(lines, u"NIVEL_2", line.nivel2);
    set(lines, u"NIVEL_3", line.nivel3);
    set(lines, u"CODIGO", line.codigo);
    set(lines, u"DESCRICAO", line.descricao);
    // Zero-initialised, so every row other than "MES" writes 0 into all twelve month columns.
    std::array<qint64, 12> months {};
    if (line.filtro == u"MES")
        months = LineTableMonths::labels(referenceMonth.toInt(), year);
    for (int column = 1; column <= 12; ++column)
        set(lines, LineTableMonths::column(column), double(months[column - 1]));
    set(lines, u"FILTRO", line.filtro);
    set(lines, u"TIPO_IMPRESSAO", line.tipoImpressao);
    set(lines, u"MES", referenceMonth);
}

void set(ClientDataSet &lines, QStringView column, const Value &value)
{
    lines.FieldByName(column).SetValue(value);
}

} // namespace LineRow
