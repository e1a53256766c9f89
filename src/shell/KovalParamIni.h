#pragma once

#include <QString>

// Section KOVAL of KOVALPARAM.INI, in the folder of location code "D": the choices the export
// screens keep between sessions.
namespace KovalParamIni {

QString path();
QString read(const QString &key);
// Writes the file at once; a file that cannot be written raises InOutError.
void write(const QString &key, const QString &value);

} // namespace KovalParamIni
