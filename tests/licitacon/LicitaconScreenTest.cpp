/*
 * Tests the LicitaCon export screen on the program's own data modules and a procurement fixture.
 * Each test shows a fresh TfrmGeraArquivoTXTLicitaCon and fills entity, end date and output folder
 * with prepareRun. Through the controller's setFileRun it chooses which files are written and by
 * which fake writer, then drives the screen by clicks and typing. Checks read back the widgets,
 * the KOVALPARAM.INI and VESKA.INI settings, the files in the output folder, database rows and the
 * message sink. Covered are settings at show and close, input checks and focus, the status list
 * and bars, the error grid and its splitter share, cancellation, held rows and failures during a
 * run.
 */
#include "googletest.h"

#include "DuringTheWait.h"
#include "FakeLicitaconWriter.h"
#include "HeldRows.h"
#include "PrintedPdfText.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "SmallTmpfs.h"
#include "TestEnvironment.h"
#include "UserActions.h"
#include "WaitBound.h"

#include "licitacon/LicitaconDocuments.h"
#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileFrame.h"
#include "licitacon/TdmLicitacon.h"
#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "shell/AccountingDatabase.h"
#include "shell/AppException.h"
#include "shell/KovalParamIni.h"
#include "shell/RetornaCaminho.h"
#include "shell/RunLock.h"
#include "shell/StatementCancellation.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/Tdm.h"

#include "controls/TEvDateEdit.h"
#include "controls/TEvGauge.h"
#include "platform/db/DatabaseError.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

// One row whose first column is key, or one per entity of the fixture (two).
QString oneRow(const char *key)
{
    // RDB$DATABASE has exactly one row, so this yields one record holding key.
    return QStringLiteral("select '%1' from RDB$DATABASE").arg(QString::fromLatin1(key));
}

QString rowPerEntity(const char *key)
{
    // One record per TABEMPRESA row. With the fixture's two entities, PESSOAS gets two records and
    // the status list shows 3 lines.
    return QStringLiteral("select '%1', EMPRESA from TABEMPRESA").arg(QString::fromLatin1(key));
}

// A file registered with this statement has no records; the status list shows it with an empty
// line count.
const QString noRows = QStringLiteral("select 1 from RDB$DATABASE where 1 = 0");

// High enough for the splitter to give the status list any share.
constexpr QSize tallScreen(1000, 1200);

// The sample year 2019 of the procurement fixture, the data modules of the program's start and
// the LicitaCon screen on it, with an output folder whose name has a blank.
class LicitaconScreenTest : public ScreenFixture
{
protected:
    LicitaconScreenTest()
        : ScreenFixture({QStringLiteral("licitacon.sql")})
    { }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Trailing slash so that paths built as outputFolder + file name compare equal to the
        // paths the screen shows; the blank tests a folder name with a space.
        outputFolder = TestEnvironment::newFolder() + QStringLiteral("/saida lc/");
        QDir().mkpath(outputFolder);
    }

    void TearDown() override
    {
        // screen is a QPointer: it is null if the screen already deleted itself on close, and
        // deleting null does nothing.
        delete screen.data();
        ScreenFixture::TearDown();
    }

    // A screen of common height by default; a tall one leaves the splitter at any share.
    void showScreen(QSize size = {1000, 600})
    {
        // Any earlier screen goes first, so each show builds a new one that reads the settings
        // afresh.
        delete screen.data();
        screen = new TfrmGeraArquivoTXTLicitaCon;
        screen->resize(size);
        screen->show();
    }

    template<typename T>
    T *child(const char *name) const
    {
        // A missing widget fails the test with its object name, though null is still returned to
        // the caller.
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Entity 1, the end of July 2019 and the output folder; only the files the test registers
    // are written.
    void prepareRun()
    {
        // Clearing the file runs first means the registerWriter calls that follow decide the whole
        // set of files the run writes.
        dmLicitacon->controller().clearFileRuns();
        child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        child<TEvDateEdit>("editfim")->setDateText(QStringLiteral("31/07/2019"));
        child<QLineEdit>("edCaminho")->setText(outputFolder);
    }

    // A test writer of sql's rows for the file; onRow runs at each of its rows.
    void registerWriter(LicitaconFile file, const QString &sql, std::function<void()> onRow = {})
    {
        // file, sql and onRow are captured by value because the lambda runs later, when the run
        // reaches the file, after this call has returned.
        dmLicitacon->controller().setFileRun(file, [file, sql,
                                                    onRow](const LicitaconFileContext &context) {
            // The writer reports its findings into the context's findings, as the file writers do.
            FakeLicitaconWriter writer(sql, LicitaconFiles::info(file).name, context.findings);
            if (onRow)
                writer.onRow = [onRow](const RowCursor &) {
                    onRow();
                };
            // The frame writes the file with this writer and returns what the run needs to report
            // about it.
            return context.frame.write(file, writer);
        });
    }

    // Presses "Gerar Arquivos" for a run that fails, and hands the error to the program's handler
    // as the application's event dispatch does.
    void pressGenerateForAFailure()
    {
        try {
            child<QPushButton>("btnGeraArq")->click();
            ADD_FAILURE() << "the run ended without an error";
        } catch (...) {
            // The program's handler must return false for these failures.
            EXPECT_FALSE(handleUncaughtException(screen.data(), std::current_exception()));
        }
    }

    QString kovalParam(const QString &key) const
    {
        const IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("KOVALPARAM.INI"));
        return ini.ReadString(QStringLiteral("KOVAL"), key, QStringLiteral("<none>"));
    }

    void writeKovalParam(const QString &key, const QString &value)
    {
        IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("KOVALPARAM.INI"));
        // ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("KOVAL"), key, value));
    }

    bool tabShown(const char *name) const
    {
        auto *pages = child<QTabWidget>("RzPageControl1");
        // Visibility is asked by page index, since a hidden tab is still a child widget.
        return pages->isTabVisible(pages->indexOf(child<QWidget>(name)));
    }

    QPointer<TfrmGeraArquivoTXTLicitaCon> screen;
    QString outputFolder;
};

TEST_F(LicitaconScreenTest, ShowReadsTheYearAndTheSettingsAndHidesTheErrors)
{
    struct Case
    {
        const char *saved; // nullptr: the key is missing
        int mode;
    };
    // Only the exact "GRUPO DE ENTIDADE" chooses group mode; case and partial text fall back to
    // entity mode. The missing-key case has to come first, because each later write stays in the
    // file.
    const Case cases[] = {{nullptr, 0},
                          {"ENTIDADE", 0},
                          {"grupo de entidade", 0},
                          {"GRUPO", 0},
                          {"GRUPO DE ENTIDADE", 1}};
    writeKovalParam(QStringLiteral("CAMINHOLC"), QStringLiteral("C:\\LICITACON\\"));
    for (const Case &c : cases) {
        if (c.saved)
            writeKovalParam(QStringLiteral("GERALICITACONPOR"), QString::fromLatin1(c.saved));
        showScreen();
        EXPECT_EQ(child<QComboBox>("cbGeraLicitaconPor")->currentIndex(), c.mode) << c.saved;
        EXPECT_EQ(child<QGroupBox>("PAINELGRUPO")->isVisible(), c.mode == 1) << c.saved;
        EXPECT_EQ(child<QGroupBox>("PAINELEMPRESA")->isVisible(), c.mode == 0) << c.saved;
    }
    // The title spaces out the letters and carries the fixture's year.
    EXPECT_EQ(child<QLabel>("pTitulo")->text(),
              QStringLiteral("L I C I T A C O N .::: 2019 :::. "));
    EXPECT_EQ(child<QLineEdit>("edCaminho")->text(), QStringLiteral("C:\\LICITACON\\"));
    EXPECT_FALSE(tabShown("tsErro"));
    // 100 means the error grid is fully collapsed, as the hot-spot check further down confirms.
    EXPECT_EQ(screen->splitterPercent(), 100);
    EXPECT_TRUE(child<QPushButton>("btnVisualizar")->isVisible());
    EXPECT_TRUE(child<QPushButton>("btnLiberar")->isVisible());

    auto *mode = child<QComboBox>("cbGeraLicitaconPor");
    mode->setCurrentIndex(0);
    EXPECT_TRUE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("PAINELGRUPO")->isVisible());
    mode->setCurrentIndex(1);
    EXPECT_FALSE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
    EXPECT_TRUE(child<QGroupBox>("PAINELGRUPO")->isVisible());
}

TEST_F(LicitaconScreenTest, TheParametersReadAtShowGoWithTheRun)
{
    // A single parameter row, so that LICANO and CONTRATO_PAD are known values.
    run(QStringLiteral("DELETE FROM KOVAL_PARAM"));
    run(QStringLiteral("INSERT INTO KOVAL_PARAM (LICANO, CONTRATO_PAD) "
                       "VALUES ('2017', 'C')"));
    showScreen();
    // Changed after show: the run must still use the value read when the screen was shown.
    run(QStringLiteral("UPDATE KOVAL_PARAM SET LICANO = '2018'"));
    const LicitaconRunSettings settings = screen->runSettings();
    ASSERT_TRUE(settings.parameters);
    EXPECT_EQ(settings.parameters->vLicAno, 2017);
    // CONTRATO_PAD 'C' selects the first four characters of the contract code as its field.
    EXPECT_EQ(settings.parameters->vCampoContratoLic,
              QStringLiteral("SUBSTRING(a.CODIGO FROM 1 FOR 4)"));
}

TEST_F(LicitaconScreenTest, UnknownEntityOrGroupClearsTheCodeAndOpensThePicker)
{
    showScreen();
    auto *entity = child<QLineEdit>("edEmpresa");
    // Each time the screen is given back the focus after the picker, as the window system does
    // before the user types on; the offscreen platform does not.
    for (const QString &typed : {QStringLiteral("99"), QStringLiteral("1' OR '1'='1")}) {
        // The window system reactivates the screen after the picker and the offscreen platform
        // does not, so this is done here each time.
        showActive(*screen);
        child<QLabel>("lblNome")->setText(QStringLiteral("old"));
        bool pickerOpened = false;
        ModalWindows::whenShown(
                QStringLiteral("the entity picker"), [&pickerOpened](QDialog &picker) {
                    // The dialog's type tells the entity picker from any other modal window.
                    pickerOpened = qobject_cast<TFrmPesquisaEmpresa *>(&picker) != nullptr;
                    picker.reject();
                });
        UserActions::typeAndLeave(*entity, typed);
        EXPECT_TRUE(pickerOpened) << typed.toStdString();
        EXPECT_EQ(entity->text(), QString());
        EXPECT_EQ(child<QLabel>("lblNome")->text(), QString());
    }
    child<QComboBox>("cbGeraLicitaconPor")->setCurrentIndex(1);
    auto *group = child<QLineEdit>("edgrupo");
    bool groupPickerOpened = false;
    showActive(*screen);
    ModalWindows::whenShown(
            QStringLiteral("the group picker"), [&groupPickerOpened](QDialog &picker) {
                // The group picker is recognised by its object name.
                groupPickerOpened = picker.objectName() == QStringLiteral("TFLocalizaEmpGrupo");
                picker.reject();
            });
    UserActions::typeAndLeave(*group, QStringLiteral("7"));
    EXPECT_TRUE(groupPickerOpened);
    EXPECT_EQ(group->text(), QString());
    showActive(*screen);
    // Group 1 exists, so its name fills the label without a picker and without any message.
    UserActions::typeAndLeave(*group, QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>("LBLGRUPO")->text(), QStringLiteral("CONSOLIDADO"));
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(LicitaconScreenTest, EntityWithoutTypeIsReportedAndKept)
{
    // Entity 2 loses its type, which the screen checks when the code is left.
    run(QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 2"));
    showScreen();
    showActive(*screen);
    auto *entity = child<QLineEdit>("edEmpresa");
    UserActions::typeAndLeave(*entity, QStringLiteral("2"));
    ASSERT_EQ(sink->messages().size(), 1);
    const Message &shown = sink->messages().first();
    EXPECT_EQ(shown.shownCaption(), QStringLiteral("Geração de Arquivos Texto Interrompido!!!"));
    EXPECT_EQ(shown.text,
              QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no "
                             "menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" "
                             "- \"TIPO DE ENTIDADE\""));
    // The code and the name stay after the message, so the user only has to set the type.
    EXPECT_EQ(entity->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>("lblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
}

TEST_F(LicitaconScreenTest, FailedChecksKeepEveryMessageAndSaveTheFolderEachTime)
{
    showScreen();
    child<TEvDateEdit>("editfim")->setDateText(QStringLiteral("31/07/2019"));
    child<QLineEdit>("edCaminho")->setText(outputFolder);
    // No entity was typed, so the check fails; the folder is saved anyway.
    child<QPushButton>("btnGeraArq")->click();
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHOLC")), outputFolder);
    child<QLineEdit>("edCaminho")->setText(QStringLiteral("C:\\OUTRA\\"));
    child<QPushButton>("btnGeraArq")->click();
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHOLC")), QStringLiteral("C:\\OUTRA\\"));

    // Each click's messages are kept, the clicks separated by a blank line. The second click names
    // both the entity and the missing folder, the folder without its trailing backslash.
    EXPECT_EQ(child<QPlainTextEdit>("mErro")->toPlainText(),
              QStringLiteral("Entidade Contábil não Informada.\n\n"
                             "Entidade Contábil não Informada.\n\n"
                             "Diretório C:\\OUTRA não encontrado ou inacessível!\n"));
    EXPECT_TRUE(tabShown("tsErro"));
    EXPECT_EQ(child<QTabWidget>("RzPageControl1")->currentWidget(), child<QWidget>("tsErro"));
    // Failed checks stop before any file is listed or written.
    EXPECT_EQ(child<QTreeWidget>("lstStatus")->topLevelItemCount(), 0);
    EXPECT_TRUE(QDir(outputFolder).isEmpty());
}

// One fault in an otherwise ready run whose message names the field; the field's object name.
struct NamedFieldCase
{
    // Breaks one part of a run that prepareRun made ready.
    std::function<void(QWidget &screen)> breakRun;
    const char *field;
};

// An unknown entity, group mode with no group, an end date in an earlier year than the screen's,
// and a folder that does not exist. Each message should name the field given beside it.
NamedFieldCase namedFieldCase(LicitaconInputField field)
{
    const auto edit = [](QWidget &screen, const char *name, const QString &text) {
        screen.findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    };
    switch (field) {
    case LicitaconInputField::Entity:
        return {[=](QWidget &screen) { edit(screen, "edEmpresa", QStringLiteral("999")); },
                "edEmpresa"};
    case LicitaconInputField::Group:
        return {[](QWidget &screen) {
                    screen.findChild<QComboBox *>(QStringLiteral("cbGeraLicitaconPor"))
                            ->setCurrentIndex(1);
                },
                "edgrupo"};
    case LicitaconInputField::EndDate:
        return {[=](QWidget &screen) { edit(screen, "editfim", QStringLiteral("31/07/2018")); },
                "editfim"};
    case LicitaconInputField::OutputFolder:
        return {[=](QWidget &screen) { edit(screen, "edCaminho", QStringLiteral("C:\\OUTRA\\")); },
                "edCaminho"};
    }
    // Reached only for a value outside the enumeration, and gives an empty case.
    return {};
}

// After the checks of "Gerar Arquivos" the keys go to the field their first message names, for
// every field the checks name.
TEST_F(LicitaconScreenTest, TheFieldTheChecksNameTakesTheFocus)
{
    for (const LicitaconInputField field : licitaconInputFields) {
        showScreen();
        // Focus only moves within an active window, so each screen is activated and waited for
        // before clicking.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.data(), WaitBound::milliseconds));
        prepareRun();
        const NamedFieldCase fault = namedFieldCase(field);
        fault.breakRun(*screen);
        // A real mouse click, so the button takes focus as a user's click would before the checks
        // move it on.
        QTest::mouseClick(child<QPushButton>("btnGeraArq"), Qt::LeftButton);
        EXPECT_FALSE(child<QPlainTextEdit>("mErro")->toPlainText().isEmpty()) << fault.field;
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << fault.field;
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(fault.field))
                << child<QPlainTextEdit>("mErro")->toPlainText().toStdString();
        // Replacing the text by typing proves the keys really reach that line edit. The date edit
        // is checked by its focus alone.
        if (auto *edit = qobject_cast<QLineEdit *>(focused);
            edit && fault.field != std::string("editfim")) {
            edit->selectAll();
            QTest::keyClicks(nullptr, QStringLiteral("7"));
            EXPECT_EQ(edit->text(), QStringLiteral("7")) << fault.field;
        }
    }
}

// The size column as the list shows it: kilobytes to two decimals, a decimal comma, no trailing
// zeros.
QString sizeShown(const QString &path)
{
    // For 1536 bytes, 1.50 loses its trailing zero and shows as "1,5 Kb". For 2048 bytes, "2.00"
    // loses both zeros and then the dot, and shows as "2 Kb".
    QString number = QString::number(QFileInfo(path).size() / 1024.0, 'f', 2);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number.replace(u'.', u',') + QStringLiteral(" Kb");
}

TEST_F(LicitaconScreenTest, RunFillsTheStatusListTheBarsAndOpensTheErrorGrid)
{
    // A saved share of 40 is where the grid should open at the first finding.
    writeKovalParam(QStringLiteral("PNLERRO"), QStringLiteral("40"));
    showScreen(tallScreen);
    prepareRun();
    QString titleWhileWriting;
    int totalMaximum = 0;
    int splitterBeforeFinding = 0;
    // Read while PESSOAS writes: the label shows that file's title, and the grid is still closed
    // because there is no finding yet.
    registerWriter(LicitaconFile::PESSOAS, rowPerEntity("P"), [&] {
        titleWhileWriting = child<QLabel>("lblStatus")->text();
        totalMaximum = child<TEvGauge>("GTodos")->maxValue();
        splitterBeforeFinding = screen->splitterPercent();
    });
    // MEMBROCONS's finding opens the grid at the saved share before MEMCOMISSAO runs.
    registerWriter(LicitaconFile::MEMBROCONS, oneRow("ERRO"));
    int splitterAtFirstFinding = 0;
    int splitterMovedByUser = 0;
    registerWriter(LicitaconFile::COMISSAO, noRows);
    // A later finding leaves the splitter where the user moved it.
    registerWriter(LicitaconFile::MEMCOMISSAO, oneRow("ERRO"), [&] {
        splitterAtFirstFinding = screen->splitterPercent();
        child<QSplitter>("RzSplitter1")->setSizes({55, 45});
        splitterMovedByUser = screen->splitterPercent();
    });
    child<QPushButton>("btnGeraArq")->click();

    EXPECT_EQ(titleWhileWriting, LicitaconFiles::info(LicitaconFile::PESSOAS).title);
    EXPECT_EQ(totalMaximum, 22);
    EXPECT_EQ(splitterBeforeFinding, 100);
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Arquivos Gerados Com Erro, Clique em "
                                                        "Visualizar Erros para Conferir!")}));
    auto *status = child<QTreeWidget>("lstStatus");
    ASSERT_EQ(status->topLevelItemCount(), 4);
    struct Row
    {
        const char *file;
        const char *lines; // records and the header
        int image;
    };
    // PESSOAS has two entity rows plus the header (image 1). MEMBROCONS and MEMCOMISSAO have one
    // finding row plus the header (image 0). COMISSAO has no rows, so no line count (image 3).
    const Row rows[] = {{"PESSOAS.txt", "3", 1},
                        {"MEMBROCONS.txt", "2", 0},
                        {"COMISSAO.txt", "", 3},
                        {"MEMCOMISSAO.txt", "2", 0}};
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int index = 0; index < 4; ++index) {
        const Row &expected = rows[index];
        const QTreeWidgetItem *row = status->topLevelItem(index);
        const QString path = outputFolder + QString::fromLatin1(expected.file);
        EXPECT_EQ(row->text(0), QString::fromLatin1(expected.file));
        EXPECT_EQ(row->text(1), QString::fromLatin1(expected.lines));
        EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), expected.image) << expected.file;
        EXPECT_FALSE(row->icon(0).isNull());
        // A row without records has no date, size or path.
        if (expected.image == 3) {
            EXPECT_EQ(row->text(4), QString());
            continue;
        }
        EXPECT_EQ(row->text(2), today);
        EXPECT_EQ(row->text(3), sizeShown(path));
        EXPECT_EQ(row->text(4), path);
    }
    // After the run the label and the bars are empty again, the grid shows the finding at the
    // saved share and "Imprimir Erros" is offered.
    EXPECT_EQ(child<QLabel>("lblStatus")->text(), QString());
    // Both bars return to zero when the run ends.
    EXPECT_EQ(child<TEvGauge>("gParte")->progress(), 0);
    EXPECT_EQ(child<TEvGauge>("GTodos")->progress(), 0);
    EXPECT_EQ(splitterAtFirstFinding, 40);
    EXPECT_NE(splitterMovedByUser, 40);
    EXPECT_EQ(screen->splitterPercent(), splitterMovedByUser);
    // One grid row per finding file.
    EXPECT_EQ(child<QTableView>("DBGridLog")->model()->rowCount(), 2);
    EXPECT_TRUE(child<QPushButton>("btnVisualizar")->isVisible());
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
    // The run lock is released once the run ends.
    EXPECT_FALSE(RunLock::isHeld());
}

TEST_F(LicitaconScreenTest, AnEmptyOrClosedGridShareOpensTheGridAtSeventy)
{
    // "100" is what a closed grid saved before.
    for (const QString &saved : {QString(), QStringLiteral("99"), QStringLiteral("100")}) {
        writeKovalParam(QStringLiteral("PNLERRO"), saved);
        showScreen(tallScreen);
        prepareRun();
        registerWriter(LicitaconFile::PESSOAS, oneRow("ERRO"));
        child<QPushButton>("btnGeraArq")->click();
        EXPECT_EQ(screen->splitterPercent(), 70) << saved.toStdString();
    }
}

// A screen left with the error grid closed, then opened again for a run with a finding: the grid
// opens at 70 and can be seen.
TEST_F(LicitaconScreenTest, AScreenLeftWithTheGridClosedOpensItAtSeventyNextTime)
{
    writeKovalParam(QStringLiteral("PNLERRO"), QStringLiteral("40"));
    showScreen(tallScreen);
    screen->close();
    // Deleted now, so the first screen's close handling, including saving the share, is complete
    // before the second is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    showScreen(tallScreen);
    prepareRun();
    registerWriter(LicitaconFile::PESSOAS, oneRow("ERRO"));
    QTest::mouseClick(child<QPushButton>("btnGeraArq"), Qt::LeftButton);
    EXPECT_EQ(screen->splitterPercent(), 70);
    auto *grid = child<QTableView>("DBGridLog");
    EXPECT_TRUE(grid->isVisible());
    // The grid is shown with at least its nonzero minimum height, not squeezed to nothing.
    EXPECT_GE(grid->height(), grid->minimumHeight());
    EXPECT_GT(grid->minimumHeight(), 0);
}

// On a screen of common height the status list's share would leave the grid four rows.
TEST_F(LicitaconScreenTest, TheOpenErrorGridKeepsRoomForEightFindings)
{
    showScreen();
    prepareRun();
    registerWriter(LicitaconFile::PESSOAS, oneRow("ERRO"));
    child<QPushButton>("btnGeraArq")->click();
    auto *grid = child<QTableView>("DBGridLog");
    // Eight rows at the default row height have to fit, so on a 600-high screen the grid takes
    // more than the usual 30 percent.
    EXPECT_GE(grid->viewport()->height(), 8 * grid->verticalHeader()->defaultSectionSize());
    EXPECT_LT(screen->splitterPercent(), 70);
    // The hot spot still collapses it.
    child<QSplitter>("RzSplitter1")->setSizes({100, 0});
    EXPECT_EQ(screen->splitterPercent(), 100);
}

// The file being written saves two documents before "Cancelar" is pressed: after the
// cancellation the screen tells the file and the documents on the disk, the file left out and
// that nothing was marked.
TEST_F(LicitaconScreenTest, DuringARunOnlyCancelIsLiveAndItStopsAfterTheCurrentFile)
{
    showScreen();
    prepareRun();
    bool locked = false;
    // Starts true so that a close call which never ran also fails the check.
    bool closed = true;
    QStringList enabledWhileRunning;
    dmLicitacon->controller().setFileRun(
            LicitaconFile::PESSOAS, [&](const LicitaconFileContext &context) {
                FakeLicitaconWriter writer(oneRow("P"), QStringLiteral("PESSOAS"),
                                           context.findings);
                writer.onRow = [&](const RowCursor &) {
                    // While a file is written the run lock is held.
                    locked = RunLock::isHeld();
                    for (const char *name :
                         {"edCaminho", "editfim", "cbGeraLicitaconPor", "edEmpresa", "btnEntidade",
                          "btnAbrir", "btnLiberar", "btnGeraArq", "btnVisualizar", "BitParar"}) {
                        if (child<QWidget>(name)->isEnabled())
                            enabledWhileRunning.append(QString::fromLatin1(name));
                    }
                    // Closing mid-run must be refused.
                    closed = screen->close();
                    for (const char *act : {"Comissao_1_1-2019.pdf", "Comissao_2_2-2019.pdf"})
                        context.documents.save(QStringLiteral("COMISSAO"), QStringLiteral("1"),
                                               QString::fromLatin1(act), "%PDF-1.4 ato");
                    // Pressed after the documents are saved, so the run stops after PESSOAS and
                    // MEMBROCONS never starts.
                    child<QPushButton>("BitParar")->click();
                };
                return context.frame.write(LicitaconFile::PESSOAS, writer);
            });
    registerWriter(LicitaconFile::MEMBROCONS, oneRow("M"));
    child<QPushButton>("btnGeraArq")->click();

    EXPECT_TRUE(locked);
    EXPECT_FALSE(closed);
    EXPECT_EQ(enabledWhileRunning, QStringList {QStringLiteral("BitParar")});
    EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("PESSOAS.txt")));
    EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("Comissao_2_2-2019.pdf")));
    EXPECT_FALSE(QFile::exists(outputFolder + QStringLiteral("MEMBROCONS.txt")));
    // Only the file completed before the stop is listed.
    EXPECT_EQ(child<QTreeWidget>("lstStatus")->topLevelItemCount(), 1);
    // One box says both.
    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("Operação Cancelada pelo Usuário!\r\r"
                                          "Geração dos arquivos do LicitaCon interrompida pelo "
                                          "usuário: 1 arquivo gravado completo (PESSOAS.txt) "
                                          "nesta execução; 2 documentos foram gravados "
                                          "completos na pasta; nenhum arquivo seguinte foi "
                                          "gerado; os demais arquivos da pasta ficaram como "
                                          "estavam; nada foi marcado como enviado.")}));
    // Afterwards the screen is live again.
    EXPECT_TRUE(child<QLineEdit>("edCaminho")->isEnabled());
    // All inputs are enabled again once the run is over.
    EXPECT_TRUE(child<QPushButton>("btnLiberar")->isEnabled());
}

// A colleague's open edit holds the closed tender's row while the run marks what it sent. Once
// the monitoring shows the marking waiting, the status label names the tender by its process
// number; the colleague
// keeps the row: the run ends within its bound in the locked-record text naming it, nothing
// marked, and the screen ready for another run.
TEST_F(LicitaconScreenTest, AMarkingOnAHeldTenderShowsItsWaitAndEndsInTheLockedRecordText)
{
    const ShortLockWait shortWait(KovalParamIni::path(), 3);
    // A second connection plays the colleague, so the held row is locked against the run's own
    // connection.
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    showScreen();
    prepareRun();
    FakeLicitaconWriter::registerSentWriters(dmLicitacon->controller());
    // The update is not committed, so the row of tender 10 stays locked until the rollback below.
    HeldRows holder(colleague, QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = ENVIOU_TCE "
                                              "WHERE NUMLIC = 10"));
    const WaitingWriteWatch watch(colleague, QStringLiteral("CADLICITACAO"));
    QString statusWhileWaiting;
    // The window takes events while the write waits in the engine: the label is read until it
    // tells the wait, which it does once the engine's first wait for the row has passed.
    const DuringTheWait duringTheWait(watch, [&] {
        statusWhileWaiting = child<QLabel>("lblStatus")->text();
        return statusWhileWaiting.startsWith(QStringLiteral("Aguardando"));
    });

    // The run fails when the wait on the locked row runs out; the DatabaseError escapes the click.
    try {
        child<QPushButton>("btnGeraArq")->click();
        ADD_FAILURE() << "the run ended without an error";
    } catch (const DatabaseError &) {
        // As the application's event dispatch hands it on.
        handleUncaughtException(screen.data(), std::current_exception());
    }

    // Tender 10 is shown by its process number 12, zero-padded to six digits, followed by the
    // two-digit year.
    EXPECT_EQ(statusWhileWaiting, QStringLiteral("Aguardando a liberação do registro (licitação "
                                                 "000012/19), em uso por outro usuário..."));
    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    const QString shown = sink->messages().last().text;
    for (const QString &text :
         {QStringLiteral("nenhuma licitação ou contrato foi marcado como enviado."),
          QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                         "usuário.\r\rVerifique, ou tente mais tarde.\r\rRegistro: licitação "
                         "000012/19")})
        EXPECT_TRUE(shown.contains(text)) << shown.toStdString();
    // Releases the colleague's lock so the rows can be read back.
    holder.rollback();
    // Neither tender 10 nor contract C001/19 has a send date, so the marking did not stop partway.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC = 10 AND "
                                    "DTENVIO_TCE IS NULL"))
                      .toInt64(),
              1);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE CODIGO = 'C001/19' "
                                    "AND DTENVIO_TCE IS NULL"))
                      .toInt64(),
              1);
    // Once the run fails, the label is cleared and the screen is ready to run again.
    EXPECT_EQ(child<QLabel>("lblStatus")->text(), QString());
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
    EXPECT_FALSE(RunLock::isHeld());
}

TEST_F(LicitaconScreenTest, DoubleClickOpensTheFileInTheConfiguredEditor)
{
    const QString folder = TestEnvironment::newFolder();
    const QString received = folder + QStringLiteral("/received.txt");
    const QString editor = folder + QStringLiteral("/editor.sh");
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The editor script writes each argument it receives in brackets to received.
    script.write("#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"" + received.toUtf8() + "\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    showScreen();
    prepareRun();
    registerWriter(LicitaconFile::PESSOAS, oneRow("P"));
    registerWriter(LicitaconFile::MEMBROCONS, noRows);
    child<QPushButton>("btnGeraArq")->click();
    auto *status = child<QTreeWidget>("lstStatus");
    ASSERT_EQ(status->topLevelItemCount(), 2);

    // No editor named yet: nothing starts.
    UserActions::doubleClick(*status, status->topLevelItem(0));
    IniFile veska(installation->programFolder() + QStringLiteral("VESKA.INI"));
    ASSERT_TRUE(veska.WriteString(QStringLiteral("KOVAL"), QStringLiteral("BLOCO_NOTAS"),
                                  editor + QStringLiteral(".missing")));
    UserActions::doubleClick(*status, status->topLevelItem(0));
    ASSERT_TRUE(veska.WriteString(QStringLiteral("KOVAL"), QStringLiteral("BLOCO_NOTAS"), editor));
    // A row without records has no file to open, nor has a row whose file was removed.
    UserActions::doubleClick(*status, status->topLevelItem(1));
    const QString written = outputFolder + QStringLiteral("PESSOAS.txt");
    ASSERT_TRUE(QFile::rename(written, written + QStringLiteral(".moved")));
    UserActions::doubleClick(*status, status->topLevelItem(0));
    ASSERT_TRUE(QFile::rename(written + QStringLiteral(".moved"), written));
    // Gives any started editor time to write before received is checked to be absent.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(received));

    UserActions::doubleClick(*status, status->topLevelItem(0));
    // The editor runs as a separate process, so the test polls for its output within the wait
    // bound.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(received).size() > 0; },
                                WaitBound::milliseconds));
    QFile arguments(received);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The editor receives exactly one argument, the file's full path.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
              u'[' + outputFolder + QStringLiteral("PESSOAS.txt]\n"));
}

TEST_F(LicitaconScreenTest, ErrorGridPaintsItsRowsInTwoColoursAndTheSelection)
{
    // A share of 20 opens the grid small.
    writeKovalParam(QStringLiteral("PNLERRO"), QStringLiteral("20"));
    showScreen();
    prepareRun();
    registerWriter(LicitaconFile::PESSOAS, QStringLiteral("select 'ERRO1' from RDB$DATABASE union "
                                                          "all select 'ERRO2' from RDB$DATABASE "
                                                          "union all select 'ERRO3' from "
                                                          "RDB$DATABASE"));
    child<QPushButton>("btnGeraArq")->click();
    auto *grid = child<QTableView>("DBGridLog");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Row 2 is selected so that the selection colour can be checked beside the two alternating row
    // colours.
    grid->selectRow(2);
    grid->scrollToTop();
    QApplication::processEvents();
    const QImage painted = grid->viewport()->grab().toImage();
    const auto background = [&](int row) {
        // Near the left edge of the code column, left of its text.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        // Sampled one pixel inside the cell's left edge, left of the text, so that only the
        // background is read.
        return painted.pixelColor(cell.left() + 1, cell.center().y());
    };
    EXPECT_EQ(background(0), QColor(226, 241, 241));
    EXPECT_EQ(background(1), QColor(184, 220, 220));
    EXPECT_EQ(background(2), QColor(255, 184, 149));
    EXPECT_EQ(grid->model()
                      ->data(grid->model()->index(0, 1), Qt::ForegroundRole)
                      .value<QBrush>()
                      .color(),
              QColor(0, 0, 0));
    // Column 0 is hidden; the five titles below head columns 1 to 5.
    EXPECT_TRUE(grid->isColumnHidden(0));
    const QStringList titles {QStringLiteral("CODIGO"), QStringLiteral("ARQUIVO"),
                              QStringLiteral("CHAVE"), QStringLiteral("ERRO"),
                              QStringLiteral("SOLUÇÃO")};
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(),
                  titles.at(column - 1));
}

TEST_F(LicitaconScreenTest, PrintErrorsPreviewsTheFindingsByFile)
{
    showScreen();
    // Before the first check there is no log: nothing opens and nothing fails.
    bool opened = false;
    // Closes any modal window the click opens; there should be none, since no check has created a
    // log yet.
    QTimer::singleShot(0, [&opened] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            opened = true;
            window->close();
        }
    });
    child<QPushButton>("btnVisualizar")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    prepareRun();
    // A long key without blanks and a fix longer than the 250 characters the log keeps.
    const QString longKey
            = QStringLiteral("ERRO_PESSOA_CPF_CNPJ_00000000000000_SEM_NOME_NO_CADASTRO");
    // Longer than 250 characters, so both the grid and the printout must show its first 250.
    const QString longFix = QStringLiteral(
            "INFORME NO CADASTRO DE PESSOAS O CPF OU CNPJ COMPLETO E O NOME DA PESSOA, SEM "
            "ABREVIATURAS; CONFIRA SE A MESMA PESSOA NÃO FOI CADASTRADA DUAS VEZES COM "
            "DOCUMENTOS DIFERENTES E, SE FOI, UNIFIQUE OS CADASTROS ANTES DE GERAR OS ARQUIVOS "
            "DA LICITACON NOVAMENTE PARA O PERÍODO INFORMADO");
    registerWriter(LicitaconFile::PESSOAS,
                   QStringLiteral("select '%1', '%2' from RDB$DATABASE").arg(longKey, longFix));
    registerWriter(LicitaconFile::MEMBROCONS, oneRow("ERRO MEMBRO"));
    QTest::mouseClick(child<QPushButton>("btnGeraArq"), Qt::LeftButton);
    // The grid's cell is too narrow for the fix: its tool tip shows it whole.
    auto *grid = child<QTableView>("DBGridLog");
    QStringList tips;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        tips.append(grid->model()->index(row, 5).data(Qt::ToolTipRole).toString().trimmed());
    EXPECT_TRUE(tips.contains(longFix.left(250).trimmed())) << tips.join(u'|').toStdString();
    QStringList printed;
    QString pdfText;
    ModalWindows::whenShown(QStringLiteral("the preview of the findings"), [&](QDialog &dialog) {
        auto *preview = qobject_cast<ReportPreview *>(&dialog);
        ASSERT_NE(preview, nullptr);
        for (const Page &page : preview->pageModel().pages) {
            printed += page.textList();
            for (const PageText &text : page.texts)
                EXPECT_LE(text.rectMm.right(), 297 - 6.35) << text.text.toStdString();
        }
        pdfText = printedPdfText(preview->pageModel());
        preview->reject();
    });
    QTest::mouseClick(child<QPushButton>("btnVisualizar"), Qt::LeftButton);
    for (const char *text :
         {"PESSOAS", "MEMBROCONS", "ERRO MEMBRO", "TST01", "Erro de teste.", "CORRIJA O TESTE."})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(text))) << text;
    // The 250 characters can be spread over several lines in the PDF text, so they are checked for
    // order rather than as one string.
    EXPECT_TRUE(printedInOrder(pdfText, longFix.left(250))) << pdfText.toStdString();
    // The long key has no blanks; its first 20 characters must still appear.
    EXPECT_TRUE(pdfText.contains(longKey.left(20))) << pdfText.toStdString();
    // Grouped by file: MEMBROCONS before PESSOAS.
    EXPECT_LT(printed.indexOf(QStringLiteral("MEMBROCONS")),
              printed.indexOf(QStringLiteral("PESSOAS")));
    // Each column is headed as the grid heads it, not by the log's field name.
    for (int column = 1; column < grid->model()->columnCount(); ++column) {
        const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_TRUE(printed.contains(heading)) << heading.toStdString();
    }
    // None of the log's own field names appear in the printout.
    for (const char *field : {"SEQ", "TIPO", "ID", "CORRIGIR"})
        EXPECT_FALSE(printed.contains(QString::fromLatin1(field))) << field;
}

TEST_F(LicitaconScreenTest, CloseSavesTheShareAndTheModeAndFreesTheScreen)
{
    showScreen();
    child<QComboBox>("cbGeraLicitaconPor")->setCurrentIndex(1);
    // The global pointer points to the screen that is shown.
    ASSERT_EQ(frmGeraArquivoTXTLicitaCon, screen.data());
    screen->close();
    // Processes the deferred delete, so the screen is gone and the global pointer cleared before
    // the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(frmGeraArquivoTXTLicitaCon, nullptr);
    // The grid was never opened: the closed grid's share, which opens it at 70 next time.
    EXPECT_EQ(kovalParam(QStringLiteral("PNLERRO")), QStringLiteral("99"));
    EXPECT_EQ(kovalParam(QStringLiteral("GERALICITACONPOR")), QStringLiteral("GRUPO DE ENTIDADE"));
}

// A run that fails in its second file, after the first file and two commission documents: the
// one box gives the failure and then what the run left, as the clerk finds it in the folder.
struct MidRunFailure
{
    const char *name;
    // Room of the output folder's disk in pages (a small memory disk), none for the folder as is.
    int diskPages;
    // What the second file's writer meets at its row; nothing for the disk's own failure.
    std::function<void()> atRow;
    // The failure's text in the box, given the output folder.
    std::function<QString(const QString &folder)> failure;
};

class LicitaconRunFailureTest : public LicitaconScreenTest,
                                public testing::WithParamInterface<MidRunFailure>
{ };

TEST_P(LicitaconRunFailureTest, TellsTheFailureAndThenWhatTheRunLeft)
{
    const MidRunFailure &failure = GetParam();
    // The small disk is mounted only for the cases that need it, and unmounted when this object is
    // destroyed.
    std::optional<SmallTmpfs> disk;
    if (failure.diskPages > 0) {
        // 4 pages of 4096 bytes give a 16384-byte file system over the output folder.
        disk.emplace(outputFolder, failure.diskPages * 4096);
        if (!disk->mounted())
            GTEST_SKIP() << "this user may not mount a file system";
    }
    // An empty MEMBROCONS.txt from before; since it is still there with size 0 afterwards, the
    // discarded file in progress did not overwrite it.
    ASSERT_TRUE(QFile(outputFolder + QStringLiteral("MEMBROCONS.txt")).open(QIODevice::WriteOnly));
    showScreen();
    prepareRun();
    dmLicitacon->controller().setFileRun(
            LicitaconFile::PESSOAS, [](const LicitaconFileContext &context) {
                FakeLicitaconWriter writer(oneRow("P"), QStringLiteral("PESSOAS"),
                                           context.findings);
                // context is captured by reference; the row callback runs inside frame.write,
                // while the context is still alive.
                writer.onRow = [&context](const RowCursor &) {
                    for (const char *act : {"Comissao_1_1-2019.pdf", "Comissao_2_2-2019.pdf"})
                        context.documents.save(QStringLiteral("COMISSAO"), QStringLiteral("1"),
                                               QString::fromLatin1(act), "%PDF-1.4 ato");
                };
                return context.frame.write(LicitaconFile::PESSOAS, writer);
            });
    // MEMBROCONS fails at its row in one case, and in the other because the disk is full.
    registerWriter(LicitaconFile::MEMBROCONS, oneRow("M"), failure.atRow);
    registerWriter(LicitaconFile::COMISSAO, oneRow("C"));

    pressGenerateForAFailure();

    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    EXPECT_EQ(shownTexts().first(),
              failure.failure(outputFolder)
                      + QStringLiteral("\r\rGeração dos arquivos do LicitaCon interrompida por "
                                       "esse erro: 1 arquivo gravado completo (PESSOAS.txt) nesta "
                                       "execução; 2 documentos foram gravados completos na pasta; "
                                       "o arquivo MEMBROCONS.txt, em andamento, foi descartado; "
                                       "nenhum arquivo seguinte foi gerado; os demais arquivos da "
                                       "pasta ficaram como estavam; nada foi marcado como "
                                       "enviado."));
    // Hidden entries are listed too, so no temporary or lock file may be left behind; COMISSAO was
    // never started.
    EXPECT_EQ(QDir(outputFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral("Comissao_1_1-2019.pdf"),
                           QStringLiteral("Comissao_2_2-2019.pdf"),
                           QStringLiteral("MEMBROCONS.txt"), QStringLiteral("PESSOAS.txt")}));
    EXPECT_EQ(QFileInfo(outputFolder + QStringLiteral("MEMBROCONS.txt")).size(), 0);
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
        Failures, LicitaconRunFailureTest,
        testing::Values(
                // Room for the lock file, the first file and the two documents alone.
                MidRunFailure {"AFullDisk",
                               4,
                               {},
                               [](const QString &folder) {
                                   // The message names the full path of the file in progress and
                                   // the reason.
                                   return QStringLiteral("Não foi possível gravar o arquivo ")
                                          + folder
                                          + QStringLiteral("MEMBROCONS.txt: não há espaço livre "
                                                           "no disco.");
                               }},
                MidRunFailure {"AValueTheDatabaseRefuses", 0,
                               [] {
                                   // Raised at the row, with the engine's message, SQL code and
                                   // status vector; the box repeats the message after its usual
                                   // lead-in.
                                   throw DatabaseError(
                                           QStringLiteral("arithmetic exception, numeric "
                                                          "overflow, or string truncation"),
                                           -802, {335544321});
                               },
                               [](const QString &) {
                                   return QStringLiteral("O seguinte erro ocorreu...\rErro: "
                                                         "arithmetic exception, numeric "
                                                         "overflow, or string truncation");
                               }}),
        [](const testing::TestParamInfo<MidRunFailure> &info) {
            // Gives each case its readable name in the test output.
            return std::string(info.param.name);
        });

// A folder where the run's error log goes: the check stops before anything is written, with one
// warning naming the log and the reason.
TEST_F(LicitaconScreenTest, AnErrorLogThatCannotBeWrittenIsNamedWithItsReason)
{
    // A folder with the log's name, so the log cannot be written as a file.
    const QString log = installation->programFolder() + QStringLiteral("LOG_ERROS_KROVAL.XML");
    QFile::remove(log);
    ASSERT_TRUE(QDir().mkdir(log));
    showScreen();
    prepareRun();
    registerWriter(LicitaconFile::PESSOAS, oneRow("P"));

    pressGenerateForAFailure();

    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    EXPECT_EQ(sink->messages().first().text,
              QStringLiteral("Não foi possível gravar o log de erros ") + log
                      + QStringLiteral(": o nome é de uma pasta."));
    EXPECT_EQ(sink->messages().first().type, Message::Type::Warning);
    // The check fails before the output folder receives anything, hidden entries included.
    EXPECT_TRUE(QDir(outputFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A statement of the engine's own that runs for minutes: the first row comes once the loop ends.
const QString statementOfMinutes
        = QStringLiteral("execute block returns (K varchar(1)) as declare I integer = 0; begin "
                         "while (I < 1000000000) do I = I + 1; K = 'M'; suspend; end");

// "Cancelar" pressed while the second file's statement runs in the engine, once as it is and
// once after another window took the focus: while the statement ran the screen kept handling its
// events, and the run ends within a second of the click with the account of a stop, the file in
// progress discarded.
TEST_F(LicitaconScreenTest, CancelDuringALongStatementEndsTheRunWithinASecond)
{
    StatementCancellation cancellation;
    // Cancelling has to reach the running statement on the program's connections, not only the
    // run's loop.
    cancellation.cancelOn(dm->connections());
    // The hook captures cancellation by reference, so it is cleared at the end, before
    // cancellation is destroyed.
    RunLock::setStatementCancellation([&cancellation] { cancellation.cancelAll(); });
    for (const bool focusTaken : {false, true}) {
        SCOPED_TRACE(focusTaken ? "after another window took the focus" : "focus kept");
        // Both passes share the sink, so each pass counts only its own message.
        const qsizetype shownBefore = sink->messages().size();
        showScreen();
        prepareRun();
        registerWriter(LicitaconFile::PESSOAS, oneRow("P"));
        registerWriter(LicitaconFile::MEMBROCONS, statementOfMinutes);
        QWidget otherWindow;
        QElapsedTimer sinceClick;
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer probe;
        // Ticks every 10 ms; the longest gap between ticks shows whether events kept flowing while
        // the engine ran the statement.
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        auto *status = child<QTreeWidget>("lstStatus");
        // The second row shows that the second file is under way. After 1.5 s its statement is
        // running in the engine, and Cancelar is clicked then.
        QObject::connect(status->model(), &QAbstractItemModel::rowsInserted, screen.data(), [&] {
            if (status->topLevelItemCount() != 2)
                return;
            sinceTick.start();
            probe.start(10);
            QTimer::singleShot(1500, screen.data(), [&] {
                if (focusTaken) {
                    // In the second pass another window takes the focus, so that the click reaches
                    // a screen that is not active.
                    otherWindow.show();
                    otherWindow.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&otherWindow, 5000));
                }
                sinceClick.start();
                QTest::mouseClick(child<QPushButton>("BitParar"), Qt::LeftButton);
            });
        });

        child<QPushButton>("btnGeraArq")->click();

        ASSERT_TRUE(sinceClick.isValid()) << "Cancelar was never pressed";
        // Measured from the click to the return of btnGeraArq's click.
        EXPECT_LT(sinceClick.elapsed(), 1000);
        probe.stop();
        // No gap over 250 ms means the screen kept handling its events during the statement.
        EXPECT_LT(longestGap, 250);
        EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("PESSOAS.txt")));
        EXPECT_FALSE(QFile::exists(outputFolder + QStringLiteral("MEMBROCONS.txt")));
        ASSERT_EQ(sink->messages().size(), shownBefore + 1)
                << shownTexts().join(u'|').toStdString();
        EXPECT_TRUE(sink->messages().last().text.startsWith(
                QStringLiteral("Operação Cancelada pelo Usuário!\r\r")))
                << sink->messages().last().text.toStdString();
        EXPECT_FALSE(RunLock::isHeld());
        // Removed so that the next pass's existence check proves that pass wrote the file itself.
        QFile::remove(outputFolder + QStringLiteral("PESSOAS.txt"));
    }
    RunLock::setStatementCancellation({});
}

} // namespace
