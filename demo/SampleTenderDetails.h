#pragma once

#include <QString>

class Connection;

// What the sample's tenders need besides their register rows for the LicitaCon tender files:
// the creditors' names and document numbers as the purchasing module keeps them; for every
// tender a session, one item of a stock product charged to a budget line of its entity with
// its status in that session, the winner among its bidders and the document of its
// publication event; the bidders' condition and small-company benefit. Rows another part of
// the sample already made are kept. Deterministic.
class SampleTenderDetails
{
public:
    explicit SampleTenderDetails(Connection &connection);

    void insert();

private:
    void execute(const QString &sql);

    Connection &m_connection;
};
