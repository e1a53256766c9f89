#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

// Whole PAD files of entity 1 of basic.sql written by hand: header, detail lines and trailer;
// WrittenPadFile reads the written ones back.
namespace PadFileText {

// The plain header of a run of entity 1 ending on end.
QString header(const QDate &end);
// The file's bytes: the header and the lines with CR LF, the trailer with the line count and
// no line end.
QByteArray file(const QDate &end, const QStringList &lines);

} // namespace PadFileText
