/*
 * Takes the run's database lock when constructed, and refuses the run with InOutError when another
 * holder has it.
 */
#include "LicitaconDatabaseLock.h"

#include "LicitaconLockTable.h"

#include "platform/text/InOutError.h"

LicitaconDatabaseLock::LicitaconDatabaseLock(Connection &connection)
    : m_lock(connection, LicitaconLockTable::lockStatement())
{
    // The lock table must exist before its row can be locked.
    LicitaconLockTable::ensure(connection);
    if (!m_lock.tryLock())
        throw InOutError(refusal());
}

QString LicitaconDatabaseLock::refusal()
{
    return QStringLiteral("Outra geração dos arquivos do LicitaCon está em andamento neste banco "
                          "de dados, em outra pasta ou estação. Aguarde o término dela e gere os "
                          "arquivos novamente.");
}
