#include "ClientRecordEdit.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

ClientRecordEdit::ClientRecordEdit(const ConnectionParameters &parameters)
    : m_connection(parameters)
{
    m_connection.startTransaction(TransactionOptions().setLockTimeout(0));
    change();
}

void ClientRecordEdit::save()
{
    m_connection.commit();
}

QString ClientRecordEdit::saveAgainAtOnce()
{
    try {
        m_connection.startTransaction(TransactionOptions().setLockTimeout(0));
        change();
        m_connection.commit();
    } catch (const DatabaseError &error) {
        if (m_connection.inTransaction())
            m_connection.rollback();
        return error.message();
    }
    return {};
}

void ClientRecordEdit::change()
{
    Query(m_connection, QStringLiteral("update CADCLI set MEXER = MEXER")).execute();
}
