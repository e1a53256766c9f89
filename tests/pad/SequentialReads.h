#pragma once

#include <QString>

class Connection;

// The records of a table that the connection has read one after another, without an index, since
// it attached, as the engine's monitoring tables count them: a statement that should find an
// entity's rows through an index and reads the whole table instead shows here.
namespace SequentialReads {

qint64 of(Connection &connection, const QString &table);

} // namespace SequentialReads
