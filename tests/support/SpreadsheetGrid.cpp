/*
 * Reads an .xlsx back by piping two members out through the unzip tool: first the shared strings,
 * then the first sheet's cells, whose string-typed values are indexes into those strings. Cells
 * land in a map ordered by (row, column), so walking it goes through the sheet row by row.
 */
#include "SpreadsheetGrid.h"
#include "ToolOutput.h"

#include "googletest.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

QByteArray unzipped(const QString &fileName, const QString &member)
{
    return runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName, member}).toUtf8();
}

// "AB12" as 0-based (row 11, column 27).
std::pair<int, int> position(QStringView reference)
{
    int column = 0;
    qsizetype at = 0;
    // Letters form a base-26 number with A as 1: "AB" gives 1 * 26 + 2 = 28, so column 27 after
    // the minus one; the digits "12" give row 11.
    while (at < reference.size() && reference.at(at).isLetter())
        column = column * 26 + (reference.at(at++).unicode() - u'A' + 1);
    return {reference.mid(at).toInt() - 1, column - 1};
}

QString reference(int row, int column)
{
    QString letters;
    // The inverse of position(): column 27 gives left 28, letter (28 - 1) % 26 = B, then left (28
    // - 1) / 26 = 1 gives A, so "AB".
    for (int left = column + 1; left > 0; left = (left - 1) / 26)
        letters.prepend(QChar(u'A' + (left - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace

SpreadsheetGrid::SpreadsheetGrid(const QString &fileName)
{
    readStrings(fileName);
    readCells(fileName);
}

const SpreadsheetGrid::Cell *SpreadsheetGrid::at(int row, int column) const
{
    const auto cell = m_cells.constFind({row, column});
    return cell == m_cells.cend() ? nullptr : &*cell;
}

std::optional<QPoint> SpreadsheetGrid::find(const QString &text) const
{
    for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell) {
        // QPoint's x is the column and y the row, the reverse of the map's key.
        if (!cell->number && cell->text == text)
            return QPoint(cell.key().second, cell.key().first);
    }
    return std::nullopt;
}

QList<double> SpreadsheetGrid::numbersBelow(const QPoint &heading) const
{
    QList<double> numbers;
    // The map orders keys by row first, so the last key holds the highest row.
    const int last = m_cells.isEmpty() ? 0 : m_cells.lastKey().first;
    for (int row = heading.y() + 1; row <= last; ++row) {
        const Cell *cell = at(row, heading.x());
        // A text cell ends the run; empty cells are skipped without ending it.
        if (cell && !cell->number)
            break;
        if (cell)
            numbers.append(*cell->number);
    }
    return numbers;
}

QStringList SpreadsheetGrid::figuresWithoutHeading() const
{
    QStringList figures;
    QList<int> columnsWithText;
    for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell) {
        const auto [row, column] = cell.key();
        // Cells arrive row by row, so a column is marked once its first text is seen, and only
        // numbers above any text in it are reported.
        if (!cell->number) {
            if (!columnsWithText.contains(column))
                columnsWithText.append(column);
        } else if (!columnsWithText.contains(column)) {
            figures << reference(row, column) + u' ' + QString::number(*cell->number, 'f', 2);
        }
    }
    return figures;
}

void SpreadsheetGrid::readStrings(const QString &fileName)
{
    QXmlStreamReader xml(unzipped(fileName, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        // Each si element starts a new string; its t runs are joined into it.
        if (xml.isStartElement() && xml.name() == u"si")
            m_strings.append(QString());
        else if (xml.isStartElement() && xml.name() == u"t" && !m_strings.isEmpty())
            m_strings.last() += xml.readElementText();
    }
}

void SpreadsheetGrid::readCells(const QString &fileName)
{
    QXmlStreamReader xml(unzipped(fileName, QStringLiteral("xl/worksheets/sheet1.xml")));
    std::pair<int, int> current;
    bool shared = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            current = position(xml.attributes().value(QStringLiteral("r")));
            // t="s" marks a shared string index; every other value is read as a number.
            shared = xml.attributes().value(QStringLiteral("t")) == u"s";
        } else if (xml.isStartElement() && xml.name() == u"v") {
            const QString value = xml.readElementText();
            Cell &cell = m_cells[current];
            if (shared)
                cell.text = m_strings.value(value.toInt());
            else
                cell.number = value.toDouble();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}
