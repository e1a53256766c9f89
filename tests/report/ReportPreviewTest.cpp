#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "UserActions.h"
#include "googletest.h"

#include "ModalWindows.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TablePipeline.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Records when the report stops and resumes the data's controls.
class WatchedPipeline : public TablePipeline
{
public:
    using TablePipeline::TablePipeline;
    void setControlsEnabled(bool enabled) override { calls.append(enabled); }
    QList<bool> calls;
};

void fillNumbers(TablePipeline &rows, int count)
{
    for (int n = 1; n <= count; ++n)
        rows.addRow({QStringLiteral("linha %1").arg(n)});
}

Report numberedReport(ReportPipeline *rows)
{
    Report report(rows);
    report.settings() = houseReportSettings();
    report.section().detail().setHeightMm(10);
    report.section().detail().add(DataField(QStringLiteral("TEXTO"), QRectF(0, 0, 60, 5)));
    return report;
}

TEST(ReportPreviewTest, searchJumpsToEachHitInTurn)
{
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 100);
    ReportPreview preview(numberedReport(&rows));
    preview.show();

    EXPECT_EQ(preview.zoomPercent(), 100);
    ASSERT_TRUE(preview.findNext(QStringLiteral("LINHA 9")));
    EXPECT_EQ(preview.currentHit()->page, 0); // "linha 9"
    ASSERT_TRUE(preview.findNext(QStringLiteral("LINHA 9")));
    EXPECT_EQ(preview.currentHit()->page, 3); // "linha 90", 28 rows a page
    auto *scrollArea = preview.findChild<QScrollArea *>();
    EXPECT_GT(scrollArea->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(preview.findNext(QStringLiteral("inexistente")));
}

TEST(ReportPreviewTest, imprimeRelatorioAppliesHouseSettingsAndPausesTheControls)
{
    WatchedPipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 3);
    Report report(&rows);
    ModalWindows::whenShown(QStringLiteral("the preview"),
                            [](QDialog &preview) { preview.close(); });

    ImprimeRelatorio(report);

    EXPECT_EQ(rows.calls, QList<bool>({false, true}));
    EXPECT_TRUE(report.settings().pdfA);
    EXPECT_EQ(report.settings().pdfAuthor, "Meridia Sociedade Civil Ltda. - Software");
    EXPECT_EQ(report.settings().noDataBehaviour, ReportSettings::NoDataBehaviour::BlankReport);
    EXPECT_TRUE(report.settings().emailEnabled && report.settings().textSearchEnabled
                && report.settings().openSpreadsheetAfterExport);
}

// Where no program opens spreadsheets (as on the test platform), saving one from the preview
// writes it and tells the user where it is and that it could not be opened.
TEST(ReportPreviewTest, savedSpreadsheetThatNoProgramOpensIsNamedToTheUser)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 3);
    ReportPreview preview(numberedReport(&rows));
    preview.show();
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/anexo.xlsx");
    ModalWindows::whenOpened<QFileDialog>(
            QStringLiteral("the save dialog"), [&fileName](QFileDialog &files) {
                files.selectNameFilter(QStringLiteral("Planilha (*.xlsx)"));
                UserActions::chooseFile(files, fileName);
            });
    auto *toolBar = preview.findChild<QToolBar *>();
    const QList<QAction *> actions = toolBar->actions();
    const auto save = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
        return action->text() == QStringLiteral("Salvar");
    });
    ASSERT_NE(save, actions.cend());
    QTest::mouseClick(toolBar->widgetForAction(*save), Qt::LeftButton);

    EXPECT_TRUE(QFile::exists(fileName));
    EXPECT_EQ(sink.texts(),
              QStringList {QStringLiteral("A planilha foi gravada em:\r") + fileName
                           + QStringLiteral("\r\rNão foi possível abri-la: nenhum programa de "
                                            "planilhas foi encontrado neste computador.")});
}

} // namespace
