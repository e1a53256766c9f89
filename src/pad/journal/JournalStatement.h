#pragma once

#include "platform/db/NamedStatement.h"

struct PadRun;
struct PadRunEntity;

// The statement of the journal file: the journal lines of the run's entities that carry a
// control number, of the year's ordinary and closing entries up to the end of the period, with a
// debit, a credit, a date and an account whose type the chart gives (JournalLineGaps), summed
// per account, control number, document and side, a side kept when its sum is positive. Each row
// brings the history of its control number: the smallest history of the run's entities' lines
// with that number, so that a run is repeatable and nothing is held for the year. Rows come in
// account, control number, document and side order.
class JournalStatement
{
public:
    static NamedStatement of(const PadRun &run);

private:
    // The document kind of the events: "1" commitments, "2" payments, "3" settlements, "0" any
    // other event.
    static QString documentKindExpression();
    static QString sides(const PadRunEntity &entity);
    static QString groups(const PadRunEntity &entity);
    static QString historyColumn(const PadRunEntity &entity);
};
