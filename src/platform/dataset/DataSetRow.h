#pragma once

#include "platform/db/Value.h"

#include <optional>
#include <vector>

// Where a row stands in the change log of its dataset.
enum class RowStatus { Unchanged, Inserted, Modified, Deleted };

// A change stored inside a transaction that the dataset did not start. The row already shows
// the stored state (original = the stored values; a stored delete is removed); this keeps what
// the row was before, so that a rollback of that transaction puts the change back in the log.
struct StoredChange
{
    qint64 transaction = 0;
    RowStatus status = RowStatus::Unchanged;
    std::vector<Value> original;
};

// One record of a client dataset with its change-log state. original holds the values the row
// had when it was loaded or last stored (empty for an inserted row).
struct DataSetRow
{
    std::vector<Value> values;
    std::vector<Value> original;
    RowStatus status = RowStatus::Unchanged;
    quint64 changeOrder = 0;
    // Deleted, and the delete stored inside a transaction not yet known to have committed.
    bool removed = false;
    std::optional<StoredChange> storedChange;
};
