#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "ToolOutput.h"
#include "UserActions.h"
#include "WaitBound.h"
#include "googletest.h"

#include "ModalWindows.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TablePipeline.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>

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

// The preview shown and active, as the user meets it: keys reach the window that has the focus.
void showActive(ReportPreview &preview)
{
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview, WaitBound::milliseconds));
}

// Clicks the toolbar's tool whose action has that text.
void clickTool(ReportPreview &preview, const QString &text)
{
    auto *toolBar = preview.findChild<QToolBar *>();
    const QList<QAction *> actions = toolBar->actions();
    const auto tool
            = std::find_if(actions.cbegin(), actions.cend(),
                           [&text](const QAction *action) { return action->text() == text; });
    ASSERT_NE(tool, actions.cend()) << text.toStdString();
    QTest::mouseClick(toolBar->widgetForAction(*tool), Qt::LeftButton);
}

QString pageNumber(const ReportPreview &preview)
{
    return preview.findChild<QLabel *>(QStringLiteral("pageNumber"))->text();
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

// PgUp, PgDn, Home and End, and the page buttons, bring a page's top to the top of the view and
// say which page it is; a key past either end stays on that end.
TEST(ReportPreviewTest, pageKeysAndButtonsGoFromPageToPage)
{
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 100); // 28 rows a page: 4 pages
    ReportPreview preview(numberedReport(&rows));
    showActive(preview);
    const QScrollBar *bar = preview.findChild<QScrollArea *>()->verticalScrollBar();
    const QWidget *pages = preview.findChild<QScrollArea *>()->widget();
    EXPECT_EQ(pageNumber(preview), QStringLiteral("Página 1 de 4"));

    struct Step
    {
        Qt::Key key; // or Qt::Key_unknown for the button
        const char *button;
        int page;
    };
    const Step steps[] = {
            {Qt::Key_PageDown, nullptr, 2},
            {Qt::Key_PageDown, nullptr, 3},
            {Qt::Key_End, nullptr, 4},
            {Qt::Key_PageDown, nullptr, 4},
            {Qt::Key_PageUp, nullptr, 3},
            {Qt::Key_Home, nullptr, 1},
            {Qt::Key_PageUp, nullptr, 1},
            {Qt::Key_unknown, "Próxima página", 2},
            {Qt::Key_unknown, "Última página", 4},
            {Qt::Key_unknown, "Página anterior", 3},
            {Qt::Key_unknown, "Primeira página", 1},
    };
    for (const Step &step : steps) {
        const QString label
                = step.button ? QString::fromUtf8(step.button) : QKeySequence(step.key).toString();
        if (step.button)
            clickTool(preview, QString::fromUtf8(step.button));
        else
            QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(pageNumber(preview), QStringLiteral("Página %1 de 4").arg(step.page))
                << label.toStdString();
        // The pages are as tall as each other: page n starts n - 1 quarters down, give or take
        // the gap between two pages.
        const int pageStart = (step.page - 1) * pages->height() / 4;
        EXPECT_NEAR(bar->value(), pageStart, 12) << label.toStdString();
    }

    // Scrolling with the wheel shows the number of the page in the middle of the view.
    for (int turns = 0; turns < 100 && bar->value() < pages->height() / 4; ++turns) {
        QWheelEvent wheel(QPointF(10, 10), preview.mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.findChild<QScrollArea *>()->viewport(), &wheel);
    }
    EXPECT_EQ(pageNumber(preview), QStringLiteral("Página 2 de 4"));
}

// "Localizar" goes from hit to hit, its page number shown, and says so when the text is nowhere
// in the report.
TEST(ReportPreviewTest, searchShowsTheHitsPageAndSaysWhenNothingIsFound)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 100);
    ReportPreview preview(numberedReport(&rows));
    showActive(preview);
    auto *search = preview.findChild<QLineEdit *>();
    search->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(search, QStringLiteral("inexistente"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages().at(0).text,
              QStringLiteral("O texto \"inexistente\" não foi encontrado no relatório."));
    EXPECT_EQ(sink.messages().at(0).type, Message::Type::Information);

    search->selectAll();
    QTest::keyClicks(search, QStringLiteral("linha 9"));
    clickTool(preview, QStringLiteral("Próximo")); // "linha 9", page 1
    EXPECT_EQ(pageNumber(preview), QStringLiteral("Página 1 de 4"));
    clickTool(preview, QStringLiteral("Próximo")); // "linha 90", page 4
    EXPECT_EQ(pageNumber(preview), QStringLiteral("Página 4 de 4"));
    EXPECT_EQ(sink.messages().size(), 1);
}

// A text searched for with "Próximo" and not found: the keys typed next replace it in the
// search box.
TEST(ReportPreviewTest, aTextNotFoundLeavesTheKeysOnTheSearchBox)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 10);
    ReportPreview preview(numberedReport(&rows));
    showActive(preview);
    auto *search = preview.findChild<QLineEdit *>();
    search->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(search, QStringLiteral("inexistente"));
    clickTool(preview, QStringLiteral("Próximo"));
    ASSERT_EQ(sink.messages().size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(nullptr, QStringLiteral("linha 3"));
    EXPECT_EQ(search->text(), QStringLiteral("linha 3"));
}

// The save dialog opens in the folder of the last file saved, from this preview or another one,
// with the report's title as the name.
TEST(ReportPreviewTest, saveDialogOpensInTheLastFolderUsed)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 3);
    const QString folder = TestEnvironment::newFolder();
    const QString fileName = folder + QStringLiteral("/primeiro.pdf");
    QStringList dialogsShowed;
    const auto noteAndCancel = [&dialogsShowed](QFileDialog &files) {
        const auto *name = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        dialogsShowed << files.directory().absolutePath() + u'|' + name->text();
        files.reject();
    };
    Report first = numberedReport(&rows);
    first.setTitle(QStringLiteral("Anexo I"));
    {
        ReportPreview preview(first);
        showActive(preview);
        ModalWindows::whenOpened<QFileDialog>(
                QStringLiteral("the save dialog"),
                [&fileName](QFileDialog &files) { UserActions::chooseFile(files, fileName); });
        clickTool(preview, QStringLiteral("Salvar"));
        EXPECT_TRUE(QFile::exists(fileName));
        ModalWindows::whenOpened<QFileDialog>(QStringLiteral("the second save dialog"),
                                              noteAndCancel);
        clickTool(preview, QStringLiteral("Salvar"));
    }
    Report other = numberedReport(&rows);
    other.setTitle(QStringLiteral("Anexo III/IV"));
    ReportPreview preview(other);
    showActive(preview);
    ModalWindows::whenOpened<QFileDialog>(QStringLiteral("another preview's save dialog"),
                                          noteAndCancel);
    clickTool(preview, QStringLiteral("Salvar"));

    EXPECT_EQ(
            dialogsShowed,
            (QStringList {QFileInfo(folder).absoluteFilePath() + QStringLiteral("|Anexo I"),
                          QFileInfo(folder).absoluteFilePath() + QStringLiteral("|Anexo III IV")}));
    EXPECT_TRUE(sink.messages().isEmpty());
}

// The name the save dialog proposes keeps the title's accents and brackets; only what a file
// name cannot hold goes.
TEST(ReportPreviewTest, saveDialogProposesTheTitleWithItsAccents)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 1);
    struct Case
    {
        QString title;
        QString proposed;
    };
    const Case cases[] = {
            {QStringLiteral("Anexo III - RECEITA CORRENTE LÍQUIDA"),
             QStringLiteral("Anexo III - RECEITA CORRENTE LÍQUIDA")},
            {QStringLiteral("Anexo I - ÍNDICES CONSTITUCIONAIS REFERENTES À EDUCAÇÃO "
                            "(MDE/FUNDEB)"),
             QStringLiteral("Anexo I - ÍNDICES CONSTITUCIONAIS REFERENTES À EDUCAÇÃO "
                            "(MDE FUNDEB)")},
            {QStringLiteral("a:b*c?\"d\" <e>|f\\g..."), QStringLiteral("a b c d e f g")},
            {QStringLiteral("//"), QStringLiteral("relatorio")},
    };
    for (const Case &c : cases) {
        Report report = numberedReport(&rows);
        report.setTitle(c.title);
        ReportPreview preview(report);
        showActive(preview);
        QString proposed;
        ModalWindows::whenOpened<QFileDialog>(
                QStringLiteral("the save dialog"), [&proposed](QFileDialog &files) {
                    proposed = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
                    files.reject();
                });
        clickTool(preview, QStringLiteral("Salvar"));
        EXPECT_EQ(proposed, c.proposed) << c.title.toStdString();
    }
    EXPECT_TRUE(sink.messages().isEmpty());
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

// Saves the report from its preview as a user does: the type chosen in the dialog's list, the
// name typed in the dialog's name field.
void saveThroughTheDialog(ReportPreview &preview, const QString &filter, const QString &path)
{
    ModalWindows::whenOpened<QFileDialog>(QStringLiteral("the save dialog"),
                                          [&filter, &path](QFileDialog &files) {
                                              files.selectNameFilter(filter);
                                              UserActions::chooseFile(files, path);
                                          });
    clickTool(preview, QStringLiteral("Salvar"));
}

// The file's kind by its first bytes: a spreadsheet is a zip archive.
QString fileKind(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const QByteArray start = file.read(4);
    if (start.startsWith("%PDF"))
        return QStringLiteral("pdf");
    return start.startsWith("PK") ? QStringLiteral("xlsx") : QStringLiteral("other");
}

// The suffix typed in the name wins over the type left in the list; a name without one takes
// the list's.
TEST(ReportPreviewTest, typedSuffixChoosesTheSavedType)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 3);
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString spreadsheet = QStringLiteral("Planilha (*.xlsx)");
    struct Case
    {
        QString filter;
        QString typed;
        QString written;
        QString kind;
    };
    const Case cases[] = {
            {pdf, QStringLiteral("planilha.xlsx"), QStringLiteral("planilha.xlsx"),
             QStringLiteral("xlsx")},
            {pdf, QStringLiteral("PLANILHA.XLSX"), QStringLiteral("PLANILHA.XLSX"),
             QStringLiteral("xlsx")},
            {spreadsheet, QStringLiteral("anexo.pdf"), QStringLiteral("anexo.pdf"),
             QStringLiteral("pdf")},
            {spreadsheet, QStringLiteral("anexo"), QStringLiteral("anexo.xlsx"),
             QStringLiteral("xlsx")},
            {pdf, QStringLiteral("anexo"), QStringLiteral("anexo.pdf"), QStringLiteral("pdf")},
            {pdf, QStringLiteral("anexo.v2"), QStringLiteral("anexo.v2.pdf"),
             QStringLiteral("pdf")},
    };
    for (const Case &c : cases) {
        const QString folder = TestEnvironment::newFolder();
        ReportPreview preview(numberedReport(&rows));
        showActive(preview);
        saveThroughTheDialog(preview, c.filter, folder + u'/' + c.typed);
        const QString label = c.filter + u' ' + c.typed;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {c.written})
                << label.toStdString();
        EXPECT_EQ(fileKind(folder + u'/' + c.written), c.kind) << label.toStdString();
    }
}

// The spreadsheet's sheet is named after the report, as a spreadsheet program allows a tab's
// name.
TEST(ReportPreviewTest, savedSpreadsheetNamesItsSheetAfterTheReport)
{
    RecordingMessageSink sink;
    TablePipeline rows({QStringLiteral("TEXTO")});
    fillNumbers(rows, 3);
    struct Case
    {
        QString title;
        QString sheet;
    };
    const Case cases[] = {
            {QStringLiteral("Anexo II"), QStringLiteral("Anexo II")},
            // A tab holds 31 characters.
            {QStringLiteral("Anexo III - RECEITA CORRENTE LÍQUIDA"),
             QStringLiteral("Anexo III - RECEITA CORRENTE LÍ")},
            {QStringLiteral("Anexo I (MDE/FUNDEB) [A]: 1*2?\\"),
             QStringLiteral("Anexo I (MDE FUNDEB) A 1 2")},
            {QStringLiteral("'Receitas'"), QStringLiteral("Receitas")},
            {QString(), QStringLiteral("Relatório")},
            {QStringLiteral("/?*"), QStringLiteral("Relatório")},
    };
    for (const Case &c : cases) {
        Report report = numberedReport(&rows);
        report.setTitle(c.title);
        ReportPreview preview(report);
        showActive(preview);
        const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/anexo.xlsx");
        saveThroughTheDialog(preview, QStringLiteral("Planilha (*.xlsx)"), fileName);
        const QString workbook
                = runTool(QStringLiteral("unzip"),
                          {QStringLiteral("-p"), fileName, QStringLiteral("xl/workbook.xml")});
        const QString expected = QStringLiteral("<sheet name=\"%1\"").arg(c.sheet.toHtmlEscaped());
        EXPECT_TRUE(workbook.contains(expected)) << c.title.toStdString() << "\n"
                                                 << workbook.toStdString();
    }
}

} // namespace
