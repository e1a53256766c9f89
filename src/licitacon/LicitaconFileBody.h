#pragma once

#include "export/ExportFinding.h"

#include "platform/db/NullReads.h"

#include <QString>

class ExportFileBody;
class LicitaconFileWriter;
class RowCursor;
struct NamedStatement;

// The record lines of a LicitaCon file: the one loop in which a writer's rows become lines. A
// record whose line read a null through a typed read of a column its writer did not resolve as
// optional (RowCursor::optionalColumn) is left out of the file, and each such column is a
// finding naming the record and the column: no empty text, zero or missing date stands in for a
// null in silence, and the file ends as incorrect. Owned by the file frame for one file.
class LicitaconFileBody
{
public:
    // tipo: the file's name without extension, the TIPO of its findings.
    LicitaconFileBody(ExportFileBody &body, const QString &tipo, const ExportFindingSink &findings);

    // One line per row of the statement that the writer accepts and whose fields read no null
    // but optional ones; true when the statement had rows.
    bool writeRows(const NamedStatement &statement, LicitaconFileWriter &writer);
    // The records left out for a null, which the header does not count.
    int leftOut() const { return m_leftOut; }

private:
    void writeRow(const RowCursor &row, LicitaconFileWriter &writer);
    void reportNulls(const RowCursor &row);

    ExportFileBody &m_body;
    QString m_tipo;
    const ExportFindingSink &m_findings;
    NullReads m_nullReads;
    QString m_line;
    int m_leftOut = 0;
};
