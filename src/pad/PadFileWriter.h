#pragma once

#include "PadAmountLayout.h"
#include "PadBaseRows.h"
#include "PadFileState.h"
#include "PadRecordKey.h"
#include "PadRowFormat.h"

#include "platform/db/NamedStatement.h"

class PadFileBody;

// The two header forms: 118 characters, or 130 with the remittance code (TCE_4111, CADASTRO
// and LEIAME).
enum class PadHeader { Plain, WithRemittance };

// One PAD file: what the frame needs from a writer. A writer supplies its statement and its
// line; PadFileFrame does the rest (status row, header, trailer, counts, progress, stop check).
// The file's name and status title come from PadFileItems.
class PadFileWriter : public PadRowFormat
{
public:
    virtual PadHeader header() const { return PadHeader::Plain; }
    // The state of a finished file with records: Written, or Incorrect after a finding of the
    // decree file.
    virtual PadFileState finishedState() const { return PadFileState::Written; }
    // True when a failure of the writer's source ended its detail lines early (after the
    // finding was logged): the file is not put in place, an older file of its name stays, and
    // its row shows the failure.
    virtual bool cutShort() const { return false; }

    // The statement whose rows become the detail lines, one line a row.
    virtual NamedStatement statement() = 0;
    // What the file's lines stand for; a file of records counts its source's rows for the run,
    // which the frame compares with the records written and left out.
    virtual PadBaseRows baseRows() = 0;
    // How a file of records names a record of its source that it did not account for; none
    // by default.
    virtual PadRecordKey recordKey() const { return {}; }
    // Where a file of sums' lines carry their key and amounts, totalled as they are written and
    // compared with the totals baseRows() declares; none for other files.
    virtual PadAmountLayout amountLayout() const { return {}; }
    // The source's rows the writer left out and reported itself; the rows the frame leaves out
    // for a null are counted by the frame.
    virtual qint64 rowsLeftOut() const { return 0; }
    // Writes the detail lines: by default one line per row of statement(). Writers with several
    // statements or lines without rows override it.
    virtual void writeBody(PadFileBody &body);
};
