/*
 * Grid model over a ClientDataSet that blanks the first column's display text and, when a colour
 * function is given, answers the foreground role of each row from it. markAt gives
 * SentStatusDelegate the row's ENVIOU_TCE value.
 */
#include "SentListModel.h"

#include "platform/dataset/ClientDataSet.h"

#include <QBrush>

SentListModel::SentListModel(ClientDataSet &dataSet, std::vector<DataSetColumn> columns,
                             TextColour textColour, QObject *parent)
    : DataSetTableModel(dataSet, std::move(columns), parent)
    , m_textColour(std::move(textColour))
{ }

QVariant SentListModel::data(const QModelIndex &index, int role) const
{
    // Only the display role is blanked, so the Status column's other roles still come from the
    // dataset.
    if (index.isValid() && index.column() == 0 && role == Qt::DisplayRole)
        return QString();
    if (index.isValid() && role == Qt::ForegroundRole && m_textColour)
        return QBrush(m_textColour(index.row()));
    return DataSetTableModel::data(index, role);
}

QString SentListModel::markAt(int row) const
{
    const Field *mark = dataSet().FindField(u"ENVIOU_TCE");
    // A dataset without ENVIOU_TCE gives an empty mark, which imageOf shows as the empty box.
    if (!mark)
        return QString();
    return dataSet().RecordValue(row, mark->Index()).toString();
}
