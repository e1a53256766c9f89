#pragma once

class Connection;

// The sample municipality's general journal (CONDIA_TCE), booked from its expenditure year: for
// every commitment, settlement and payment one entry of a debit and a credit line with its
// control number, event, document and history, so that it grows with the scale. Runs after
// SampleExpenditure.
class SampleJournal
{
public:
    explicit SampleJournal(Connection &connection);

    void insert();

private:
    Connection &m_connection;
};
