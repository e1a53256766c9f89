#pragma once

#include "export/RowFormat.h"

#include "platform/db/NamedStatement.h"

#include <optional>

class LicitaconFileBody;

// One LicitaCon file: what the frame needs from a writer. A writer supplies its statement and
// its line, resolving in prepare() with RowCursor::optionalColumn() the columns whose null the
// layout writes as an empty field; LicitaconFileFrame does the rest (status row, header with the
// line count, progress, state, stop check). A writer that counts its records with a statement of
// its own gives the header that count instead of the lines it wrote. The file's name and status
// title come from LicitaconFiles.
class LicitaconFileWriter : public RowFormat
{
public:
    // The statement whose rows become the record lines, one line a row.
    virtual NamedStatement statement() = 0;
    // Writes the record lines: by default one line per row of statement(). A writer with
    // several statements or lines without rows overrides it.
    virtual void writeBody(LicitaconFileBody &body);
    // The statement whose one value is the record count the header declares; none (the
    // default): the header counts the record lines written.
    virtual std::optional<NamedStatement> countStatement() { return std::nullopt; }
    // The record count the header declares, counted from the rows of statement() as they were
    // read; none (the default): countStatement() decides.
    virtual std::optional<qint64> countedRecords() const { return std::nullopt; }
    // The file's base rows for the run, one row per record of the file: the rows of its main
    // source with the run's entity and period, without the joins that can drop one, each with
    // the key columns that name its tender, contract or commission (LicitaconRecordName). Each
    // must become a record line or a record reported as left out, else the frame reports the
    // file and holds back the tenders and contracts of its base rows.
    virtual NamedStatement baseRows() = 0;
};
