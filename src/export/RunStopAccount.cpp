/*
 * Composes the sentence that tells what a stopped run left on the disk, and attaches it to the
 * error the run failed with. stopped() joins run, cause and whatIsOnDisk(), which picks one of
 * three cases: files all ended, output folder gone, or the usual listing of written, discarded and
 * unbegun files with the documents. failed() and connectionLostError() rebuild the error as its
 * own kind, keeping its codes, with the account after or before the engine's text.
 */
#include "RunStopAccount.h"

#include "OutputFolder.h"

#include "platform/dataset/DataSetError.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/InOutError.h"

#include <stdexcept>

QString RunStopAccount::stopped(const QString &run, const QString &cause, const Progress &progress)
{
    // With run "Geração", cause "por esse erro" and only A written, this gives "Geração
    // interrompida por esse erro: 1 arquivo gravado completo (A) nesta execução."
    QString text = run + QStringLiteral(" interrompida ") + cause + whatIsOnDisk(progress);
    // The note joins the same sentence after a semicolon, before the closing period.
    if (!progress.note.isEmpty())
        text += QStringLiteral("; ") + progress.note;
    return text + u'.';
}

QString RunStopAccount::connectionLost(const QString &run, const Progress &progress)
{
    return stopped(run, QStringLiteral("porque a conexão com o banco de dados foi perdida"),
                   progress);
}

QString RunStopAccount::engineText(const QString &reason)
{
    return QStringLiteral("Mensagem do banco de dados: ") + reason;
}

// The message's own line breaks are the program's (CR); the account begins on a line of its own
// after whatever the handler puts before it.
DatabaseError RunStopAccount::connectionLostError(const QString &run, const Progress &progress,
                                                  const DatabaseError &error)
{
    // CR separates the parts: two before the account, so it starts on a line of its own, and one
    // before the engine's text.
    return DatabaseError(QStringLiteral("\r\r") + connectionLost(run, progress) + u'\r'
                                 + engineText(error.message()),
                         error.sqlCode(), error.gdsCodes());
}

std::exception_ptr RunStopAccount::failed(const std::exception_ptr &error, const QString &run,
                                          const Progress &progress)
{
    // With nothing begun the disk is untouched, so the exception given is returned unchanged.
    if (!filesBegun(progress))
        return error;
    const QString account
            = QStringLiteral("\r\r") + stopped(run, QStringLiteral("por esse erro"), progress);
    // Rethrowing sorts the error by kind; each catch rebuilds that kind with the account after its
    // message, DatabaseError keeping its SQL and GDS codes.
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &failure) {
        return std::make_exception_ptr(
                DatabaseError(failure.message() + account, failure.sqlCode(), failure.gdsCodes()));
    } catch (const InOutError &failure) {
        return std::make_exception_ptr(InOutError(failure.message() + account));
    } catch (const DataSetError &failure) {
        return std::make_exception_ptr(DataSetError(failure.message() + account));
    } catch (const std::exception &failure) {
        // Any other std::exception becomes a plain runtime_error, so its own type is not kept.
        return std::make_exception_ptr(std::runtime_error(failure.what() + account.toStdString()));
    } catch (...) {
        // Something that is not a std::exception carries no text to extend, so it goes on as it
        // was.
        return error;
    }
}

bool RunStopAccount::filesBegun(const Progress &progress)
{
    // Any trace of a begun run counts, including documents saved before any file began.
    return progress.filesEnded || !progress.written.isEmpty() || !progress.inProgress.isEmpty()
           || progress.documents > 0;
}

QString RunStopAccount::whatIsOnDisk(const Progress &progress)
{
    // Once all files ended, only the files written and the documents are told; no file was
    // discarded or left.
    if (progress.filesEnded)
        return QStringLiteral(" depois de terminados os arquivos: %1 nesta execução")
                       .arg(writtenFiles(progress.written))
               + documents(progress.documents);
    const QString gone = folderGone(progress);
    // A vanished folder replaces the usual listing, since its files went with it; the discarded
    // and unbegun files still follow.
    if (!gone.isEmpty())
        return gone + afterTheWrittenFiles(progress);
    QString text = progress.written.isEmpty()
                           ? QStringLiteral(": nenhum arquivo foi gravado nesta execução")
                           : QStringLiteral(": ") + writtenFiles(progress.written)
                                     + QStringLiteral(" nesta execução");
    text += documents(progress.documents) + afterTheWrittenFiles(progress);
    // A file the run did not finish never replaces an older one of its name.
    if (!progress.inProgress.isEmpty() || (progress.filesLeft && !progress.written.isEmpty()))
        text += QStringLiteral("; os demais arquivos da pasta ficaram como estavam");
    return text;
}

// The folder existed when the run began: one that is no more was removed during the run, and
// the files written into it went with it.
QString RunStopAccount::folderGone(const Progress &progress)
{
    // An empty outputFolder skips the check entirely.
    if (progress.outputFolder.isEmpty() || OutputFolder::exists(progress.outputFolder))
        return QString();
    const QString gone = QStringLiteral(": a pasta %1 deixou de existir durante a geração")
                                 .arg(progress.outputFolder);
    if (progress.written.isEmpty())
        return gone + QStringLiteral("; nenhum arquivo foi gravado nesta execução");
    return gone + QStringLiteral(", e com ela ") + writtenFiles(progress.written)
           + QStringLiteral(" nesta execução");
}

QString RunStopAccount::afterTheWrittenFiles(const Progress &progress)
{
    QString text;
    if (!progress.inProgress.isEmpty())
        text += QStringLiteral("; o arquivo %1, em andamento, foi descartado")
                        .arg(progress.inProgress);
    // Nothing later is reported only when something was written or in progress; otherwise the
    // listing already says that no file was written.
    if (progress.filesLeft && (!progress.written.isEmpty() || !progress.inProgress.isEmpty()))
        text += QStringLiteral("; nenhum arquivo seguinte foi gerado");
    return text;
}

QString RunStopAccount::writtenFiles(const QStringList &written)
{
    // {A, B} gives "2 arquivos gravados completos (A, B)".
    return written.size() == 1 ? QStringLiteral("1 arquivo gravado completo (%1)").arg(written[0])
                               : QStringLiteral("%1 arquivos gravados completos (%2)")
                                         .arg(written.size())
                                         .arg(written.join(QStringLiteral(", ")));
}

// The documents are many (thousands in a large run): their count, not their names.
QString RunStopAccount::documents(int count)
{
    // Zero documents adds no clause at all.
    if (count == 0)
        return QString();
    return count == 1
                   ? QStringLiteral("; 1 documento foi gravado completo na pasta")
                   : QStringLiteral("; %1 documentos foram gravados completos na pasta").arg(count);
}
