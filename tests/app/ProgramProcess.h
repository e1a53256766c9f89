#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

// How long the program may take to reach the moment a test acts at.
constexpr int startMilliseconds = 60'000;

// A program process on the sample, the real program or the harness that drives it to a
// screen. It is killed at the end of the test if it is still there.
class ProgramProcess
{
public:
    ProgramProcess(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment
                   = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
    }
    ~ProgramProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10'000);
        }
    }
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

    // Waits until the process prints the line, or a minute passes or it ends first.
    bool waitForLine(const QByteArray &line) { return !waitForLineStartingWith(line).isNull(); }

    // The first line the process prints from now on that starts with the words, trimmed; null
    // when a minute passes or the process ends first.
    QByteArray waitForLineStartingWith(const QByteArray &words)
    {
        return waitForLineStartingWith(words, startMilliseconds);
    }

    // The same within the milliseconds given.
    QByteArray waitForLineStartingWith(const QByteArray &words, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        for (;;) {
            // What a process that has ended printed is still read.
            const bool ended = !running();
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(words))
                    return line;
            }
            if (ended || deadline.hasExpired())
                return {};
            m_process.waitForReadyRead(100);
        }
    }

    // Sends the signal and waits up to ten seconds for the end: the milliseconds it took, or -1
    // when the process is still there (it is killed then).
    qint64 signalAndWait(int signalNumber)
    {
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(pid()), signalNumber);
        if (!m_process.waitForFinished(10'000)) {
            m_process.kill();
            m_process.waitForFinished(10'000);
            return -1;
        }
        return clock.elapsed();
    }

    // True once the process has ended by itself, false when it is still there after the time.
    bool waitForEnd(int milliseconds) { return m_process.waitForFinished(milliseconds); }

    bool exitedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return m_process.exitCode(); }
    QString said()
    {
        return QString::fromLocal8Bit(m_process.readAll() + m_process.readAllStandardError());
    }

private:
    QProcess m_process;
};
