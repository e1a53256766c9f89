#pragma once

#include <QString>

class Connection;

// What the sample's contracts need besides their register rows for the LicitaCon contract
// files: their object and kind, a budget line of their entity, a responsible person, their item
// in batch 1 and, for every third contract, a renewal by additive term with its event and
// document. Rows another part of the sample already made are kept. Deterministic.
class SampleContractDetails
{
public:
    explicit SampleContractDetails(Connection &connection);

    void insert();

private:
    void execute(const QString &sql);

    Connection &m_connection;
};
