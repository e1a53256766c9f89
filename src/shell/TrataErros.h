#pragma once

#include <QString>

// Turns the message of a database error into the Portuguese messages of the reconcile and post
// error handlers. Every test whose marker occurs in the message shows its box, so one error can
// give several; a deadlock ends the program after the remaining tests have run. The tests of the
// detail-discount key and of the blocked database read settings from the current-year database
// through a connection of their own; a failure there only makes the step count as not handled.
// Returns true.
bool InterpretaErroBanco(const QString &Mensagem);
