#pragma once

class Connection;

// What RREO annex IV reads of a sample year, on top of SampleFiscal: every commitment carries
// its category; the capital-expense and loans-granted sub-elements; works of the town hall (two
// settlements), equipment of the council and a loan granted by the town hall, all settled within
// the first months; and a credit operation collected by the town hall. Inserted before
// SampleAnnexes, which links the new revenue code to itself as origin.
class SampleCapitalExpenses
{
public:
    SampleCapitalExpenses(Connection &connection, int year, int months);

    void insert();
    static int commitmentCount();

private:
    void insertClassification();
    void insertExpenses();
    void insertCreditOperation();

    Connection &m_connection;
    int m_year;
    int m_months;
};
