#include "CourtEntityCodeFill.h"

#include "shell/EngineText.h"
#include "shell/HeldRowWait.h"
#include "shell/TravaEntidade.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValue.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDebug>

#include <vector>

namespace {

const QString journalLock = QStringLiteral("TDO");
const QString generalLock = QStringLiteral("TRA");

// An entity's lock dates as stored before the lift, as texts the lock routines take back.
struct StoredLocks
{
    QString entity;
    QString general;
    QString journal;
};

// The entity as the waits for its row name it.
QString entityRecord(const StoredLocks &entity)
{
    return QStringLiteral("entidade %1").arg(entity.entity);
}

bool codesMissing(Connection &connection)
{
    Query query(connection,
                QStringLiteral("select CODAUDESP from TABEMPRESA where CODAUDESP IS NULL"));
    query.execute();
    const bool found = query.next();
    query.close();
    return found;
}

std::vector<StoredLocks> readStoredLocks(Connection &connection)
{
    Query query(connection,
                QStringLiteral("SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  "
                               "COALESCE(INCORPORADO,'N')<>'S'"));
    query.execute();
    std::vector<StoredLocks> stored;
    while (query.next()) {
        stored.push_back({query.value(0).toString(),
                          FieldValue::toText(FieldType::Date, query.value(1)),
                          FieldValue::toText(FieldType::Date, query.value(2))});
    }
    return stored;
}

void liftLocks(ClientDataSet &lockDates, const std::vector<StoredLocks> &stored)
{
    for (const StoredLocks &entity : stored) {
        const HeldRowWait::Subject subject(entityRecord(entity));
        LiberaTravaEntidade(lockDates, journalLock, entity.entity);
        LiberaTravaEntidade(lockDates, generalLock, entity.entity);
    }
}

void updateCodes(Connection &connection)
{
    const HeldRowWait::Subject subject(QStringLiteral("entidades sem código no Tribunal"));
    Query(connection,
          QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"))
            .execute();
}

void restoreLocks(ClientDataSet &lockDates, const std::vector<StoredLocks> &stored)
{
    for (const StoredLocks &entity : stored) {
        const HeldRowWait::Subject subject(entityRecord(entity));
        GravaTravaEntidade(lockDates, journalLock, entity.entity, entity.journal);
        GravaTravaEntidade(lockDates, generalLock, entity.entity, entity.general);
    }
}

// Runs one step of the fill; a database error becomes one that says which step failed and that
// nothing was stored, keeping the engine's reason and codes.
template<typename Step>
void runStep(const QString &failure, Step step)
{
    try {
        step();
    } catch (const DatabaseError &error) {
        throw DatabaseError(failure + u'\r'
                                    + QStringLiteral("Nenhuma alteração foi gravada: as datas de "
                                                     "trava das entidades continuam como "
                                                     "estavam.")
                                    + u'\r' + EngineText::labelled(error.message()),
                            error.sqlCode(), error.gdsCodes());
    }
}

void rollBack(TransactionGuard &transaction)
{
    try {
        transaction.rollback();
    } catch (const std::exception &error) {
        // The engine discards the transaction of a lost connection on its own.
        qWarning() << "Rollback of the court entity code fill failed:" << error.what();
    }
}

// After a rollback the dataset still shows the lifted dates it read inside the transaction.
void showStoredState(ClientDataSet &lockDates)
{
    if (!lockDates.Active())
        return;
    try {
        lockDates.CancelUpdates();
        lockDates.Refresh();
    } catch (const std::exception &error) {
        lockDates.Close();
        qWarning() << "Lock dates not read again:" << error.what();
    }
}

void fillInTransaction(Connection &connection, ClientDataSet &lockDates,
                       TransactionGuard &transaction)
{
    const std::vector<StoredLocks> stored = readStoredLocks(connection);
    runStep(QStringLiteral("Não foi possível liberar as travas das entidades para preencher o "
                           "código das entidades no Tribunal (CODAUDESP)."),
            [&] { liftLocks(lockDates, stored); });
    runStep(QStringLiteral("Não foi possível preencher o código das entidades no Tribunal "
                           "(CODAUDESP)."),
            [&] { updateCodes(connection); });
    runStep(QStringLiteral("Não foi possível restaurar as datas de trava das entidades."),
            [&] { restoreLocks(lockDates, stored); });
    runStep(QStringLiteral("Não foi possível gravar o código das entidades no Tribunal "
                           "(CODAUDESP)."),
            [&] { transaction.commit(); });
}

} // namespace

void CourtEntityCodeFill::fill(Connection &connection, ClientDataSet &lockDates)
{
    if (!codesMissing(connection))
        return;
    // A snapshot: an entity another user changed and committed while the fill waited for its
    // row stops the fill, whenever the commit came, so that no lock date of theirs is
    // overwritten with the one read before.
    TransactionGuard transaction(
            connection, TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot));
    try {
        fillInTransaction(connection, lockDates, transaction);
    } catch (...) {
        rollBack(transaction);
        showStoredState(lockDates);
        throw;
    }
}
