#pragma once

#include <QApplication>

// The application object. Its event dispatch is where an exception that no slot or event
// handler caught ends up: it goes to the global exception handler and the event loop goes on,
// or, for ProgramTermination, the event loops end.
class ZobriaApplication : public QApplication
{
    Q_OBJECT

public:
    ZobriaApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How many events are being handled at this moment, one inside another: more than one while
    // a handler runs an event loop of its own (a message box, the window's events handled while
    // the engine works) and an event of that loop is handled.
    static int eventsInHandling() { return s_eventsInHandling; }

private:
    static int s_eventsInHandling;
};
