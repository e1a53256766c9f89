#include "RunStopAccount.h"

#include "shell/EngineText.h"

#include "platform/db/DatabaseError.h"

QString RunStopAccount::stopped(const QString &run, const QString &cause, const Progress &progress)
{
    QString text = run + QStringLiteral(" interrompida ") + cause + whatIsOnDisk(progress);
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
    return EngineText::labelled(reason);
}

// The message's own line breaks are the program's (CR); the account begins on a line of its own
// after whatever the handler puts before it.
DatabaseError RunStopAccount::connectionLostError(const QString &run, const Progress &progress,
                                                  const DatabaseError &error)
{
    return DatabaseError(QStringLiteral("\r\r") + connectionLost(run, progress) + u'\r'
                                 + engineText(error.message()),
                         error.sqlCode(), error.gdsCodes());
}

QString RunStopAccount::whatIsOnDisk(const Progress &progress)
{
    if (progress.filesEnded)
        return QStringLiteral(" depois de terminados os arquivos: %1 nesta execução")
                       .arg(writtenFiles(progress.written))
               + documents(progress.documents);
    QString text = progress.written.isEmpty()
                           ? QStringLiteral(": nenhum arquivo foi gravado nesta execução")
                           : QStringLiteral(": ") + writtenFiles(progress.written)
                                     + QStringLiteral(" nesta execução");
    text += documents(progress.documents);
    if (!progress.inProgress.isEmpty())
        text += QStringLiteral("; o arquivo %1, em andamento, foi descartado")
                        .arg(progress.inProgress);
    if (progress.filesLeft && (!progress.written.isEmpty() || !progress.inProgress.isEmpty()))
        text += QStringLiteral("; nenhum arquivo seguinte foi gerado");
    return text;
}

QString RunStopAccount::writtenFiles(const QStringList &written)
{
    return written.size() == 1 ? QStringLiteral("1 arquivo gravado completo (%1)").arg(written[0])
                               : QStringLiteral("%1 arquivos gravados completos (%2)")
                                         .arg(written.size())
                                         .arg(written.join(QStringLiteral(", ")));
}

// The documents are many (thousands in a large run): their count, not their names.
QString RunStopAccount::documents(int count)
{
    if (count == 0)
        return QString();
    return count == 1
                   ? QStringLiteral("; 1 documento foi gravado completo na pasta")
                   : QStringLiteral("; %1 documentos foram gravados completos na pasta").arg(count);
}
