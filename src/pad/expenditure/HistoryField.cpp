#include "HistoryField.h"

#include "PadFields.h"

#include "platform/db/RowCursor.h"

QString HistoryField::prefixColumn(const QString &blobExpression)
{
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR %2) AS VARCHAR(%2)) AS PRODU_INICIO")
            .arg(blobExpression)
            .arg(prefixWidth);
}

QString HistoryField::selectWithPrefix(const QString &select, const QString &orderBy)
{
    return QStringLiteral("SELECT R.*, ") + prefixColumn(QStringLiteral("R.PRODU"))
           + QStringLiteral(" FROM (") + select + QStringLiteral(") R ") + orderBy;
}

void HistoryField::prepare(const RowCursor &cursor)
{
    m_blob = cursor.column(u"PRODU");
    m_prefix = cursor.column(u"PRODU_INICIO");
}

QString HistoryField::field(const RowCursor &row) const
{
    const QString prefix = row.text(m_prefix);
    QString cleaned = PadFields::cleanedHistory(prefix);
    const bool cut = prefix.size() >= prefixWidth;
    if (cut && cleaned.size() < PadFields::historyWidth)
        cleaned = PadFields::cleanedHistory(row.text(m_blob));
    return PadFields::historyField(cleaned);
}
