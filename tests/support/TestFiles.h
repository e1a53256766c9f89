#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's whole content as the test reads it back; empty when the file cannot be opened.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
