#pragma once

#include "ProgramProcess.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

// A virtual screen with a real window manager, as a clerk's desktop: the X server, a window
// manager that hands the focus between the windows of its clients, and clicks that come through
// the X server as a mouse's do. What it needs of the machine is looked for first: missing()
// names what is not installed. Ended (window manager, then screen) with the object.
class VirtualDesktop
{
public:
    static constexpr int width = 1280;
    static constexpr int height = 1024;

    // The programs the desktop needs that the machine does not have, empty when all are there.
    static QStringList missing()
    {
        QStringList absent;
        for (const char *program : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                absent.append(QString::fromLatin1(program));
        }
        return absent;
    }

    VirtualDesktop() = default;
    ~VirtualDesktop()
    {
        for (QProcess *process : {&m_windowManager, &m_screen}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
    }
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // Starts the screen, then the window manager, and waits until it manages the screen; the
    // reason it could not, empty once it does. readyFile is a path the manager creates once
    // started.
    QString start(const QString &readyFile)
    {
        m_screen.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("%1x%2x24").arg(width).arg(height)});
        const QDeadlineTimer deadline(startMilliseconds);
        while (!m_screen.canReadLine() && m_screen.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            m_screen.waitForReadyRead(100);
        const QByteArray number = m_screen.readLine().trimmed();
        if (number.isEmpty())
            return QStringLiteral("the X server did not start: ")
                   + QString::fromLocal8Bit(m_screen.readAllStandardError());
        m_display = u':' + QString::fromLatin1(number);
        m_windowManager.setProcessEnvironment(environment());
        m_windowManager.start(QStringLiteral("openbox"),
                              {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch ") + readyFile});
        while (!QFile::exists(readyFile) && m_windowManager.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            QThread::msleep(50);
        if (!QFile::exists(readyFile))
            return QStringLiteral("the window manager did not start: ")
                   + QString::fromLocal8Bit(m_windowManager.readAllStandardError());
        return {};
    }

    // The environment of a program shown on this screen.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment shown = QProcessEnvironment::systemEnvironment();
        shown.insert(QStringLiteral("DISPLAY"), m_display);
        shown.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return shown;
    }

    // The process whose window has the focus, as the window manager tells it; 0 when none.
    qint64 activeWindowProcess() const
    {
        return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")})
                .trimmed()
                .toLongLong();
    }

    // A click of the left button at the point of the screen, through the X server.
    void click(QPoint point) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
                 QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

private:
    QByteArray xdotool(const QStringList &arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10'000);
        return tool.readAllStandardOutput();
    }

    QProcess m_screen;
    QProcess m_windowManager;
    QString m_display;
};
