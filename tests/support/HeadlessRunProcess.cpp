#include "HeadlessRunProcess.h"
#include "WaitBound.h"

#include "googletest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

HeadlessRunProcess::HeadlessRunProcess(const QString &program, const QStringList &arguments,
                                       const QString &outputFolder, const QString &outputOption,
                                       const QStringList &nameFilters)
    : m_output(outputFolder)
    , m_nameFilters(nameFilters)
{
    m_process.start(program, arguments + QStringList {outputOption, m_output});
}

const char *HeadlessRunProcess::signalName(int signalNumber)
{
    return signalNumber == SIGINT ? "SIGINT" : "SIGTERM";
}

std::optional<std::string> HeadlessRunProcess::signalAt(const SignalMoment &moment,
                                                        qint64 runMilliseconds,
                                                        const QByteArray &done)
{
    if (!waitUntilOpen())
        return std::nullopt;
    std::string when = "after the last file";
    if (moment.fraction) {
        const qint64 delay = qint64(double(runMilliseconds) * *moment.fraction);
        when = std::to_string(delay) + " ms of " + std::to_string(runMilliseconds);
        m_signalAfterDone = !signalAfter(delay, moment.signalNumber, done);
    } else {
        if (!waitForLine(done))
            return std::nullopt;
        signal(moment.signalNumber);
        m_signalAfterDone = true;
    }
    return when + ' ' + signalName(moment.signalNumber);
}

bool HeadlessRunProcess::endedBeforeTheSignal()
{
    return m_signalAfterDone && finish() && !crashed() && exitCode() == 0;
}

void HeadlessRunProcess::skipLeakCheckAtExit()
{
    const QByteArray options = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "detect_leaks=0");
}

bool HeadlessRunProcess::waitForLine(const QByteArray &start)
{
    const QDeadlineTimer deadline(WaitBound::milliseconds);
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            if (readLine().startsWith(start))
                return true;
        }
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
            return false;
    }
    return false;
}

std::optional<qint64> HeadlessRunProcess::timeOfWholeRun(const QByteArray &opened,
                                                         const QByteArray &done)
{
    if (!waitForLine(opened))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    if (!waitForLine(done))
        return std::nullopt;
    const qint64 milliseconds = clock.elapsed();
    if (!finish() || crashed() || exitCode() != 0)
        return std::nullopt;
    return milliseconds;
}

bool HeadlessRunProcess::signalAfter(qint64 milliseconds, int signalNumber, const QByteArray &done)
{
    QThread::msleep(milliseconds);
    m_process.waitForReadyRead(0);
    bool inside = true;
    while (m_process.canReadLine()) {
        if (readLine().startsWith(done))
            inside = false;
    }
    signal(signalNumber);
    return inside;
}

QByteArray HeadlessRunProcess::readLine()
{
    const QByteArray line = m_process.readLine();
    m_console += QString::fromLocal8Bit(line);
    return line;
}

void HeadlessRunProcess::signal(int signalNumber)
{
    m_sinceSignal.start();
    ::kill(pid_t(m_process.processId()), signalNumber);
}

bool HeadlessRunProcess::finish()
{
    const bool finished = m_process.state() == QProcess::NotRunning
                          || m_process.waitForFinished(2 * WaitBound::milliseconds);
    if (m_sinceSignal.isValid() && m_signalToEnd < 0)
        m_signalToEnd = m_sinceSignal.elapsed();
    m_console += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
    return finished;
}

QString HeadlessRunProcess::said()
{
    if (m_process.state() != QProcess::NotRunning)
        finish();
    return m_console + m_errors;
}

QStringList HeadlessRunProcess::outputFiles() const
{
    QStringList names = QDir(m_output).entryList(m_nameFilters, QDir::Files | QDir::Hidden);
    names.sort(Qt::CaseInsensitive);
    return names;
}

// "... 2 arquivos gravados completos (A.txt, B.txt) ...", "1 arquivo gravado completo (A.txt)"
// or "nenhum arquivo foi gravado".
QStringList HeadlessRunProcess::filesSaidWritten() const
{
    static const QRegularExpression written(
            QStringLiteral("arquivos? gravados? completos? \\(([^)]*)\\)"));
    const QRegularExpressionMatch match = written.match(m_errors);
    if (!match.hasMatch())
        return {};
    QStringList names = match.captured(1).split(QStringLiteral(", "));
    names.sort(Qt::CaseInsensitive);
    return names;
}

void HeadlessRunProcess::expectStoppedBy(int signalNumber, const std::string &run,
                                         const QStringList &cutFiles, const std::string &when)
{
    EXPECT_FALSE(crashed()) << when;
    EXPECT_LT(millisecondsFromSignalToEnd(), stopMilliseconds) << when;
    EXPECT_EQ(exitCode(), 128 + signalNumber) << when << '\n' << said().toStdString();
    EXPECT_THAT(errors().toStdString(),
                testing::HasSubstr(run + " interrompida pelo sinal " + signalName(signalNumber)))
            << when;
    EXPECT_EQ(filesSaidWritten(), outputFiles()) << when << '\n' << errors().toStdString();
    EXPECT_EQ(cutFiles, QStringList()) << when;
    EXPECT_THAT(said().toStdString(), testing::Not(testing::HasSubstr("Cancelada"))) << when;
    // Nothing else in English: no warning of a statement or transaction the stop ended.
    EXPECT_FALSE(errors().contains(u"failed", Qt::CaseInsensitive)) << when << '\n'
                                                                    << errors().toStdString();
}

void HeadlessRunProcess::expectFilesLeftSaid(int filesToWrite, const std::string &when) const
{
    const bool discarded = m_errors.contains(u"em andamento, foi descartado");
    const qsizetype ended = filesSaidWritten().size() + (discarded ? 1 : 0);
    EXPECT_EQ(m_errors.contains(u"nenhum arquivo seguinte foi gerado"),
              ended > 0 && ended < filesToWrite)
            << when << '\n'
            << m_errors.toStdString();
}

void HeadlessRunProcess::expectEndedOnALockedRecord(const std::string &record,
                                                    const std::string &note,
                                                    const std::string &when)
{
    EXPECT_FALSE(crashed()) << when;
    EXPECT_EQ(exitCode(), 1) << when << said().toStdString();
    const std::string errors = m_errors.toStdString();
    for (const std::string &text :
         {std::string("Acesso ao registro foi negado."),
          std::string("O mesmo esta em uso por outro usuário."),
          std::string("Verifique, ou tente mais tarde."), "Registro: " + record, note})
        EXPECT_THAT(errors, testing::HasSubstr(text)) << when;
    EXPECT_EQ(errors.find("deadlock"), std::string::npos) << when << errors;
    EXPECT_EQ(errors.find("lock time-out"), std::string::npos) << when << errors;
}

QStringList HeadlessRunProcess::filesNotWhole(
        const std::function<bool(const QString &name, const QByteArray &bytes)> &whole) const
{
    QStringList notWhole;
    const QDir folder(m_output);
    for (const QString &name : folder.entryList(m_nameFilters, QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || !whole(name, file.readAll()))
            notWhole.append(name);
    }
    return notWhole;
}
