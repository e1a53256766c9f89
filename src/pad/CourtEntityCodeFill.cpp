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
#include "platform/db/TransactionRetry.h"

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

// What a failure of the fill leaves stored: storedBefore, what the caller stored on its own
// before the fill, and nothing of the fill.
QString storedState(const QString &storedBefore)
{
    if (storedBefore.isEmpty())
        return QStringLiteral("Nenhuma alteração foi gravada: as datas de trava das entidades "
                              "continuam como estavam.");
    return QStringLiteral("Foi gravado apenas %1; as datas de trava e o código das entidades no "
                          "Tribunal continuam como estavam.")
            .arg(storedBefore);
}

// Runs one step of the fill; a database error becomes one that says which step failed and what
// is stored, keeping the engine's reason and codes.
template<typename Step>
void runStep(const QString &failure, const QString &storedBefore, Step step)
{
    try {
        step();
    } catch (const DatabaseError &error) {
        throw DatabaseError(failure + u'\r' + storedState(storedBefore) + u'\r'
                                    + EngineText::labelled(error.message()),
                            error.sqlCode(), error.gdsCodes());
    }
}

// Drops the dates the dataset lifted and reads the rows as the connection sees them now.
void readAgain(ClientDataSet &lockDates)
{
    if (!lockDates.Active())
        return;
    lockDates.CancelUpdates();
    lockDates.Refresh();
}

// After a rollback the dataset still shows the lifted dates it read inside the transaction.
void showStoredState(ClientDataSet &lockDates)
{
    try {
        readAgain(lockDates);
    } catch (const std::exception &error) {
        lockDates.Close();
        qWarning() << "Lock dates not read again:" << error.what();
    }
}

// Each try reads the lock dates anew in its own transaction, the dataset's rows too.
void fillInTransaction(Connection &connection, ClientDataSet &lockDates,
                       TransactionGuard &transaction, const QString &storedBefore)
{
    readAgain(lockDates);
    const std::vector<StoredLocks> stored = readStoredLocks(connection);
    runStep(QStringLiteral("Não foi possível liberar as travas das entidades para preencher o "
                           "código das entidades no Tribunal (CODAUDESP)."),
            storedBefore, [&] { liftLocks(lockDates, stored); });
    runStep(QStringLiteral("Não foi possível preencher o código das entidades no Tribunal "
                           "(CODAUDESP)."),
            storedBefore, [&] { updateCodes(connection); });
    runStep(QStringLiteral("Não foi possível restaurar as datas de trava das entidades."),
            storedBefore, [&] { restoreLocks(lockDates, stored); });
    runStep(QStringLiteral("Não foi possível gravar o código das entidades no Tribunal "
                           "(CODAUDESP)."),
            storedBefore, [&] { transaction.commit(); });
}

} // namespace

void CourtEntityCodeFill::fill(Connection &connection, ClientDataSet &lockDates,
                               const QString &storedBefore)
{
    if (!codesMissing(connection))
        return;
    // A snapshot: an entity another user changed and committed while the fill waited for its
    // row stops that try, whenever the commit came, and the next one reads the entities again,
    // so that no lock date of theirs is overwritten with the one read before.
    try {
        TransactionRetry::run(
                connection,
                TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot),
                [&](TransactionGuard &transaction) {
                    fillInTransaction(connection, lockDates, transaction, storedBefore);
                });
    } catch (...) {
        showStoredState(lockDates);
        throw;
    }
}
