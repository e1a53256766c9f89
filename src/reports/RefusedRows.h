#pragma once

#include "platform/dataset/FailedUpdate.h"

#include <QString>

// The rows of a statement's store that the database refused. The apply goes on through every
// row, so each refusal is only kept here; the store then rolls back and tells them in one
// message: how many rows of the table were refused, that nothing of it was stored, and the
// database's reason for the first.
class RefusedRows
{
public:
    // The stored rows' reconcile handler: keeps the first reason, skips the row.
    ReconcileAction refuse(const FailedUpdate &update);
    // Shows the one message and starts afresh for the next store.
    void tell(const QString &table, int refused, int applied);

private:
    QString m_firstReason;
};
