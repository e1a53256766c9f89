#pragma once

class Connection;

// What the spending annexes read of a sample year, on top of SampleFiscal: every revenue code
// is its own origin, with its digits as the origin number and its first- and second-level codes;
// each deduction line names the line it deducts by its own code; the education and health
// expense lines take the resources 0020 and 0040 of their links.
class SampleAnnexes
{
public:
    explicit SampleAnnexes(Connection &connection);

    void insert();

private:
    void linkRevenueOrigins();
    void linkDeductions();
    void setSpendingResources();

    Connection &m_connection;
};
