#include "HistoryField.h"

#include "LineFields.h"

#include "pad/PadRow.h"

QString HistoryField::prefixColumn(const QString &blobExpression)
{
    return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) <= %2 THEN CAST(%1 AS VARCHAR(%2)) END "
                          "AS PRODU_INICIO")
            .arg(blobExpression)
            .arg(prefixWidth);
}

QString HistoryField::selectWithPrefix(const QString &select, const QString &orderBy)
{
    return QStringLiteral("SELECT R.*, ") + prefixColumn(QStringLiteral("R.PRODU"))
           + QStringLiteral(" FROM (") + select + QStringLiteral(") R ") + orderBy;
}

void HistoryField::prepare(const PadRow &cursor)
{
    // An empty history is written as the layout's "NADA INFORMADO".
    m_blob = cursor.optionalColumn(u"PRODU");
    m_prefix = cursor.optionalColumn(u"PRODU_INICIO");
}

void HistoryField::append(const PadRow &row, LineFields &fields) const
{
    const int column = row.isNull(m_prefix) ? m_blob : m_prefix;
    fields.history(row.textWithoutLineBreaks(column));
}
