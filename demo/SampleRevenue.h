#pragma once

#include "SampleScale.h"

class Connection;

// The sample municipality's revenue year on top of the chart of revenue.sql: per entity its
// revenue lines with budget unit and resource (the town hall collects taxes and transfers,
// every other entity bank interest and the income tax it withholds), each line's initial
// forecast and its schedule over the twelve months, forecast alterations in May and September,
// the scale's collections per entity and closed month with an annulment now and then, and the
// FUNDEB deduction of the transfers: a fifth of their forecast and of each month's collections.
// Derived from the month and row numbers, so a build is the same every time.
class SampleRevenue
{
public:
    SampleRevenue(Connection &connection, int year);

    void insert(const SampleScale &scale);

private:
    struct Statements;
    struct Line;

    void insertLines(Statements &statements, int empresa);
    void insertAlterations(Statements &statements, const SampleScale &scale);
    void insertCollections(Statements &statements, int empresa, int month, int rows);
    void insertDeductions(const SampleScale &scale);

    Connection &m_connection;
    int m_year;
};
