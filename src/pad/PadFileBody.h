#pragma once

#include <QString>
#include <QStringView>

class AnsiTextWriter;
class Connection;
class PadRowFormat;
class PadRunObserver;
struct NamedStatement;

// The detail part of a PAD file being written: streams a statement's rows into lines, counts
// the lines it wrote, reports the count as it grows, and records whether any statement returned
// rows. Owned by PadFileFrame for the time of one file.
class PadFileBody
{
public:
    // path: the file's path as the run names it, for the error of a failed write.
    PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                PadRunObserver &observer);

    // One line per row of the statement that the format accepts, each written as its row
    // arrives; true when the statement had rows, accepted or not.
    bool writeRows(const NamedStatement &statement, PadRowFormat &format);
    // One detail line that comes from no row.
    void writeLine(QStringView line);
    // The file counts as having records although no statement may return a row: for a writer
    // whose own test says there is something to export.
    void setHadRecords() { m_hadRecords = true; }
    // Shows the title of a later phase of the file (the frame shows the item's title first).
    void setStatusTitle(const QString &title);

    int lineCount() const { return m_lineCount; }
    bool hadRecords() const { return m_hadRecords; }

private:
    Connection &m_connection;
    AnsiTextWriter &m_file;
    QString m_path;
    PadRunObserver &m_observer;
    QString m_line;
    int m_lineCount = 0;
    bool m_hadRecords = false;
};
