#pragma once

#include <QString>

// Where a load of previous-year files reads and what their headers must carry.
struct PreviousYearSource
{
    // The previous-year folder, ending with its separator ("C:\PAD\2018\").
    QString folder;
    // The entity's CNPJ and the accounting year in force, for the header check.
    QString cnpj;
    QString accountingYear;
};
