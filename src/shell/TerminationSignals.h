#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a session that ends, Ctrl+C in a terminal) into a call on the
// thread that created the instance, from its event loop: the signal handler only writes the
// signal's number into a pipe that the loop reads. While an instance lives the database client
// library leaves those signals to the program instead of shutting its connections down. One
// instance at a time; the previous handlers are put back when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void(int signalNumber)> onSignal,
                                QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void readSignal();

    std::function<void(int signalNumber)> m_onSignal;
    int m_readEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
