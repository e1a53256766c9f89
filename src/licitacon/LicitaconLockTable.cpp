#include "LicitaconLockTable.h"

#include "shell/EngineText.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/InOutError.h"

namespace {

const QString tableName = QStringLiteral("KOVAL_TRAVA_LICITACON");

// A statement on the table, whose name stands for %1.
QString onTable(const char *sql)
{
    return QString::fromUtf8(sql).arg(tableName);
}

qint64 countOf(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    return query.next() ? query.value(0).toInt64() : 0;
}

} // namespace

void LicitaconLockTable::ensure(Connection &connection)
{
    if (!exists(connection))
        create(connection);
    if (countOf(connection, onTable("select count(*) from %1 where CODIGO = 1")) == 0)
        addRow(connection);
}

QString LicitaconLockTable::lockStatement()
{
    return onTable("select CODIGO from %1 where CODIGO = 1 with lock");
}

bool LicitaconLockTable::exists(Connection &connection)
{
    return countOf(connection,
                   onTable("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'"))
           > 0;
}

// Another run may create it at the same moment: its table serves as well. Locking the row takes
// the right to change it, which every account gets.
void LicitaconLockTable::create(Connection &connection)
{
    try {
        Query(connection, onTable("create table %1 (CODIGO integer not null primary key)"))
                .execute();
    } catch (const DatabaseError &error) {
        if (exists(connection))
            return;
        if (error.hasGdsCode(DatabaseError::MetadataUpdateFailedCode))
            throw InOutError(cannotCreate(error.message()));
        throw;
    }
    Query(connection, onTable("grant select, insert, update on %1 to public")).execute();
}

// A row that another run adds at the same moment serves as well.
void LicitaconLockTable::addRow(Connection &connection)
{
    try {
        Query(connection, onTable("insert into %1 (CODIGO) values (1)")).execute();
    } catch (const DatabaseError &error) {
        if (!error.hasGdsCode(DatabaseError::UniqueKeyViolationCode))
            throw;
    }
}

QString LicitaconLockTable::cannotCreate(const QString &reason)
{
    return onTable("A geração dos arquivos do LicitaCon usa a tabela %1 deste banco de dados "
                   "para que duas gerações não corram ao mesmo tempo. A tabela ainda não existe "
                   "e a conta com que o programa entra no banco de dados não pode criá-la: gere "
                   "os arquivos uma vez com a conta dona do banco de dados, ou peça ao "
                   "administrador que crie a tabela como diz o roteiro do servidor.\r")
           + EngineText::labelled(reason);
}
