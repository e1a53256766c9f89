#pragma once

#include "SampleScale.h"

class Connection;

// What the sample's registers need besides registers.sql, once the entities and allocations are
// in: the power of every allocation, each entity's budget unit, two bank accounts of each
// entity but the executive (whose accounts are fixed rows) with their court ledger accounts,
// and a balance record of every account's court ledger account per entity for the opening
// (month 0) and each closed month.
class SampleRegisters
{
public:
    explicit SampleRegisters(Connection &connection);

    void insert(const SampleScale &scale);

private:
    void setPowersAndUnits();
    void insertBankAccounts(int empresa);
    void insertBalanceRecords(int months);

    Connection &m_connection;
};
