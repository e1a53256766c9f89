#pragma once

#include <QtGlobal>

class Connection;
struct LicitaconRun;
struct LicitaconSentCandidates;

// Marks as sent to the court, after a complete run (MarcaEnviados), the tenders this run wrote
// to LICITACAO and the contracts it wrote to CONTRATO that have a closing event up to the end
// date and no send date yet, so that the next runs leave them out. The end date is the send
// date. Both tables change in one transaction: all marks or none.
class LicitaconSentMarking
{
public:
    struct Marked
    {
        qint64 tenders = 0;
        qint64 contracts = 0;
    };

    static Marked MarcaEnviados(Connection &connection, const LicitaconRun &run,
                                const LicitaconSentCandidates &written);

private:
    static qint64 markTenders(Connection &connection, const LicitaconRun &run,
                              const LicitaconSentCandidates &written);
    static qint64 markContracts(Connection &connection, const LicitaconRun &run,
                                const LicitaconSentCandidates &written);
};
