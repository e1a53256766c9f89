#pragma once

#include "AllocationKey.h"
#include "BalDespStatements.h"

#include "platform/db/Decimal.h"

#include <array>
#include <map>

class Connection;

// The year-to-date movement sums of the expenditure balance, per allocation key: the only rows
// the balance holds in memory, one entry per key that has a movement.
class MovementSums
{
public:
    using Amounts = std::array<Decimal, movementCount>;

    // Reads a movement's sums, one per key.
    void read(Connection &connection, const MovementStatement &movement);
    // The sums of the key; zero for each movement the key does not have.
    const Amounts &of(const AllocationKey &key) const;
    std::size_t keyCount() const { return m_sums.size(); }

private:
    std::map<AllocationKey, Amounts> m_sums;
};
