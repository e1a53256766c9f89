#pragma once

class Connection;

// What annex V reads of a sample year, on top of SampleFiscal: the municipality's population
// and the council's pay (the councillors' subsidy, 3.1.90.11.74 sub-element 01) settled on the
// 25th of every month the sample books.
class SampleCouncillorsPay
{
public:
    SampleCouncillorsPay(Connection &connection, int year, int months);

    void insert();

private:
    Connection &m_connection;
    int m_year;
    int m_months;
};
