#include "ProgramTermination.h"

#include <QCoreApplication>

namespace {

constexpr int fatalErrorExitStatus = 1;

[[noreturn]] void endProgram(const ProgramTermination &termination)
{
    QCoreApplication::exit(termination.exitStatus());
    throw termination;
}

} // namespace

void EncerraPrograma()
{
    endProgram(ProgramTermination());
}

void endProgramAfterFatalError(const QString &message)
{
    endProgram(ProgramTermination(fatalErrorExitStatus, message));
}
