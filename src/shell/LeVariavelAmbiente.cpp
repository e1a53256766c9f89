#include "LeVariavelAmbiente.h"

QString LeVariavelAmbiente(const QString &Nome)
{
    return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}
