#pragma once

#include <QStringList>

class Report;

// What a layout prints whatever its records: the labels of the page header and footer, and of
// each section's title, group headers and footers, detail and summary, with the regions stacked
// under them and their sub-reports. A label showing an amount counts as an amount; each
// database sum is counted apart.
struct LayoutTexts
{
    QStringList fixed;
    int amounts = 0;
    int sums = 0;
};

LayoutTexts layoutTexts(const Report &report);
