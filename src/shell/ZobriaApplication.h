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
};
