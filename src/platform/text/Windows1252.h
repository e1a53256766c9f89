#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 ("ANSI") code page that every file and every NONE/WIN1252 database text of
// the system uses. Characters with no place in the code page are written as "?".
namespace Windows1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// Appends the encoded text to bytes (what encode() gives), for a writer that reuses one buffer.
void appendEncoded(QStringView text, QByteArray &bytes);

} // namespace Windows1252
