#pragma once

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// A written .xlsx sheet read back cell by cell, as a spreadsheet program shows it: the first
// sheet's cells with their shared strings resolved and numbers as numbers.
class SpreadsheetGrid
{
public:
    struct Cell
    {
        QString text;
        std::optional<double> number;
    };

    explicit SpreadsheetGrid(const QString &fileName);

    // The cell at the 0-based row and column; null when the sheet leaves it empty.
    const Cell *at(int row, int column) const;
    // The first text cell (by rows) whose text is text; empty when there is none.
    std::optional<QPoint> find(const QString &text) const;
    // The numbers in the column below the row, top to bottom, down to the next text in that
    // column (a heading of the next table ends them).
    QList<double> numbersBelow(const QPoint &heading) const;
    // Every number whose column holds no text above it: a figure with no heading over it.
    // Each is named by its cell ("D12 4980").
    QStringList figuresWithoutHeading() const;

private:
    void readStrings(const QString &fileName);
    void readCells(const QString &fileName);

    QStringList m_strings;
    // Keyed by (row, column).
    QMap<std::pair<int, int>, Cell> m_cells;
};
