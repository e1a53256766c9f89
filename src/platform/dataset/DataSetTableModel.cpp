#include "DataSetTableModel.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValue.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/LineBreaks.h"

#include <QBrush>
#include <QScopeGuard>

DataSetTableModel::DataSetTableModel(ClientDataSet &dataSet, std::vector<DataSetColumn> columns,
                                     QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
    , m_columns(std::move(columns))
{ }

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_rowsBeforePacket >= 0 ? m_rowsBeforePacket : m_dataSet.RecordCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DataSetTableModel::fieldIndex(int section) const
{
    const Field *field = m_dataSet.FindField(m_columns.at(section).fieldName);
    return field ? field->Index() : -1;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const int field = fieldIndex(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text of a cell too narrow for it
        // A text's CR line breaks show as breaks; a view shows a CR as nothing.
        return field < 0 ? QString()
                         : LineBreaks::asLineFeeds(text(index.row(), index.column(), field));
    case Qt::EditRole:
        return field < 0 ? QString() : text(index.row(), index.column(), field);
    case Qt::TextAlignmentRole:
        if (m_columns.at(index.column()).amountDecimals)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::BackgroundRole:
        return background(index.row(), index.column());
    case Qt::ForegroundRole:
        return QBrush(m_colours.text);
    case PickListRole:
        return m_columns.at(index.column()).pickList;
    default:
        return QVariant();
    }
}

QString DataSetTableModel::text(int row, int section, int field) const
{
    const Value value = m_dataSet.RecordValue(row, field);
    const std::optional<int> decimals = m_columns.at(section).amountDecimals;
    if (decimals && !value.isNull())
        return FloatFormat::grouped(value.toDouble(), *decimals, FormatSettings::brazilian());
    return FieldValue::toText(m_dataSet.Fields(field).DataType(), value);
}

QVariant DataSetTableModel::background(int row, int section) const
{
    const DataSetColumn &column = m_columns.at(section);
    const int field = fieldIndex(section);
    if (column.cellColour && field >= 0) {
        if (const auto colour = column.cellColour(m_dataSet.RecordValue(row, field)))
            return QBrush(*colour);
    }
    if (row + 1 == m_dataSet.RecNo())
        return QBrush(m_colours.current);
    // Record numbers count from 1: the first row is odd.
    return QBrush(row % 2 == 0 ? m_colours.odd : m_colours.even);
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    // No size hint: the header would take its height from it. The grid sets the widths.
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    return QVariant();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    const int field = fieldIndex(index.column());
    if (field >= 0 && !m_columns.at(index.column()).readOnly && !m_dataSet.Fields(field).ReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_dataSet.SetRecNo(index.row() + 1);
    const int recordsBefore = m_dataSet.RecordCount();
    bool refused = false;
    try {
        m_dataSet.Edit();
        m_dataSet.Fields(fieldIndex(index.column())).SetAsString(value.toString());
        refused = m_dataSet.LastChangeRefused();
        m_dataSet.Post();
    } catch (...) {
        m_dataSet.Cancel();
        throw;
    }
    // The record may have moved (index order) or left the filter; otherwise the rows stand and
    // the view keeps its editors and current cell.
    const bool rowsStand = m_dataSet.RecordCount() == recordsBefore && !m_dataSet.Filtered()
                           && m_dataSet.IndexFieldNames().isEmpty();
    if (rowsStand && rowCount() > 0)
        emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    else
        refresh();
    if (refused)
        emit cellRefused(index.row(), index.column());
    return true;
}

int DataSetTableModel::currentRow() const
{
    return m_dataSet.RecNo() - 1;
}

bool DataSetTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataSet.MoreRecordsAvailable();
}

void DataSetTableModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int first = rowCount();
    m_rowsBeforePacket = first;
    auto announced = qScopeGuard([this] { m_rowsBeforePacket = -1; });
    m_dataSet.GetNextPacket();
    // A filter may hide some of the packet's records.
    const int added = m_dataSet.RecordCount() - first;
    if (added <= 0)
        return;
    beginInsertRows(QModelIndex(), first, first + added - 1);
    m_rowsBeforePacket = -1;
    endInsertRows();
}

void DataSetTableModel::setCurrentRow(int row)
{
    const int previousRow = m_dataSet.RecNo() - 1;
    m_dataSet.SetRecNo(row + 1);
    const int last = columnCount() - 1;
    for (int changed : {previousRow, row}) {
        if (changed >= 0 && changed < rowCount() && last >= 0)
            emit dataChanged(index(changed, 0), index(changed, last), {Qt::BackgroundRole});
    }
}

void DataSetTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}
