/*
 * Reads one query per movement into a map from allocation key to an array with one sum per
 * movement. A key that no query returned is looked up as a shared default-valued array instead of
 * being inserted.
 */
#include "MovementSums.h"

#include "pad/PadRow.h"
#include "platform/db/RowCursor.h"

namespace {
const MovementSums::Amounts noMovement {};
} // namespace

void MovementSums::read(Connection &connection, const MovementStatement &movement)
{
    RowCursor cursor(connection, movement.statement);
    cursor.open();
    // The row view and the key's column positions are resolved once, before the loop, and then
    // reused for every fetched row.
    const PadRow row(cursor);
    const AllocationKey::Columns key = AllocationKey::columnsOf(row);
    const int sum = cursor.column(BalDespStatements::columnOf(movement.movement));
    while (cursor.next())
        m_sums[AllocationKey::of(row, key)][int(movement.movement)] = cursor.decimal(sum);
}

const MovementSums::Amounts &MovementSums::of(const AllocationKey &key) const
{
    const auto found = m_sums.find(key);
    return found == m_sums.end() ? noMovement : found->second;
}
