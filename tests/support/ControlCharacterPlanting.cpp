#include "ControlCharacterPlanting.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The text columns of the database's tables: views and system tables are left out.
std::vector<std::pair<QString, QString>> textColumns(Connection &database)
{
    Query columns(database,
                  QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name) "
                                 "from rdb$relation_fields rf "
                                 "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                 "join rdb$relations r on r.rdb$relation_name = "
                                 "rf.rdb$relation_name "
                                 "where r.rdb$view_blr is null "
                                 "and coalesce(r.rdb$system_flag, 0) = 0 "
                                 "and f.rdb$computed_blr is null "
                                 "and (f.rdb$field_type in (14, 37) "
                                 "or (f.rdb$field_type = 261 and f.rdb$field_sub_type = 1)) "
                                 "order by 1, 2"));
    columns.execute();
    std::vector<std::pair<QString, QString>> found;
    while (columns.next())
        found.emplace_back(columns.value(0).toString(), columns.value(1).toString());
    return found;
}

// The column's value with its separators made control characters.
QString planted(const QString &column)
{
    QString value = QStringLiteral("trim(trailing from \"%1\")").arg(column);
    for (const auto &[separator, control] :
         {std::pair {".", 10}, std::pair {" ", 13}, std::pair {"/", 9}, std::pair {"-", 31}}) {
        value = QStringLiteral("replace(%1, '%2', ascii_char(%3))")
                        .arg(value, QString::fromLatin1(separator))
                        .arg(control);
    }
    return value;
}

} // namespace

QStringList ControlCharacterPlanting::plant(Connection &database, const QStringList &leftOut)
{
    QStringList plantedColumns;
    for (const auto &[table, column] : textColumns(database)) {
        const QString name = table + u'.' + column;
        if (leftOut.contains(name) || leftOut.contains(column))
            continue;
        Query(database, QStringLiteral("update \"%1\" set \"%2\" = %3 where \"%2\" is not null")
                                .arg(table, column, planted(column)))
                .execute();
        plantedColumns << name;
    }
    return plantedColumns;
}

bool ControlCharacterPlanting::holdsOnlyItsLineEnd(const QByteArray &line)
{
    return line.endsWith('\r') && std::none_of(line.cbegin(), line.cend() - 1, [](char byte) {
               return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f;
           });
}
