#pragma once

#include "SampleScale.h"

class Connection;

// The sample municipality's general journal on the chart of trialbalance.sql: each entity's
// openings on the first of January, the double entries of every commitment, settlement and
// payment of the expenditure year, each with its control number, event, document and history
// (the payment withholds a tenth for the social security),
// the closing of the year's expenses in a December that is closed, and the monthly balances of
// the extra-budgetary accounts for each closed month. The journal grows with the commitments.
class SampleTrialBalance
{
public:
    SampleTrialBalance(Connection &connection, int year);

    void insert(const SampleScale &scale);

private:
    void insertOpenings(int entities);
    void insertExpenditureEntries();
    void insertClosings();
    void insertExtraBalances(int months);

    Connection &m_connection;
    int m_year;
};
