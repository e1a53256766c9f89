#include "ExecutaPrograma.h"

#include <QProcess>

bool ExecutaPrograma(const QString &Programa, const QStringList &Argumentos)
{
    return QProcess::startDetached(Programa, Argumentos);
}
