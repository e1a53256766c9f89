#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringView>

class ClientDataSet;

// The columns both line tables (RREO annex III and RGF annex I) write into a new row.
namespace LineRow {

struct Line
{
    int nivel1 = 0;
    int nivel2 = 0;
    int nivel3 = 0;
    int codigo = 0;
    QString descricao;
    // "SQL", "SOMA" or "MES".
    QString filtro;
    QString tipoImpressao;
};

// Levels, code, caption, kind, print style and MES of the row being appended; MES1 to MES12 are
// 0, or the month labels of referenceMonth in year in the "MES" row.
void writeLine(ClientDataSet &lines, const Line &line, const QString &referenceMonth, int year);

void set(ClientDataSet &lines, QStringView column, const Value &value);

} // namespace LineRow
