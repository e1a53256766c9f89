#include "PadErrorLogDialog.h"

#include "pad/PadErrorLog.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

// The grid's and the printout's columns: field and width in pixels and millimetres.
struct LogColumn
{
    const char *field;
    int widthPixels;
    double widthMm;
};

// The printout is A4 landscape: its columns fill the 284 mm between the margins.
constexpr std::array<LogColumn, 5> logColumns {{{"SEQ", 70, 16},
                                                {"TIPO", 160, 40},
                                                {"ID", 140, 48},
                                                {"ERRO", 360, 90},
                                                {"CORRIGIR", 360, 90}}};

constexpr double lineMm = 5;
constexpr double columnGapMm = 2;

std::vector<DataSetColumn> gridColumns()
{
    std::vector<DataSetColumn> columns;
    for (const LogColumn &column : logColumns) {
        const QString field = QString::fromLatin1(column.field);
        columns.push_back({.fieldName = field,
                           .title = field,
                           .width = column.widthPixels,
                           .readOnly = true});
    }
    return columns;
}

// The findings of one file under its name, in the order of their keys.
void addFileGroup(Report &report)
{
    Group file(QStringLiteral("TIPO"));
    file.header().setHeightMm(lineMm + 1);
    DataField name(QStringLiteral("TIPO"), QRectF(0, 1, 100, lineMm));
    name.setBold(true);
    file.header().add(name);
    report.section().addGroup(file);
}

// Every column wraps its text at its width and the finding's line grows to its longest text,
// so that a long identifier or fix is printed whole and never runs into the next column.
void addColumns(Report &report, const QHash<QString, QString> &headings)
{
    report.pageHeader().setHeightMm(lineMm + 2);
    report.section().detail().setHeightMm(lineMm);
    double left = 0;
    for (const LogColumn &column : logColumns) {
        const QString field = QString::fromLatin1(column.field);
        Label title(headings.value(field, field), QRectF(left, 0, column.widthMm, lineMm));
        title.setBold(true);
        report.pageHeader().add(title);
        Memo text(QRectF(left, 0.5, column.widthMm - columnGapMm, lineMm - 0.5));
        text.setField(QString(), field);
        report.section().detail().add(text);
        left += column.widthMm;
    }
}

} // namespace

PadErrorLogDialog::PadErrorLogDialog(ClientDataSet &log, QWidget *parent)
    : QDialog(parent)
    , m_log(log)
    , m_model(std::make_unique<DataSetTableModel>(log, gridColumns()))
{
    setObjectName(QStringLiteral("PadErrorLogDialog"));
    setWindowTitle(QStringLiteral("Erros"));
    auto *layout = new QVBoxLayout(this);
    DBGridLog = new QTableView(this);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog->setModel(m_model.get());
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int section = 0; section < int(logColumns.size()); ++section)
        DBGridLog->setColumnWidth(section, logColumns.at(section).widthPixels);
    // The error and its fix wrap in their columns and each row is as tall as its text.
    DBGridLog->setWordWrap(true);
    DBGridLog->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(DBGridLog);
    auto *btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setAutoDefault(false);
    layout->addWidget(btnVisualizar, 0, Qt::AlignRight);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimeErros(m_log); });
    resize(1100, 500);
}

PadErrorLogDialog::~PadErrorLogDialog() = default;

void PadErrorLogDialog::imprimeErros(ClientDataSet &log)
{
    imprimeErros(log, PadErrorLog::fileName());
}

// The log is printed in the order of file and key; the grid keeps its own order afterwards.
void PadErrorLogDialog::imprimeErros(ClientDataSet &log, const QString &title,
                                     const QHash<QString, QString> &headings)
{
    const QString gridOrder = log.IndexFieldNames();
    log.SetIndexFieldNames(QStringLiteral("TIPO;ID"));
    ClientDataSetPipeline pipeline(log);
    Report report(&pipeline);
    report.setTitle(title);
    report.pageSetup().orientation = QPageLayout::Landscape;
    addFileGroup(report);
    addColumns(report, headings);
    ImprimeRelatorio(report);
    log.SetIndexFieldNames(gridOrder);
}
