#include "RunInterruption.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/LineBreaks.h"

#include <csignal>
#include <cstdio>

namespace {

QString signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QString::number(signalNumber);
    }
}

QString writtenFiles(const QStringList &written)
{
    return written.size() == 1 ? QStringLiteral("1 arquivo gravado completo (%1)").arg(written[0])
                               : QStringLiteral("%1 arquivos gravados completos (%2)")
                                         .arg(written.size())
                                         .arg(written.join(QStringLiteral(", ")));
}

QString whatIsOnDisk(const RunInterruption::Progress &progress)
{
    if (progress.filesEnded)
        return QStringLiteral(" depois de terminados os arquivos: %1 nesta execução")
                .arg(writtenFiles(progress.written));
    QString text = progress.written.isEmpty()
                           ? QStringLiteral(": nenhum arquivo foi gravado nesta execução")
                           : QStringLiteral(": ") + writtenFiles(progress.written)
                                     + QStringLiteral(" nesta execução");
    if (!progress.inProgress.isEmpty())
        text += QStringLiteral("; o arquivo %1, em andamento, foi descartado")
                        .arg(progress.inProgress);
    if (!progress.written.isEmpty() || !progress.inProgress.isEmpty())
        text += QStringLiteral("; nenhum arquivo seguinte foi gerado");
    return text;
}

} // namespace

RunInterruption::RunInterruption()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    m_signals.emplace(nullptr);
    m_signals->setOnArrival([this](int) { m_cancellation.cancelAll(); });
}

// The signals' handlers are put back as the watcher goes; after the last check they are
// ignored again at once, for the rest of the process's exit.
RunInterruption::~RunInterruption()
{
    forgetConnections();
    m_signals.reset();
    if (m_concluded)
        ignoreSignals();
}

std::optional<int> RunInterruption::runPhases(const std::function<int()> &phases)
{
    int status = 1;
    try {
        status = phases();
    } catch (const DatabaseError &error) {
        if (!arrived() && !error.isConnectionLost())
            throw;
        m_connectionLost = error.message();
    } catch (...) {
        if (!arrived())
            throw;
    }
    if (arrived() || m_connectionLost)
        return std::nullopt;
    return status;
}

void RunInterruption::cancelOnSignal(std::vector<Connection *> connections)
{
    m_cancellation.cancelOn(std::move(connections));
}

void RunInterruption::forgetConnections()
{
    m_cancellation.forget();
}

int RunInterruption::report(const QString &run, const Progress &progress) const
{
    const int signalNumber = TerminationSignals::firstSignal();
    std::fprintf(stderr, "%s\n", qPrintable(message(run, signalNumber, progress)));
    return 128 + signalNumber;
}

// Ignoring first, then asking: a signal is either seen here or discarded, never lost between.
int RunInterruption::conclude(std::optional<int> status, const QString &run,
                              const Progress &progress)
{
    m_concluded = true;
    ignoreSignals();
    if (arrived())
        return report(run, progress);
    if (m_connectionLost) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(connectionLostMessage(run, progress, *m_connectionLost)));
        return 1;
    }
    return status.value_or(1);
}

void RunInterruption::ignoreSignals()
{
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
}

QString RunInterruption::message(const QString &run, int signalNumber, const Progress &progress)
{
    return stopMessage(run, QStringLiteral("pelo sinal ") + signalName(signalNumber), progress);
}

QString RunInterruption::connectionLostMessage(const QString &run, const Progress &progress,
                                               const QString &reason)
{
    return stopMessage(run, QStringLiteral("porque a conexão com o banco de dados foi perdida"),
                       progress)
           + QStringLiteral(" Mensagem do banco de dados: ") + LineBreaks::onOneLine(reason);
}

QString RunInterruption::stopMessage(const QString &run, const QString &cause,
                                     const Progress &progress)
{
    QString text = run + QStringLiteral(" interrompida ") + cause + whatIsOnDisk(progress);
    if (!progress.note.isEmpty())
        text += QStringLiteral("; ") + progress.note;
    return text + u'.';
}
