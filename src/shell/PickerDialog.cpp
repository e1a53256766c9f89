#include "PickerDialog.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetGrid.h"
#include "platform/dataset/DataSetTableModel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>

namespace {

// Odd and even record numbers, the selected row; black text.
RowColours pickerColours()
{
    RowColours colours;
    colours.odd = QColor(239, 239, 230);
    colours.even = QColor(247, 247, 239);
    colours.current = QColor(247, 222, 156);
    colours.text = Qt::black;
    return colours;
}

} // namespace

PickerDialog::PickerDialog(QWidget *parent)
    : QDialog(parent)
{ }

PickerDialog::~PickerDialog() = default;

void PickerDialog::setUpGrid(QTableView *grid, ClientDataSet &dataSet,
                             std::vector<DataSetColumn> columns)
{
    m_grid = grid;
    m_dataSet = &dataSet;
    m_model = std::make_unique<DataSetTableModel>(dataSet, std::move(columns));
    m_model->setRowColours(pickerColours());
    DataSetGrid::setUp(*grid, *m_model);
}

void PickerDialog::reloadGrid()
{
    m_model->refresh();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

PickerChoice PickerDialog::currentChoice(const QString &codeField, const QString &nameField) const
{
    if (!m_dataSet->Active() || m_dataSet->IsEmpty())
        return {};
    return {m_dataSet->FieldByName(codeField).AsString(),
            m_dataSet->FieldByName(nameField).AsString()};
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    centreOnScreen();
    FormShow();
}

void PickerDialog::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
