#pragma once

class Connection;

// The items, last session and bids of the sample's tenders (after SampleProcurement): three
// items of three products in each tender (in every third tender the first two in batch 1 and
// the third in batch 2), each charged to a budget line of the tender's entity, one session with an
// accepted outcome per item, a bid of every bidder of the session on every item, and the final
// result of the lowest bidder code. Set-based and deterministic: the same tenders give the same
// rows.
class SampleTenderItems
{
public:
    explicit SampleTenderItems(Connection &connection);

    void insert();

private:
    void execute(const char *sql);

    Connection &m_connection;
};
