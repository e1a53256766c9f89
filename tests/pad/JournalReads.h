#pragma once

#include <QtGlobal>

#include <functional>

class Connection;

// The journal records a run reads as the journal stands and with a copy of another entity's
// lines in it: a run that finds its own entity's lines through the entity reads as many records
// either way, however many entities the database holds.
namespace JournalReads {

struct Counts
{
    qint64 alone = 0;
    qint64 withAnotherEntity = 0;
};

// The copy books copiedEntity's lines to an entity that no run selects, under control numbers of
// their own, and is removed afterwards.
Counts of(Connection &connection, int copiedEntity, const std::function<void()> &run);

} // namespace JournalReads
