#pragma once

#include "platform/db/Value.h"

#include <vector>

// Where a row stands in the change log of its dataset.
enum class RowStatus { Unchanged, Inserted, Modified, Deleted };

// One record of a client dataset with its change-log state. original holds the values the row
// had when it was loaded or last stored (empty for an inserted row); storedInTransaction is the
// database transaction that stored the change when it was applied inside a transaction the
// dataset did not start: the change counts as pending until that transaction is known to have
// committed it.
struct DataSetRow
{
    std::vector<Value> values;
    std::vector<Value> original;
    RowStatus status = RowStatus::Unchanged;
    quint64 changeOrder = 0;
    qint64 storedInTransaction = 0;
};
