#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

// Where the lines of a file of sums carry their key and the amounts that add up to the source's
// totals, declared by the file's writer. The frame totals them per key as the lines are written
// (PadLineTotals) and compares them with the totals its writer's source gives (PadSourceTotals).
struct PadAmountLayout
{
    // One amount field of a line: unsigned digits of whole cents, or "-" and digits when it
    // is signed.
    struct Field
    {
        // The total the field adds to, by its position among the source's totals.
        int total;
        int start;
        int width;
        // -1 when the field is subtracted (the credit side of a balance).
        int sign = 1;
        // When sideAt is given, the field adds only on a line with side at that position.
        int sideAt = -1;
        QChar side;
    };

    int keyStart = 0;
    int keyWidth = 0;
    QList<Field> fields;
    // When countsAt is given, only the lines with countsChar at that position add: the others
    // repeat amounts of lines that do (the totals of a level of the chart).
    int countsAt = -1;
    QChar countsChar;

    bool isEmpty() const { return fields.isEmpty(); }
    bool counts(QStringView line) const
    {
        return countsAt < 0 || (countsAt < line.size() && line[countsAt] == countsChar);
    }
};
