#pragma once

#include "platform/dataset/DataSetTableModel.h"

#include <functional>

// A sent list's grid model: the text colour may follow each record, and the "Status" column
// (the first) shows no text, its picture being drawn by SentStatusDelegate.
class SentListModel : public DataSetTableModel
{
    Q_OBJECT

public:
    // The text colour of a record (0-based row); none keeps the model's text colour.
    using TextColour = std::function<QColor(int row)>;

    SentListModel(ClientDataSet &dataSet, std::vector<DataSetColumn> columns,
                  TextColour textColour = {}, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The mark of a row, for the picture.
    QString markAt(int row) const;

private:
    TextColour m_textColour;
};
