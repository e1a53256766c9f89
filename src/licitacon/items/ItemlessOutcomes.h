#pragma once

#include <QString>

struct LicitaconFileContext;

// Outcome rows (CADPRO_STATUS) of the last session of the run's opened tenders judged by item
// that name no item: the budget lines and the bids of the files that reach an item's outcome by
// its item leave that item out. Each is logged for the file, naming the tender, the outcome's
// item and the column, and its tender is held back from the sent marking.
class ItemlessOutcomes
{
public:
    // code and tipo: the finding's code and file; what: what the file leaves out.
    static void report(const LicitaconFileContext &context, const QString &code,
                       const QString &tipo, const QString &what);
};
