#include "LicitaconDatabaseLock.h"

#include "platform/text/InOutError.h"

LicitaconDatabaseLock::LicitaconDatabaseLock(Connection &connection)
    : m_lock(connection, QStringLiteral("select CGC from CADCLI with lock"))
{
    if (!m_lock.tryLock())
        throw InOutError(refusal());
}

QString LicitaconDatabaseLock::refusal()
{
    return QStringLiteral("Outra geração dos arquivos do LicitaCon está em andamento neste banco "
                          "de dados, em outra pasta ou estação. Aguarde o término dela e gere os "
                          "arquivos novamente.");
}
