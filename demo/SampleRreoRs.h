#pragma once

#include "SampleScale.h"

class Connection;

// The town hall's revenue lines that only the RS court's layout of RREO annex III reads, so that
// every line of that statement has an amount: the income tax withheld from active and retired
// staff, the RPPS interest, the pension and assistance funds' own revenues and interest written
// in that court's code mask, the contributions and their compensations to the town hall, the
// individual amendments, and the FUNDEB receipts of resource 0031. One collection a month on
// each, on the 15th. Derived from the line number, so a build is the same every time.
class SampleRreoRs
{
public:
    SampleRreoRs(Connection &connection, int year);

    void insert(const SampleScale &scale);

private:
    Connection &m_connection;
    int m_year;
};
