#include "ProgramTermination.h"

#include <QCoreApplication>

void EncerraPrograma()
{
    QCoreApplication::exit(0);
    throw ProgramTermination();
}
