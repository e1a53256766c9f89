#pragma once

#include "platform/dataset/DataSetColumn.h"

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

class ClientDataSet;

// The colours of a grid's rows: odd and even record numbers, the current record, the text.
struct RowColours
{
    QColor odd = QColor(218, 218, 197);
    QColor even = QColor(249, 249, 247);
    QColor current = QColor(247, 222, 156);
    QColor text = QColor(0, 0, 0);
};

// A table model over a client dataset for grids: one row per visible record, one column per
// DataSetColumn. It reads the dataset in place (no copy) and does not own it; after the dataset
// was reopened, filtered or changed elsewhere, call refresh(). The current record of the
// dataset is the grid's selected row. An edit moves to the record, posts the new text into the
// field and lets the dataset's errors propagate (the record is cancelled first). A cell's tool tip
// is its whole text. A dataset read
// in packets gives the view its next packet when the view scrolls to the last row read.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The codes of a column's pick list (QStringList).
    static constexpr int PickListRole = Qt::UserRole + 1;

    DataSetTableModel(ClientDataSet &dataSet, std::vector<DataSetColumn> columns,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    void setRowColours(const RowColours &colours) { m_colours = colours; }
    const RowColours &rowColours() const { return m_colours; }
    const DataSetColumn &column(int section) const { return m_columns.at(section); }
    const ClientDataSet &dataSet() const { return m_dataSet; }
    // The record number (1-based) a row shows.
    int recNoAt(const QModelIndex &index) const { return index.row() + 1; }
    // The row of the dataset's current record; -1 when there is none.
    int currentRow() const;
    // Makes the row's record the dataset's current one and repaints both rows.
    void setCurrentRow(int row);
    void refresh();

signals:
    // A value typed into the cell was refused by the dataset (its message shown) and the old one
    // kept.
    void cellRefused(int row, int section);

private:
    int fieldIndex(int section) const;
    QString text(int row, int section, int field) const;
    QVariant background(int row, int section) const;

    ClientDataSet &m_dataSet;
    std::vector<DataSetColumn> m_columns;
    RowColours m_colours;
    // While a packet is announced, the row count the view knew before it; -1 otherwise.
    int m_rowsBeforePacket = -1;
};
