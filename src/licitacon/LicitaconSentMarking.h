#pragma once

#include "export/ExportFinding.h"

#include <QtGlobal>

class Connection;
struct LicitaconRun;
struct LicitaconSentCandidates;

// Marks as sent to the court, after a complete run (MarcaEnviados), the tenders this run wrote
// to LICITACAO and the contracts it wrote to CONTRATO that have a closing event up to the end
// date and no send date yet, so that the next runs leave them out; not those of which a file
// left a record out. The end date is the send date. Both tables change in one transaction: all
// marks or none.
class LicitaconSentMarking
{
public:
    struct Marked
    {
        qint64 tenders = 0;
        qint64 contracts = 0;
    };

    // Of what the run wrote, what the marking would mark as the connection's current
    // transaction sees the database. Asked in the snapshot the files were read in, it is what
    // the files show as closed and not yet sent: an event that closes a tender after its files
    // were written does not get the tender marked, as its closing was not sent.
    static LicitaconSentCandidates closedAmong(Connection &connection, const LicitaconRun &run,
                                               const LicitaconSentCandidates &written);

    // The tenders and contracts of leftOut by their keys, those it names by process code or
    // number among them and the tenders that cite its commissions, of the run's entity or
    // group.
    static LicitaconSentCandidates byKey(Connection &connection, const LicitaconRun &run,
                                         const LicitaconSentCandidates &leftOut);

    // Of the closed ones, those of which no file left a record out (leftOut): a tender or a
    // contract the court did not get whole is not marked, so that the next run sends it again.
    // Each one kept back is logged, naming it, so that the run's message tells why it stays
    // unmarked.
    static LicitaconSentCandidates withoutLeftOut(Connection &connection,
                                                  const LicitaconSentCandidates &closed,
                                                  const LicitaconSentCandidates &leftOut,
                                                  const ExportFindingSink &findings);

    // Marks those that still qualify in one transaction of its own. A row another user holds is
    // waited for within the connection's wait bound; released, by a commit or a rollback, the
    // marking begins again in a new transaction.
    static Marked MarcaEnviados(Connection &connection, const LicitaconRun &run,
                                const LicitaconSentCandidates &closed);
};
