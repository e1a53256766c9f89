#pragma once

#include <QObject>

#include <exception>

// The global exception handler: receives every exception that nothing else caught, from the
// application's event dispatch and from the start code, and shows it as a Portuguese message;
// the program goes on. One instance, frmAppException, created by AtivaAppException and owned
// by it until the program ends.
class TfrmAppException : public QObject
{
    Q_OBJECT

public:
    explicit TfrmAppException(QObject *parent = nullptr);
    ~TfrmAppException() override;

    // Shows the message for the exception E. A lost connection also reopens dm->Conexao; when
    // that fails, the new error is shown the same way, without another attempt.
    void AppException(QObject *Sender, const std::exception_ptr &E);

private:
    void reconnect();

    bool m_reconnecting = false;
};

extern TfrmAppException *frmAppException;

// Makes TfrmAppException::AppException the application's exception handler; calling it again
// changes nothing.
void AtivaAppException();

// What the application's event dispatch and the start code do with an exception that reached
// them: ProgramTermination ends the event loops; anything else goes to the installed handler,
// or, before one is installed, is shown with its own text. Returns true when the program is to
// end.
bool handleUncaughtException(QObject *sender, const std::exception_ptr &exception);
