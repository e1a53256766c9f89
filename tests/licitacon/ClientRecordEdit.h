#pragma once

#include "platform/db/Connection.h"

#include <QString>

// A colleague who edits the client record (CADCLI) in the accounting product at another
// workstation, on a connection of its own: made, it has changed the record in a transaction it
// leaves open, as the product holds the record while its screen edits it.
class ClientRecordEdit
{
public:
    explicit ClientRecordEdit(const ConnectionParameters &parameters);

    // Saves the edit under way.
    void save();
    // Changes and saves the record once more without waiting for a lock another transaction
    // holds: the engine's message when the change was refused, empty when it was saved.
    QString saveAgainAtOnce();

private:
    void change();

    Connection m_connection;
};
