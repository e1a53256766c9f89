#pragma once

#include "SampleScale.h"

#include <QDate>

class Connection;

// The sample's procurement year: scale.tenders tenders spread over the year among the
// entities, each with its modality, its situation (open, closed or annulled), its export
// header, a documented publication event and, for most, a closing event two months later; the
// commissions that judge them with their members and acts; the bidders; a contract for each
// tender that was not annulled, signed after the closing, with its documented signature and,
// for every other one, its conclusion. The tenders and contracts closed in the first half were
// already sent to the court on 30 June. Deterministic: the same scale gives the same rows.
class SampleProcurement
{
public:
    SampleProcurement(Connection &connection, int year);

    void insert(const SampleScale &scale);
    // A tender's publication and closing, its contract's signature and conclusion.
    static constexpr int mostEventsPerTender = 4;

private:
    void insertTender(int tender, int entities);
    void insertCommission(int commission);
    void insertContract(int tender, int empresa, const QDate &closing);
    int nextEvent() { return ++m_events; }
    QDate firstOfJuly() const { return QDate(m_year, 7, 1); }

    Connection &m_connection;
    int m_year;
    int m_events = 0;
};
