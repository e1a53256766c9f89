#pragma once

#include <QString>

// Thrown by EncerraPrograma to end the program from wherever the request is made: unwinding
// runs the destructors on the way (a transaction guard rolls back), and the start code or the
// application's event dispatch catches it and ends the program with its exit status. It
// deliberately does not derive from std::exception, so a handler that catches errors cannot
// swallow it.
class ProgramTermination final
{
public:
    explicit ProgramTermination(int exitStatus = 0, const QString &reason = QString())
        : m_exitStatus(exitStatus)
        , m_reason(reason)
    { }

    int exitStatus() const { return m_exitStatus; }
    // The message the user was shown about a fatal error; empty for an ordinary end.
    const QString &reason() const { return m_reason; }

private:
    int m_exitStatus;
    QString m_reason;
};

// Ends the program: leaves every running event loop and throws ProgramTermination, so the code
// after the call does not run. Works before the event loop starts (the start code catches it)
// and inside it (the application's notify catches it).
[[noreturn]] void EncerraPrograma();

// The same after a fatal error that the user has just been shown (message): the program ends
// with a non-zero exit status.
[[noreturn]] void endProgramAfterFatalError(const QString &message);
