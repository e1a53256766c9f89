#pragma once

#include <QString>

class ClientDataSet;
class Connection;

// Fills the court's entity code TABEMPRESA.CODAUDESP with the entity's own code wherever it is
// empty. The general and journal lock dates of every entity not incorporated are lifted for the
// update and written back afterwards (never moving a stored date back).
//
// Lifting, the update and the restore run in one transaction, committed once at the end: a step
// that fails rolls all of it back, and a process that dies on the way leaves an uncommitted
// transaction that the engine discards, so the lock dates are never left lifted. An entity row
// another user holds is waited for within the connection's wait bound; released, by a commit or
// a rollback, the fill begins again in a new transaction, reading the lock dates again. A
// failure is raised as a DatabaseError whose text names the step, says what is stored and
// carries the engine's reason. Inside a transaction the caller started, that transaction is the
// caller's to end.
class CourtEntityCodeFill
{
public:
    // lockDates is the lock-date dataset over TABEMPRESA; it must work on connection, and shows
    // what the database holds when the fill returns or fails. storedBefore names what the caller
    // stored on its own before the fill ("o código no Tribunal de 3 deduções da receita"),
    // for a failure to say; empty when nothing.
    static void fill(Connection &connection, ClientDataSet &lockDates,
                     const QString &storedBefore = QString());
};
