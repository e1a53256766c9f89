#pragma once

#include <QStringList>

#include <map>
#include <string>

class Connection;

// The records of tables that the connection has read since it attached, as the engine's
// monitoring tables count them: one after another without an index (a statement that should find
// an entity's rows through an index and reads the whole table instead shows here), or in all.
namespace TableReads {

// Per table name.
using Counts = std::map<std::string, qint64>;

Counts sequential(Connection &connection, const QStringList &tables);
qint64 all(Connection &connection, const QString &table);

} // namespace TableReads
