#pragma once

#include <QString>

class DatabaseError;

// The one Portuguese account of a connection to the database server that was lost or refused,
// for every path that talks to the database outside the runs (reports and their stores, the
// renumbering, lookups, screens): the cause (the network or the server, not the database file),
// what the interrupted operation left stored, then the engine's own text alone after
// "Mensagem do banco de dados:".
namespace ConnectionLossMessage {

// True when the engine's text tells a lost or refused connection.
bool tells(const QString &engineText);
bool tells(const DatabaseError &error);
// A lost connection whose message is the engine's text alone: no run's account stands before
// it, and it is not the "Unable to complete" that the handler answers in words of its own.
bool isUntold(const DatabaseError &error);
bool isUntold(const QString &message);
// The account, lines broken with CR, for an operation whose work was one transaction.
QString text(const QString &engineText);
// The account of an attach the user gave up ("Cancelar") before the server answered; database
// as the connection names it ("host/port:path").
QString givenUpText(const QString &database);

} // namespace ConnectionLossMessage
