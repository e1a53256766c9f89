#pragma once

#include "shell/PickerChoice.h"

#include "platform/dataset/DataSetColumn.h"

#include <QDialog>

#include <memory>
#include <vector>

class ClientDataSet;
class DataSetTableModel;
class QTableView;

// What the entity and entity-group pickers share: a read-only grid over the picker's client
// dataset with rows in alternating colours and the current row highlighted, the dialog centred
// on the screen and its list (re)loaded by FormShow when it is shown, and the current row read
// back as the choice. The dataset belongs to the concrete picker.
class PickerDialog : public QDialog
{
    Q_OBJECT

public:
    ~PickerDialog() override;

protected:
    explicit PickerDialog(QWidget *parent = nullptr);

    void setUpGrid(QTableView *grid, ClientDataSet &dataSet, std::vector<DataSetColumn> columns);
    // Shows the dataset's rows again, the first one current.
    void reloadGrid();
    PickerChoice currentChoice(const QString &codeField, const QString &nameField) const;

    // Opens the list; runs each time the dialog is shown.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();

    QTableView *m_grid = nullptr;
    ClientDataSet *m_dataSet = nullptr;
    std::unique_ptr<DataSetTableModel> m_model;
};
