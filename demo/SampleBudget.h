#pragma once

#include "SampleScale.h"

#include <QString>

class Connection;

// The sample municipality's budget on top of its expenditure year: each allocation's
// appropriation (what its commitments of the year need and a margin), per entity a special and
// an extraordinary credit allocation opened during the year, and per entity and closed month a
// decree of budget alterations: a supplement by annulment of another allocation, a
// reallocation, and in some months supplements by surplus, excess revenue or credit operation,
// the special and the extraordinary credit. The payments view is filled from the payments.
// Derived from the month and entity numbers, so a build is the same every time.
class SampleBudget
{
public:
    SampleBudget(Connection &connection, int year);

    void insert(const SampleScale &scale);

private:
    struct Statements;

    void setAppropriations();
    void insertCreditAllocations(Statements &statements, int empresa);
    void insertDecree(Statements &statements, int empresa, int month);
    void fillPaymentsView();

    Connection &m_connection;
    int m_year;
};
