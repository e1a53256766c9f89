#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class Connection;
class ExportRunObserver;
class RowFormat;
struct NamedStatement;

// The record lines of an export file being written: streams a statement's rows into lines,
// hands each line to the file's sink as its row arrives, counts the lines, reports the count as
// it grows, and records whether any statement returned rows. Owned by a file frame for the time
// of one file.
class ExportFileBody
{
public:
    // Writes one line; raises the file's write error when it cannot.
    using LineSink = std::function<void(QStringView line)>;

    ExportFileBody(Connection &connection, LineSink sink, ExportRunObserver &observer);

    // One line per row of the statement that the format accepts, each written as its row
    // arrives; true when the statement had rows, accepted or not.
    bool writeRows(const NamedStatement &statement, RowFormat &format);
    // One line that comes from no row.
    void writeLine(QStringView line);
    // The file counts as having records although no statement may return a row: for a writer
    // whose own test says there is something to export.
    void setHadRecords() { m_hadRecords = true; }
    // Shows the title of a later phase of the file (the frame shows the file's title first).
    void setStatusTitle(const QString &title);

    // The database the file's statements read, for a writer's own checks.
    Connection &connection() const { return m_connection; }
    int lineCount() const { return m_lineCount; }
    bool hadRecords() const { return m_hadRecords; }

private:
    Connection &m_connection;
    LineSink m_sink;
    ExportRunObserver &m_observer;
    QString m_line;
    int m_lineCount = 0;
    bool m_hadRecords = false;
};
