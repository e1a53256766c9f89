#pragma once

#include <QString>
#include <QStringList>

// Starts Programa with its arguments as a detached process, without waiting for it; true when
// the process was started. The arguments are passed one by one, never through a shell, so a
// file name with blanks or quotes reaches the program unchanged.
bool ExecutaPrograma(const QString &Programa, const QStringList &Argumentos = {});
