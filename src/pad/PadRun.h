#pragma once

#include "PadFileItems.h"
#include "PadParameters.h"
#include "PadRunEntity.h"

#include <QDate>
#include <QString>

#include <array>

// A validated PAD run: made once by the validation from the screen's settings and read, never
// written, by the run controller, the file frame and every writer.
struct PadRun
{
    // The accounting year (CADCLI.MEXER), four characters.
    QString year;
    // The period; both dates lie in the accounting year.
    QDate start;
    QDate end;
    // The month chosen in the month combo, 1 to 12; the period's dates may differ from it.
    int referenceMonth = 0;
    PadRunEntity entity;
    // The output folder and the previous year's folder, each ending in its separator.
    QString outputFolder;
    QString previousYearFolder;
    // The checked items, by PadItem.
    std::array<bool, PadFileItems::Count> items {};
    // True: the previous-year writers read the KOVAL_ work tables (ImpArqAntTabela).
    bool previousYearFromWorkTables = false;
    PadParameters parameters;

    bool isChecked(PadItem item) const { return items.at(int(item)); }
    bool isDecember() const { return referenceMonth == 12; }
};
