#pragma once

#include "PadFinding.h"
#include "PadRecordKeys.h"
#include "PadRowAdapter.h"

#include "export/ExportFileBody.h"

#include <QString>

#include <utility>

class AnsiTextWriter;
class PadRowFormat;
class PadRunObserver;

// The detail part of a PAD file being written, into the file's writer. Its rows reach the
// writers only as PadRows, so every text a line takes from the database comes on one line, and
// a row whose line read a null its writer did not declare optional is left out and reported
// under the file's name (findingType).
class PadFileBody : public ExportFileBody
{
public:
    // path: the file's path as the run names it, for the error of a failed write.
    PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                PadRunObserver &observer, const QString &findingType = QString(),
                PadFindingSink findings = {});

    // One line per row of the statement that the format accepts; true when it had rows.
    bool writeRows(const NamedStatement &statement, PadRowFormat &format);
    // The same from another database (the previous year's journal); the rows do not count as
    // the file's records.
    void writeRows(Connection &connection, const NamedStatement &statement, PadRowFormat &format);

    // Hands every line written, after it is written, to tap as well (the frame's totals).
    void tapLines(LineSink tap) { m_lineTap = std::move(tap); }

    // The rows left out for a null, over every statement of the file.
    int leftOutRows() const { return m_leftOut.count; }

    // Keeps the record key of every row the file's statements hand the writer: the values of
    // the columns named.
    void keepRecordKeys(const QStringList &columns) { m_keys.setColumns(columns); }
    const PadRecordKeys &recordKeys() const { return m_keys; }

private:
    PadRunObserver &m_observer;
    QString m_otherLine;
    PadLeftOutRows m_leftOut;
    PadRecordKeys m_keys;
    LineSink m_lineTap;
};
