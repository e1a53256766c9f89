#include "AppException.h"

#include "shell/AccountingDatabase.h"
#include "shell/AppExceptionMessages.h"
#include "shell/ConnectionLossMessage.h"
#include "shell/DamagedDatabaseMessage.h"
#include "shell/DatabaseFileProbe.h"
#include "shell/ProgramTermination.h"
#include "shell/RecordInUse.h"
#include "shell/Tdm.h"

#include "platform/dataset/DataSetError.h"
#include "platform/db/AttachGivenUp.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/ConversionError.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

TfrmAppException *frmAppException = nullptr;

namespace {

// Sorts the exception into the handler's tables by kind.
AppExceptionMessages::Reply replyFor(const std::exception_ptr &exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const DataSetError &error) {
        return AppExceptionMessages::dataSetError(error.message());
    } catch (const ConversionError &error) {
        return AppExceptionMessages::conversionError(QString::fromStdString(error.what()));
    } catch (const DatabaseError &error) {
        if (RecordInUse::isTold(error))
            return AppExceptionMessages::recordInUse(error.message());
        if (ConnectionLossMessage::isUntold(error))
            return AppExceptionMessages::connectionLoss(error.message());
        // A connection lost in the engine's other words ("Error reading data from the
        // connection") is opened again too, so that the next action finds it; so is one the
        // engine gave up after a consistency check of a damaged database, which refuses every
        // later statement.
        AppExceptionMessages::Reply reply = AppExceptionMessages::otherError(error.message());
        reply.reconnect = reply.reconnect || error.isConnectionLost()
                          || DamagedDatabaseMessage::isBugcheck(error);
        return reply;
    } catch (const InOutError &error) {
        return AppExceptionMessages::fileError(error.message());
    } catch (const AttachGivenUp &error) {
        return AppExceptionMessages::attachGivenUp(error.database());
    } catch (const std::exception &error) {
        return AppExceptionMessages::otherError(QString::fromStdString(error.what()));
    } catch (...) {
        return AppExceptionMessages::otherError(QString());
    }
}

// A server still out of reach after the loss just told is not attached to again now: the
// attach would tell the same loss a second time, as a start that cannot open its database and
// ends the program. The next use of the connection attaches again and tells what it meets.
bool serverAnswers(const QString &database)
{
    if (!AccountingDatabase::isOnServer(database))
        return true;
    const DatabaseFileProbe probe = DatabaseFileProbe::probePath(database);
    return probe.outcome() != DatabaseFileProbe::Outcome::NotOpened
           || probe.cause() != DatabaseFileProbe::Cause::ServerUnreachable;
}

QString plainText(const std::exception_ptr &exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

TfrmAppException::TfrmAppException(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
}

TfrmAppException::~TfrmAppException()
{
    if (frmAppException == this)
        frmAppException = nullptr;
}

void TfrmAppException::AppException(QObject *Sender, const std::exception_ptr &E)
{
    Q_UNUSED(Sender)
    const AppExceptionMessages::Reply reply = replyFor(E);
    if (reply.message)
        Messages::show(*reply.message);
    if (reply.reconnect)
        reconnect();
}

void TfrmAppException::reconnect()
{
    if (!dm || m_reconnecting)
        return;
    QScopedValueRollback<bool> reconnecting(m_reconnecting, true);
    try {
        dm->Conexao.close();
        if (!serverAnswers(dm->Conexao.parameters().database))
            return;
        dm->Conexao.open();
    } catch (const ProgramTermination &) {
        throw;
    } catch (...) {
        AppException(this, std::current_exception());
    }
}

void AtivaAppException()
{
    if (!frmAppException)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
}

bool handleUncaughtException(QObject *sender, const std::exception_ptr &exception)
{
    try {
        try {
            std::rethrow_exception(exception);
        } catch (const ProgramTermination &) {
            throw;
        } catch (...) {
            if (frmAppException)
                frmAppException->AppException(sender, exception);
            else
                Messages::box(plainText(exception), QCoreApplication::applicationName(),
                              Message::Type::Error);
        }
    } catch (const ProgramTermination &termination) {
        QCoreApplication::exit(termination.exitStatus());
        return true;
    }
    return false;
}
