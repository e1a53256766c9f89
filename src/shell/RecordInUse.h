#pragma once

#include "platform/db/DatabaseError.h"

#include <QString>

// The error translator's answer to a write that met a record another user holds open: the
// locked-record text, followed by the record the write was about when the program knows it.
// It replaces the engine's own English ("lock time-out on wait transaction", "deadlock - update
// conflicts with concurrent update") wherever the error is shown.
namespace RecordInUse {

// "Acesso ao registro foi negado." ... "Verifique, ou tente mais tarde."
QString text();

// The error a write ends with when its record stayed held for the whole wait; keeps the
// engine's codes, so callers still tell the kind.
DatabaseError error(const DatabaseError &engineError, const QString &record);

// An error made by error(), whatever a caller put in front of its text.
bool isTold(const DatabaseError &error);
// A message that holds the locked-record text (an error made by error() passed on as text).
bool tells(const QString &message);

} // namespace RecordInUse
