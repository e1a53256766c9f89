#include "PickerDialog.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"

#include <QGuiApplication>
#include <QHeaderView>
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
    grid->setModel(m_model.get());
    setUpGridLook(grid);
    for (int column = 0; column < m_model->columnCount(); ++column)
        grid->setColumnWidth(column, m_model->column(column).width);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
            });
}

// Whole read-only rows as tall as a line of text, the selected one in the grid's colours.
void PickerDialog::setUpGridLook(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The view paints the selected row itself; give it the grid's selection colours.
    const RowColours colours = pickerColours();
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Highlight, colours.current);
    palette.setColor(QPalette::HighlightedText, colours.text);
    grid->setPalette(palette);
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
