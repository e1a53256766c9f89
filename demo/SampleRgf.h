#pragma once

class Connection;
struct SampleScale;

// The movements that the RGF annexes III, IV and V print for a sample year, on the accounts of
// rgf.sql: each month's cash movements of every bank account's detail rows (the council and the
// pension institute have their own accounts), the January loan
// and its monthly repayments, a March court-ordered debt, and the guarantees and
// counter-guarantees granted in February (one by the pension institute), the credit-operation
// revenue and accounts of annex VI and the amounts payable of annex VII. Derived from the month
// and account numbers, so a build is the same every time.
class SampleRgf
{
public:
    SampleRgf(Connection &connection, int year);

    void insert(const SampleScale &scale);

private:
    void insertCash(int months);
    void insertJournal(int months);
    void insertCreditOperations(int months);
    void insertPayables(int months);

    Connection &m_connection;
    int m_year;
};
