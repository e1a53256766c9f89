#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ClientDataSet;

// The total rows of the line tables. A formula lists line codes, each followed by the sign with
// which that line enters the total: "3+4+5+" adds three lines, "12+17-" subtracts line 17 from
// line 12. Codes may carry leading zeros; a code without a sign after it is ignored, and a code
// with no row, or one that is not a number, adds nothing.
class LineSums
{
public:
    // The amount columns a total adds up: MES1 to MES12, TOTAL and the table's own extra column.
    LineSums(ClientDataSet &lines, const QString &extraColumn);

    // Writes the formula's totals, each rounded to 2 decimals, into the row whose CODIGO is
    // codigo; nothing is written when there is no such row. The dataset ends unfiltered.
    void InsereSomas(const QString &codigo, const QString &formula);

    // Rounded to 2 decimals with Arredonda; a negative zero becomes 0, so it never prints as
    // "-0,00".
    static double rounded(double value);

private:
    std::vector<double> lineAmounts(const QString &code) const;
    void writeTotals(const QString &codigo, const std::vector<double> &totals);

    ClientDataSet &m_lines;
    QStringList m_columns;
};
