#pragma once

#include <QString>
#include <QStringList>

struct LicitaconRun;
struct NamedStatement;

// The selection most LicitaCon statements share, as WHERE pieces with the parameters :DTFIM
// (the end date) and :LICANO (the first tender year), which bind() gives a statement.
class LicitaconSelection
{
public:
    // Tenders exported: tender (CADLIC) dated up to the end date and not before the first
    // tender year, with a documented tender event, its header (CADLICITACAO) not sent, of the
    // run's entity. Starts with " and ".
    static QString tenders(const LicitaconRun &run, const QString &tender = QStringLiteral("a"),
                           const QString &header = QStringLiteral("z"));
    // The tender conditions without dates: a documented tender event, its header not sent, of
    // the run's entity (on the tender's alias). Starts with " and ".
    static QString unsentTenders(const LicitaconRun &run,
                                 const QString &tender = QStringLiteral("a"),
                                 const QString &header = QStringLiteral("z"));
    // The tenders whose bids, bidders and budget lines are in the period: opened (CADLIC.DTREAL)
    // up to the end date, or, without an opening date, dated up to it; of the first tender year
    // on, with the conditions of unsentTenders. Starts with " and ".
    static QString openedTenders(const LicitaconRun &run, const QString &tender,
                                 const QString &header);
    // The run's tenders as a FROM item: CADLIC under the tender alias, joined to the run's
    // entity and to its header (CADLICITACAO) under the header alias, on which tenders(),
    // unsentTenders() and openedTenders() test.
    static QString tenderSource(const LicitaconRun &run, const QString &tender,
                                const QString &header);
    // Contracts exported: signed up to the end date, with a documented contract event, not
    // sent, its contractor registered, of the run's entity. Starts with " and ".
    static QString contracts(const LicitaconRun &run,
                             const QString &contract = QStringLiteral("a"));
    // The contracts of contracts() whatever their contractor: the base the contract files
    // account for, in which a contract whose contractor is not registered is one reported.
    // Starts with " and ".
    static QString contractBase(const LicitaconRun &run, const QString &contract);
    // "exists" the contract's contractor in the creditor register (DESFOR).
    static QString registeredContractor(const QString &contract);
    // A contract with a documented contract event ("C"), not sent; no date, no entity.
    static QString documentedUnsentContract(const QString &contract);
    // "exists" a tender event ("L") with a document type, for the header alias.
    static QString documentedTenderEvent(const QString &header);

    static void bind(NamedStatement &statement, const LicitaconRun &run);

    // The columns ("TABLE.COLUMN") by which the conditions above make a tender or a contract a
    // run's record at all: the entity it belongs to, and the event that marks it ready to send
    // (the event's kind, the record it belongs to, its document type). A record with a null
    // there is no run's record, which no file can name as left out.
    static QStringList membershipColumns();
};
