#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// A run's files in the folder: the court's text files, whatever the case of their extension, in
// order.
inline QStringList runFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")},
                                               QDir::Files);
    names.sort(Qt::CaseInsensitive);
    return names;
}
