#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class Connection;
class RowFormat;
struct NamedStatement;

// Streams a statement's rows into lines: one row at a time from a forward cursor, each accepted
// row formatted into one reused buffer and handed on before the next is fetched, so a result of
// any size costs the same memory.
class RowStream
{
public:
    using LineSink = std::function<void(QStringView line)>;

    // One line per row the format accepts; true when the statement had rows, accepted or not.
    static bool write(Connection &connection, const NamedStatement &statement, RowFormat &format,
                      QString &lineBuffer, const LineSink &writeLine);
};
