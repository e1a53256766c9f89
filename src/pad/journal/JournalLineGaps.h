#pragma once

#include <QString>

// The journal lines and chart accounts that a file reading the journal cannot count: a line
// whose debit, credit, date or account is null, or an accounting event's line whose kind of
// entry is null, and an account of the court chart
// whose type or code at a level is null. The files leave such a line or account out and report it
// (PadRegisterGaps' columns), so that their totals never lose an amount unsaid.
class JournalLineGaps
{
public:
    // The condition that keeps out the journal lines of alias (a CONDIA_TCE) that have a null
    // debit, credit, date or account.
    static QString countable(const QString &alias);
    // The lines of alias of an accounting event (EVENTO) without kind of entry: no kind the
    // files read takes them, while each may be one of them. A line of no event and no kind is
    // no entry of the accounts (a report's own figures).
    static QString withoutKindButEvent(const QString &alias);

    // "UG: 1, CONTA: ..., DATA: ..., SEQ_SAGRES: ..., DOCUMENTO: ..." of the journal line A; a
    // null part is left out.
    static QString lineKey();
    // The first of the journal line A's debit, credit, date, account and kind of entry that is
    // null ("CONDIA_TCE.DEBIT"), and the condition that one of them is.
    static QString firstNullValue();
    static QString anyNullValue();

    // One row per line of the journal lines of A (CONDIA_TCE) that the join and the condition
    // select whose debit, credit, date, account or kind of entry is null, naming the first such
    // column. A date or kind condition of the file must let a null date or kind through.
    static QString linesWithNullValues(const QString &join, const QString &where);

    // The chart accounts of the journal lines of A selected by the join and the condition whose
    // type is null; the account itself is the row.
    static QString accountsWithoutType(const QString &join, const QString &where);

    // The chart accounts whose type or code at any of the ten levels is null, of those the
    // synthetic levels list (any account not analytic) or that carry the journal lines of A that
    // the join and the condition select; one row per account, the first empty column.
    static QString chartAccountsWithNullColumns(const QString &join, const QString &where);
};
