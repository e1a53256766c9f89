#include "VersaoPrograma.h"

#include <QCoreApplication>

QString VersaoPrograma()
{
    return QCoreApplication::applicationVersion();
}
