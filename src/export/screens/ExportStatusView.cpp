/*
 * Keeps the screen's status widgets in step with a run. addStatusRow appends a file's row, starts
 * it as Filling and opens it in the tally, and setStatusState and setStatusDetails take the row
 * number it returns. A final state closes that row in the tally, which progress() reads, and
 * clearStatusRows empties the list and the tally together. The current file's bar shows a count
 * once setPartProgress gets a maximum above zero; otherwise each setLinesWritten advances it as a
 * busy bar.
 */
#include "ExportStatusView.h"

#include "ExportStatusIcons.h"

#include "controls/TEvGauge.h"
#include "platform/text/DecimalFormat.h"
#include "platform/text/FormatSettings.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

// Status list columns after the file name.
enum StatusColumn { Linhas = 1, Data, Tamanho, ArquivoGeradoEm };
// The state image of a status row is kept with the row, for the icon and for whoever reads it.
constexpr int statusImageRole = Qt::UserRole;

} // namespace

ExportStatusView::ExportStatusView(const Widgets &widgets, const Legend &legend)
    : m_widgets(widgets)
{
    // Legend has five labels and Count is five, so each label gets the picture of the state at its
    // own index.
    for (int image = 0; image < ExportStatusIcons::Count; ++image)
        legend.at(image)->setPixmap(ExportStatusIcons::pixmap(image));
    // One width per column, in the order of the file name followed by StatusColumn.
    const std::array<int, 5> widths {330, 75, 90, 95, 200};
    for (int column = 0; column < int(widths.size()); ++column)
        m_widgets.lstStatus.setColumnWidth(column, widths.at(column));
}

void ExportStatusView::clearStatusRows()
{
    m_widgets.lstStatus.clear();
    m_tally.clear();
}

int ExportStatusView::addStatusRow(const QString &fileName)
{
    QTreeWidget &list = m_widgets.lstStatus;
    auto *row = new QTreeWidgetItem(&list, {fileName});
    list.scrollToItem(row);
    list.setFocus();
    // New rows go at the end of the list, so the number is the count of rows before it: the third
    // row added gets 2.
    const int number = list.indexOfTopLevelItem(row);
    m_tally.begin(fileName);
    setStatusState(number, ExportFileState::Filling);
    // A maximum of 0 marks the file's line count as unknown, so the bar starts as a busy bar.
    setPartProgress(0, 0);
    return number;
}

QTreeWidgetItem *ExportStatusView::statusRow(int row) const
{
    return m_widgets.lstStatus.topLevelItem(row);
}

void ExportStatusView::setStatusState(int row, ExportFileState state)
{
    QTreeWidgetItem *item = statusRow(row);
    // A number past the list, for example one kept from before clearStatusRows, finds no item and
    // changes neither the row nor the tally.
    if (!item)
        return;
    // The state's value is taken as the picture index, so ExportFileState's order must match the
    // icons' order.
    const int image = int(state);
    item->setIcon(0, ExportStatusIcons::icon(image));
    item->setData(0, statusImageRole, image);
    if (state == ExportFileState::Failed)
        item->setText(Linhas, QStringLiteral("Com Erro"));
    // Filling leaves the file open in the tally; every other state closes it, with false passed
    // only for Failed.
    if (state != ExportFileState::Filling)
        m_tally.end(row, state != ExportFileState::Failed);
}

void ExportStatusView::setStatusDetails(int row, const ExportFileStatus &status)
{
    QTreeWidgetItem *item = statusRow(row);
    if (!item)
        return;
    item->setText(Linhas, QString::number(status.lines));
    // An invalid date gives an empty text.
    item->setText(Data, status.date.toString(FormatSettings::brazilian().shortDateFormat));
    item->setText(Tamanho, status.sizeText);
    item->setText(ArquivoGeradoEm, status.path);
}

void ExportStatusView::setStatusTitle(const QString &title)
{
    // Kept so that setLinesWritten can rebuild the label from the title.
    m_statusTitle = title;
    m_widgets.lblStatus.setText(title);
    m_widgets.lblStatus.repaint();
}

// The statement's row count is not known before its last row: the label shows the lines
// written so far after the writer's title.
void ExportStatusView::setLinesWritten(int lines)
{
    m_widgets.lblStatus.setText(
            QStringLiteral("%1 (%2 linhas)")
                    .arg(m_statusTitle,
                         DecimalFormat::grouped(lines, 0, 0, FormatSettings::brazilian())));
    m_widgets.lblStatus.repaint();
    if (!m_partCountKnown)
        stepBusyBar();
}

// The bar fills box by box and starts again empty.
void ExportStatusView::stepBusyBar()
{
    TEvGauge &bar = m_widgets.gParte;
    const int steps = bar.boxNumber();
    // With 10 boxes the step runs 1 through 10 and then back to 0, showing the bar full and then
    // empty.
    m_busyStep = (m_busyStep + 1) % (steps + 1);
    bar.setMaxValue(steps);
    bar.setProgress(m_busyStep);
    bar.repaint();
}

void ExportStatusView::setPartProgress(int position, int maximum)
{
    m_partCountKnown = maximum > 0;
    // Any new maximum restarts the busy bar from empty.
    m_busyStep = 0;
    m_widgets.gParte.setMaxValue(maximum);
    m_widgets.gParte.setProgress(position);
    m_widgets.gParte.repaint();
}

void ExportStatusView::setTotalProgress(int position, int maximum)
{
    m_widgets.GTodos.setMaxValue(maximum);
    m_widgets.GTodos.setProgress(position);
}

void ExportStatusView::stepTotalProgress()
{
    m_widgets.GTodos.setProgress(m_widgets.GTodos.progress() + 1);
}

QString ExportStatusView::selectedPath() const
{
    const QTreeWidgetItem *row = m_widgets.lstStatus.currentItem();
    // With no current row the result is an empty string.
    return row ? row->text(ArquivoGeradoEm) : QString();
}
