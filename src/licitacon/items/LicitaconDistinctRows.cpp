#include "LicitaconDistinctRows.h"

#include "platform/db/RowCursor.h"
#include "platform/db/Value.h"

namespace {

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// One text for each value a column can hold, the same for equal values.
QString valueText(const Value &value)
{
    switch (value.type()) {
    case Value::Type::String:
        return withoutTrailingBlanks(value.toString());
    case Value::Type::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case Value::Type::Date:
        return value.toDate().toString(Qt::ISODate);
    case Value::Type::Time:
        return value.toTime().toString(Qt::ISODateWithMs);
    case Value::Type::DateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case Value::Type::Null:
    case Value::Type::Int64:
    case Value::Type::Decimal:
    case Value::Type::Bytes:
        break;
    }
    return value.toString();
}

} // namespace

void LicitaconDistinctRows::add(const RowCursor &row)
{
    // Each value is written with its length, so that no text can pass for two values.
    QString key;
    for (const int column : m_columns) {
        if (row.isNull(column)) {
            key += u'-';
            continue;
        }
        const QString text = valueText(row.value(column));
        key += QString::number(text.size()) + u':' + text;
    }
    m_keys.insert(key);
}
