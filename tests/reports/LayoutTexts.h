#pragma once

#include <QStringList>

class Report;

// What a layout prints whatever its records: the labels of the page header and footer, and of
// each section's title, group headers and footers, detail and summary, with the regions stacked
// under them and their sub-reports. A label showing an amount counts as an amount; each
// database sum, and each amount read from a report-wide pipeline (a total computed before the
// print), is counted apart. The texts of memos, which may wrap, are kept apart too.
struct LayoutTexts
{
    QStringList fixed;
    QStringList memos;
    int amounts = 0;
    int sums = 0;
    int reportAmounts = 0;
};

LayoutTexts layoutTexts(const Report &report);
