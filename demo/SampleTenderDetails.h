#pragma once

#include <QString>

class Connection;

// What the sample's tenders need besides their register rows and items (SampleTenderItems) for
// the LicitaCon tender files: the creditors' names and document numbers as the purchasing
// module keeps them, the bidders' condition and small-company benefit, and the document of each
// tender's publication event. Rows another part of the sample already made are kept.
// Deterministic.
class SampleTenderDetails
{
public:
    explicit SampleTenderDetails(Connection &connection);

    void insert();

private:
    void execute(const QString &sql);

    Connection &m_connection;
};
