/*
 * GoogleTest cases that drive the PAD file generation screen, TfrmGeraArquivoTXT, through its
 * widgets, which they look up by object name. They check the messages it shows, the files it
 * writes and the KOVALPARAM.INI settings it reads and saves. The fixture builds a fresh
 * installation with a 2019 year database, records every shown message in a sink and starts the
 * program before each test; TearDown destroys these in the reverse order. A run that succeeds ends
 * the program by throwing ProgramTermination, so those tests spin the application loop once
 * afterwards. A derived fixture serves the year's database from a private Firebird server so that
 * a test can lose the connection in the middle of a run.
 */
#include "googletest.h"

#include "DataModuleMainWindowData.h"
#include "DuringTheWait.h"
#include "FixtureInstallation.h"
#include "HeldRows.h"
#include "ModalWindows.h"
#include "PrintedPdfText.h"
#include "PrivateFirebirdServer.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"
#include "ShortLockWait.h"
#include "SmallTmpfs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserActions.h"
#include "WaitBound.h"

#include "pad/PadErrorLog.h"
#include "pad/PadFileItems.h"
#include "pad/PadFileState.h"
#include "pad/TIRACARACTERTCE.h"
#include "pad/TdmPAD.h"
#include "pad/screens/PadErrorLogDialog.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "shell/AccountingDatabase.h"
#include "shell/AppException.h"
#include "shell/DatabaseCredentials.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/KovalParamIni.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramTermination.h"
#include "shell/RetornaCaminho.h"
#include "shell/RunLock.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include "controls/TEvDateEdit.h"
#include "controls/TEvGauge.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextWrapper.h"
#include "platform/text/ConversionError.h"
#include "platform/text/InOutError.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// A finding as long as the log allows: an identifier without blanks and a fix of more than the
// 250 characters the log keeps.
const QString longIdentifier = QStringLiteral("NOMESIGLADAUNIDADEORCAMENTARIA0123456789ABCDEF");
// The error text of the extra finding that RunWithFindingsShowsTheErrorLogBeforeTheEnd writes into
// the open error log next to the run's own findings.
const QString longError = QStringLiteral(
        "A SIGLA DA UNIDADE ORÇAMENTÁRIA EXCEDE O TAMANHO PREVISTO NO LEIAUTE DO ARQUIVO");
// The test expects the log grid to keep only the first 250 characters of this text, and it expects
// every kept text to show up, in order, in the printed log.
const QString longFix = QStringLiteral(
        "INFORME NO CADASTRO DE UNIDADES ORÇAMENTÁRIAS UMA SIGLA COM NO MÁXIMO DEZ "
        "CARACTERES, SEM ACENTOS NEM SÍMBOLOS, CONFIRA O ÓRGÃO A QUE A UNIDADE PERTENCE E "
        "GERE OS ARQUIVOS NOVAMENTE; SE A UNIDADE NÃO FOR MAIS USADA NO EXERCÍCIO, RETIRE-A "
        "DO CADASTRO ANTES DE GERAR O PAD DESTE MÊS E DOS SEGUINTES ATÉ O FIM DO ANO");

// Every printed text fits the box it is printed in, and every box lies on an A4 landscape page.
void expectWithinTheirBoxesOnALandscapePage(const QList<PageText> &texts)
{
    // An empty list would pass the loop below without checking anything, so a preview that printed
    // nothing fails here first.
    ASSERT_FALSE(texts.isEmpty());
    for (const PageText &text : texts) {
        // The 0.01 mm margin absorbs rounding between the measured text width and the width of the
        // box it was laid out in.
        EXPECT_LE(TextWrapper::widthMm(text.text, text.font), text.rectMm.width() + 0.01)
                << text.text.toStdString();
        // 297 mm is the long side of an A4 sheet, which is the page width in landscape, so each
        // box's right edge must stay at least 6.35 mm short of the edge.
        EXPECT_LE(text.rectMm.right(), 297 - 6.35) << text.text.toStdString();
    }
}

// What a widget showed each time it was painted, as read by a probe at the paint.
class PaintedStates : public QObject
{
public:
    // The filter is installed on the watched widget, and each of its paint events calls the probe
    // once, so the probe must stay valid while the widget can still paint.
    PaintedStates(QWidget &widget, std::function<QString()> probe)
        : m_probe(std::move(probe))
    {
        widget.installEventFilter(this);
    }

    // One entry per Paint event, in the order the events reached the widget, which lets a test
    // find the first paint that shows a given state.
    QStringList states;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only paint events are sampled. The layout and text changes that come before a paint are
        // not recorded on their own.
        if (event->type() == QEvent::Paint)
            states.append(m_probe());
        // Returning false passes every event on to the widget, so watching never stops it from
        // painting.
        return false;
    }

private:
    std::function<QString()> m_probe;
};

// The sample year 2019 of the fixture with the expenditure data (entity 1 has commitments,
// settlements and payments up to March), the data modules of the program's start and the PAD
// screen on it.
class PadScreenTest : public testing::Test
{
protected:
    // Builds the installation, its 2019 database and the program start in this order, so that the
    // program starts with the settings and the year database already in place.
    void SetUp() override
    {
        // Cleared so that the APPDATA of the machine running the tests does not reach the program
        // under test.
        qunsetenv("APPDATA");
        // The program folder is the PROGRAMA subfolder of a fresh root, and the root itself is the
        // installation's other folder.
        const QString root = TestEnvironment::newFolder();
        installation = std::make_unique<FixtureInstallation>(
                root + QStringLiteral("/PROGRAMA/"), root, TestEnvironment::fixturesFolder());
        // The year must match the database created next.
        // ShowReadsTheYearTheSettingsAndChecksEveryFile expects the screen title to show 2019.
        installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
        // The year database is built from the two fixture scripts in the given order, and its path
        // is kept so that tests can run extra SQL on it.
        database = installation->createYearDatabase(
                QStringLiteral("2019"),
                {QStringLiteral("basic.sql"), QStringLiteral("expenditure.sql")});
        // Set before the program starts and reset in TearDown, so a test never sees the program
        // folder of the test before it.
        ProgramFolder::setPath(installation->programFolder());
        // The sink exists before the start; shownTexts and the tests read the messages it records,
        // in the order they were shown.
        sink = std::make_unique<RecordingMessageSink>();
        // An ASSERT inside the hook only returns from the hook, so SetUp checks for a fatal
        // failure itself and does not start the program on a half-prepared installation.
        beforeTheStart();
        if (HasFatalFailure())
            return;
        // Starting the program creates the data modules that the screen and the tests (dm, dmPAD)
        // use.
        start = std::make_unique<ProgramStart>();
        // The folder name holds a blank, so every run writes into a path with a space in it.
        outputFolder = TestEnvironment::newFolder() + QStringLiteral("/saida pad");
        QDir().mkpath(outputFolder);
    }

    // Destroys the objects in the reverse order of SetUp: the screen before the program's start
    // that set up its data modules, and the installation last.
    void TearDown() override
    {
        screen.reset();
        start.reset();
        sink.reset();
        installation.reset();
        ProgramFolder::reset();
        // Resets the process-wide client library name, so the next test starts from the default.
        FirebirdClientLibrary::resetDefaultName();
    }

    // What a test's installation needs before the program starts on it.
    virtual void beforeTheStart() { }

    // Assigning a new screen destroys the one before it, which lets the loops in the tests call
    // this once per case.
    void showScreen()
    {
        screen = std::make_unique<TfrmGeraArquivoTXT>();
        screen->show();
    }

    // The screen shown and active, so that keys move the focus as they do for a user.
    void showActiveScreen()
    {
        showScreen();
        activateScreen();
    }

    // Gives the screen back the focus after a dialog it opened, as the window system does
    // before the user types on; the offscreen platform does not.
    void activateScreen()
    {
        // The window system gives a reopened window the focus; the offscreen platform needs this
        // call and a wait of up to WaitBound::milliseconds, and the test fails if the screen does
        // not become active in that time.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
    }

    // Searches every descendant of the screen for the object name. A missing widget is reported
    // with its name through a non-fatal EXPECT, so the helper can be used inside expressions, and
    // null comes back to the caller.
    template<typename T>
    T *child(const char *name) const
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // March 2019, entity 1, the output folder, and only the three expenditure files checked.
    void prepareMarchRun()
    {
        // The month combo is zero-based (index 0 gives January in ChoosingAMonthFillsThePeriod),
        // so 2 is March.
        child<QComboBox>("CboMesSIAPC")->setCurrentIndex(2);
        child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        child<QLineEdit>("edCaminho")->setText(outputFolder);
        // The screen opens with every file checked. The click clears the list, so the loop below
        // leaves only items 0 to 2 checked.
        child<QCheckBox>("ckTodos")->click();
        auto *items = child<QListWidget>("ckItens");
        for (int item = 0; item < 3; ++item)
            items->item(item)->setCheckState(Qt::Checked);
    }

    // Presses "Gerar Arquivos" as a user does: a hidden or disabled button fails the test. The
    // button's click runs the handler at once, so what it throws reaches the caller.
    void pressGenerate()
    {
        // The button is taken by name, and its visibility and state are checked before the click,
        // so a run can never start from a button the user could not press.
        auto *generate = child<QPushButton>("btnGeraArq");
        ASSERT_TRUE(generate->isVisible());
        ASSERT_TRUE(generate->isEnabled());
        generate->click();
    }

    // Presses "Gerar Arquivos" for a run that fails on a file it cannot write, and hands the
    // error to the program's handler as the application's event dispatch does.
    void pressGenerateForAFailure()
    {
        // Only InOutError is caught here. Any other exception goes on to the test, and a run that
        // returns normally is a failure.
        try {
            pressGenerate();
            ADD_FAILURE() << "the run ended without an error";
        } catch (const InOutError &) {
            // The program's handler gets the exception just as the event dispatch would pass it
            // on; these failures expect it to return false.
            EXPECT_FALSE(handleUncaughtException(screen.get(), std::current_exception()));
        }
    }

    // The end of the program leaves every event loop, and loops started later too, until the
    // application's own loop has run; it is run once here so the next tests can open dialogs.
    void runAndExpectTheEnd()
    {
        // A successful run ends by throwing ProgramTermination out of the click handler.
        EXPECT_THROW(pressGenerate(), ProgramTermination);
        // The exit is queued before exec is entered, so exec processes the pending events once and
        // then returns.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // The texts of every recorded message, in the order they were shown since SetUp.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const Message &message : sink->messages())
            texts.append(message.text);
        return texts;
    }

    QString kovalParam(const QString &key) const
    {
        const IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("KOVALPARAM.INI"));
        return ini.ReadString(QStringLiteral("KOVAL"), key, QStringLiteral("<none>"));
    }

    // Writes into the same file and section that kovalParam reads, and fails the test if the write
    // is refused.
    void writeKovalParam(const QString &key, const QString &value)
    {
        IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("KOVALPARAM.INI"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("KOVAL"), key, value));
    }

    std::unique_ptr<FixtureInstallation> installation;
    // The path of the 2019 year database, which tests pass to installation->run and to
    // AccountingDatabase::parameters.
    QString database;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;
    std::unique_ptr<TfrmGeraArquivoTXT> screen;
    QString outputFolder;
};

TEST_F(PadScreenTest, ShowReadsTheYearTheSettingsAndChecksEveryFile)
{
    // The settings are written before the screen exists, because showing the screen is what reads
    // them.
    writeKovalParam(QStringLiteral("CAMINHO"), QStringLiteral("C:\\PAD\\"));
    writeKovalParam(QStringLiteral("CAMINHO_ANT"), QStringLiteral("C:\\PAD\\2018\\"));
    writeKovalParam(QStringLiteral("GERAPADPOR"), QStringLiteral("GRUPO DE ENTIDADE"));
    showScreen();
    EXPECT_EQ(child<QLabel>("pTitulo")->text(),
              QStringLiteral("          S I A P C .::: 2019 :::. "));
    EXPECT_EQ(child<QLineEdit>("edCaminho")->text(), QStringLiteral("C:\\PAD\\"));
    EXPECT_EQ(child<QLineEdit>("edCaminhoAnt")->text(), QStringLiteral("C:\\PAD\\2018\\"));
    // "GRUPO DE ENTIDADE" selects index 1, the group mode, which shows the group panel and hides
    // the entity panel.
    EXPECT_EQ(child<QComboBox>("cbGeraPadPor")->currentIndex(), 1);
    EXPECT_TRUE(child<QGroupBox>("PAINELGRUPO")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
    // No month is chosen at first: index -1 with the placeholder text in its place.
    EXPECT_EQ(child<QComboBox>("CboMesSIAPC")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("CboMesSIAPC")->placeholderText(),
              QStringLiteral(" <Escolha o Mês>"));
    auto *items = child<QListWidget>("ckItens");
    // 27 files, the last of them TCE_4111. Every one of them starts checked.
    ASSERT_EQ(items->count(), 27);
    EXPECT_EQ(items->item(26)->text(), QStringLiteral("TCE_4111"));
    for (int item = 0; item < items->count(); ++item)
        EXPECT_EQ(items->item(item)->checkState(), Qt::Checked) << item;
    auto *pages = child<QTabWidget>("pgPrincipal");
    // Tabs from index 2 onwards stay hidden until something reveals them, such as the Erros tab
    // after a failed validation or the organs tab after a load.
    for (int page = 2; page < pages->count(); ++page)
        EXPECT_FALSE(pages->isTabVisible(page)) << pages->tabText(page).toStdString();
    // Before a run the progress bars are empty.
    EXPECT_EQ(child<TEvGauge>("gParte")->progress(), 0);
    EXPECT_EQ(child<TEvGauge>("GTodos")->progress(), 0);
}

TEST_F(PadScreenTest, CloseWritesTheFoldersAndTheMode)
{
    showScreen();
    child<QLineEdit>("edCaminho")->setText(QStringLiteral("D:\\SIAPC\\"));
    // An empty previous-year folder is stored as an empty value, not as a missing key.
    child<QLineEdit>("edCaminhoAnt")->setText(QString());
    child<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
    // Closing the screen saves both folders and the mode; index 1 is saved as "GRUPO DE ENTIDADE".
    screen->close();
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHO")), QStringLiteral("D:\\SIAPC\\"));
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHO_ANT")), QString());
    EXPECT_EQ(kovalParam(QStringLiteral("GERAPADPOR")), QStringLiteral("GRUPO DE ENTIDADE"));
}

TEST_F(PadScreenTest, AnyOtherModeInTheSettingsIsEntityMode)
{
    // Only the exact upper-case text selects the group mode: the lower-case spelling and an empty
    // value both open in entity mode.
    for (const QString &mode : {QStringLiteral("grupo de entidade"), QString()}) {
        writeKovalParam(QStringLiteral("GERAPADPOR"), mode);
        // Each pass shows a new screen, so each pass reads the value written just before it.
        showScreen();
        EXPECT_EQ(child<QComboBox>("cbGeraPadPor")->currentIndex(), 0) << mode.toStdString();
        EXPECT_TRUE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
        EXPECT_FALSE(child<QGroupBox>("PAINELGRUPO")->isVisible());
    }
}

// Each case sets the year and the month, then checks both ends of the period; a 2020 February case
// ends on the 29th.
TEST_F(PadScreenTest, ChoosingAMonthFillsThePeriod)
{
    struct Case
    {
        const char *year;
        int month;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
            {"2019", 0, "01/01/2019", "31/01/2019"}, {"2019", 1, "01/02/2019", "28/02/2019"},
            {"2020", 1, "01/02/2020", "29/02/2020"}, // leap year
            {"2019", 3, "01/04/2019", "30/04/2019"}, {"2019", 11, "01/12/2019", "31/12/2019"},
    };
    showScreen();
    auto *month = child<QComboBox>("CboMesSIAPC");
    for (const Case &c : cases) {
        // The period's year comes from dm->MEXER, so a case can change the year without a new
        // screen.
        dm->MEXER = QString::fromLatin1(c.year);
        // currentIndexChanged fires only on a real change. The two February cases follow each
        // other, so without this reset the 2020 case would keep the 2019 period.
        month->setCurrentIndex(-1);
        month->setCurrentIndex(c.month);
        EXPECT_EQ(child<TEvDateEdit>("edIni")->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(child<TEvDateEdit>("edFim")->text(), QString::fromLatin1(c.last));
        // Checks the parsed date as well as the shown text, so that a text the edit cannot parse
        // would fail here.
        EXPECT_EQ(child<TEvDateEdit>("edFim")->dateValue(),
                  QDate::fromString(QString::fromLatin1(c.last), QStringLiteral("dd/MM/yyyy")));
    }
}

TEST_F(PadScreenTest, ModeSwitchShowsItsPanelAndReappliesTheMonth)
{
    showScreen();
    child<QComboBox>("CboMesSIAPC")->setCurrentIndex(2);
    // Changes the start by hand, so the next check shows the mode switch putting the month's first
    // day back.
    child<TEvDateEdit>("edIni")->setDateText(QStringLiteral("15/03/2019"));
    auto *mode = child<QComboBox>("cbGeraPadPor");
    mode->setCurrentIndex(1);
    EXPECT_TRUE(child<QGroupBox>("PAINELGRUPO")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
    // After the switch the start is 01/03/2019 again, as index 2 (March) gives, and the hand-typed
    // 15/03 is gone.
    EXPECT_EQ(child<TEvDateEdit>("edIni")->text(), QStringLiteral("01/03/2019"));
    mode->setCurrentIndex(0);
    EXPECT_TRUE(child<QGroupBox>("PAINELEMPRESA")->isVisible());
    EXPECT_FALSE(child<QGroupBox>("PAINELGRUPO")->isVisible());
}

// An unknown entity code opens the entity picker; rejecting it clears the code and the name. An
// unknown group code does the same with the group picker, while a known group fills its label
// without any message.
TEST_F(PadScreenTest, UnknownEntityOrGroupClearsTheCodeAndOpensThePicker)
{
    showScreen();
    auto *entity = child<QLineEdit>("edEmpresa");
    // One code that no entity has and one text with quotes in it; both must end in the picker with
    // the field cleared.
    for (const QString &typed : {QStringLiteral("99"), QStringLiteral("1' OR '1'='1")}) {
        activateScreen();
        // Filled with a stale text so that the check below shows the lookup cleared it.
        child<QLabel>("lblNome")->setText(QStringLiteral("old"));
        bool pickerOpened = false;
        // The picker is modal and blocks the typing call, so its handler must be registered before
        // the typing starts.
        ModalWindows::whenShown(
                QStringLiteral("the entity picker"), [&pickerOpened](QDialog &picker) {
                    pickerOpened = qobject_cast<TFrmPesquisaEmpresa *>(&picker) != nullptr;
                    picker.reject();
                });
        UserActions::typeAndLeave(*entity, typed);
        EXPECT_TRUE(pickerOpened) << typed.toStdString();
        EXPECT_EQ(entity->text(), QString());
        EXPECT_EQ(child<QLabel>("lblNome")->text(), QString());
    }
    child<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
    auto *group = child<QLineEdit>("edgrupo");
    bool groupPickerOpened = false;
    activateScreen();
    ModalWindows::whenShown(
            QStringLiteral("the group picker"), [&groupPickerOpened](QDialog &picker) {
                // The group picker is recognised by its object name, not by its class.
                groupPickerOpened = picker.objectName() == QStringLiteral("TFLocalizaEmpGrupo");
                picker.reject();
            });
    UserActions::typeAndLeave(*group, QStringLiteral("7"));
    EXPECT_TRUE(groupPickerOpened);
    EXPECT_EQ(group->text(), QString());
    // The previous picker took the focus, so the screen is activated again before the next typing.
    activateScreen();
    UserActions::typeAndLeave(*group, QStringLiteral("1"));
    // Group 1 exists in the fixture, so this lookup succeeds without a picker or a message.
    EXPECT_EQ(child<QLabel>("LBLGRUPO")->text(), QStringLiteral("CONSOLIDADO"));
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(PadScreenTest, KnownEntityAndGroupShowTheirNames)
{
    showScreen();
    // The look-up reads the code with its blanks; the code lists, like the run, take only an
    // integer and leave the conversion error to the global handler.
    child<QLineEdit>("edEmpresa")->setText(QStringLiteral(" 2 "));
    // The name lookup succeeds with " 2 " before the code list's integer conversion throws, so the
    // label is filled even though the call throws.
    EXPECT_THROW(screen->edEmpresaExit(), ConversionError);
    EXPECT_EQ(child<QLabel>("lblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
    child<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
    child<QLineEdit>("edgrupo")->setText(QStringLiteral("1"));
    // A plain integer code passes both the lookup and the conversion without throwing.
    screen->edgrupoExit();
    EXPECT_EQ(child<QLabel>("LBLGRUPO")->text(), QStringLiteral("CONSOLIDADO"));
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(PadScreenTest, LeavingTheEntityEditLooksItUpAndEnterOrUpMovesTheFocus)
{
    showActiveScreen();
    // Leaving the edit starts the lookup that fills the entity's name.
    UserActions::typeAndLeave(*child<QLineEdit>("edEmpresa"), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>("lblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));

    auto *first = child<TEvDateEdit>("edIni");
    auto *last = child<TEvDateEdit>("edFim");
    first->setFocus();
    // Return and Down move forward from the start date to the end date, and Up moves back.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), last);
}

// One fault in an otherwise ready March run, whose message names the field; the field's object
// name.
struct NamedFieldCase
{
    // Changes one input of an otherwise valid March run so that the run's checks stop on that
    // input.
    std::function<void(QWidget &screen)> breakRun;
    // The object name of the widget that must have the focus after the run's first message.
    const char *field;
};

// Each case breaks one input. The folders get a path that is not there, the entity and the month
// are cleared, the group mode is chosen with no group code, and the period ends are moved into
// 2018 and 2020, outside the 2019 year.
NamedFieldCase namedFieldCase(PadInputField field, const QString &outputFolder)
{
    const auto edit = [](QWidget &screen, const char *name, const QString &text) {
        screen.findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    };
    // A subfolder, not yet created, of the output folder; its name has an accented character and a
    // blank.
    const QString missing = outputFolder + QStringLiteral("/não existe");
    switch (field) {
    case PadInputField::OutputFolder:
        return {[=](QWidget &screen) { edit(screen, "edCaminho", missing); }, "edCaminho"};
    case PadInputField::PreviousYearFolder:
        return {[=](QWidget &screen) {
                    edit(screen, "edCaminhoAnt", missing);
                    // BREC_ANT is checked together with the missing folder, and the case expects
                    // the message to name edCaminhoAnt.
                    screen.findChild<QListWidget *>(QStringLiteral("ckItens"))
                            ->item(int(PadItem::BREC_ANT))
                            ->setCheckState(Qt::Checked);
                },
                "edCaminhoAnt"};
    case PadInputField::Entity:
        return {[=](QWidget &screen) { edit(screen, "edEmpresa", QString()); }, "edEmpresa"};
    case PadInputField::Group:
        // Choosing the group mode alone leaves edgrupo empty, which is the field the message must
        // name.
        return {[](QWidget &screen) {
                    screen.findChild<QComboBox *>(QStringLiteral("cbGeraPadPor"))
                            ->setCurrentIndex(1);
                },
                "edgrupo"};
    case PadInputField::Month:
        return {[](QWidget &screen) {
                    screen.findChild<QComboBox *>(QStringLiteral("CboMesSIAPC"))
                            ->setCurrentIndex(-1);
                },
                "CboMesSIAPC"};
    case PadInputField::PeriodStart:
        // The dates go in as text through the edit, as a user types them.
        return {[=](QWidget &screen) { edit(screen, "edIni", QStringLiteral("01/01/2018")); },
                "edIni"};
    case PadInputField::PeriodEnd:
        return {[=](QWidget &screen) { edit(screen, "edFim", QStringLiteral("01/01/2020")); },
                "edFim"};
    }
    // Reached only for a value outside the cases above; it gives an empty function and a null
    // field name.
    return {};
}

// After the messages of "Gerar Arquivos" the keys go to the field the first one names, for
// every field the checks name; the entity and group codes take the digits typed next.
TEST_F(PadScreenTest, TheFieldAMessageNamesTakesTheFocus)
{
    // Each field gets a new active screen, a March run that would otherwise pass and one fault, so
    // an earlier case's focus or messages cannot carry into the next.
    for (const PadInputField field : padInputFields) {
        showActiveScreen();
        prepareMarchRun();
        const NamedFieldCase fault = namedFieldCase(field, outputFolder);
        fault.breakRun(*screen);
        // Counting messages before the click lets the check below pick out the first message this
        // click produced.
        const qsizetype before = sink->messages().size();
        // A mouse click, unlike click(), goes through the event system, so the button takes the
        // focus the way it does for a user before the handler moves it.
        QTest::mouseClick(child<QPushButton>("btnGeraArq"), Qt::LeftButton);
        ASSERT_GT(sink->messages().size(), before) << fault.field;
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << fault.field;
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(fault.field))
                << sink->messages().at(before).text.toStdString();
        EXPECT_TRUE(focused->isVisible()) << fault.field;
        if (focused->objectName() == u"edEmpresa" || focused->objectName() == u"edgrupo") {
            // With a null widget QTest sends the keys to the focus widget. The entity and group
            // edits are empty at this point, so the typed digit must become the whole text.
            QTest::keyClicks(nullptr, QStringLiteral("7"));
            EXPECT_EQ(qobject_cast<QLineEdit *>(focused)->text(), QStringLiteral("7"));
        }
        // Destroyed before the next pass so that two screens never exist at once.
        screen.reset();
    }
}

// The previous-year tools check the entity or group and the previous year's folder before they
// load: after each message the keys go to the field it names.
TEST_F(PadScreenTest, PreviousYearToolsGiveTheKeysToTheFieldTheirMessageNames)
{
    struct Case
    {
        const char *fault;
        std::function<void(TfrmGeraArquivoTXT &screen)> breakLoad;
        const char *field;
    };
    // Builds a step that sets one named edit's text; the step is run later, on whichever screen is
    // current.
    const auto typed = [](const char *edit, const QString &text) {
        return [=](TfrmGeraArquivoTXT &screen) {
            screen.findChild<QLineEdit *>(QString::fromLatin1(edit))->setText(text);
        };
    };
    // Four faults: no entity, an entity code the year lacks, the group mode with no group, and a
    // previous-year folder that is not there. Each is tried with both previous-year tools, which
    // gives eight runs.
    const Case cases[] = {
            {"no entity", typed("edEmpresa", QString()), "edEmpresa"},
            {"an entity the year lacks", typed("edEmpresa", QStringLiteral("999")), "edEmpresa"},
            {"no group",
             [](TfrmGeraArquivoTXT &screen) {
                 screen.findChild<QComboBox *>(QStringLiteral("cbGeraPadPor"))->setCurrentIndex(1);
             },
             "edgrupo"},
            {"a folder that is not there",
             typed("edCaminhoAnt", TestEnvironment::newFolder() + QStringLiteral("/não existe")),
             "edCaminhoAnt"},
    };
    for (const char *button : {"btnArqAuxAnt", "btnCarregarArquivoAnoAnt"}) {
        for (const Case &c : cases) {
            const std::string place = std::string(button) + ", " + c.fault;
            showActiveScreen();
            prepareMarchRun();
            // Points the previous-year folder at a folder that exists, so that only the fault
            // under test can stop the load.
            child<QLineEdit>("edCaminhoAnt")->setText(outputFolder);
            // F7 shows the previous-year tool buttons (see
            // F7ShowsThePreviousYearToolsAndF8HidesThem), which the mouse click below needs.
            QTest::keyClick(child<QLineEdit>("edEmpresa"), Qt::Key_F7);
            c.breakLoad(*screen);
            const qsizetype before = sink->messages().size();
            QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
            ASSERT_GT(sink->messages().size(), before) << place;
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << place;
            EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.field))
                    << place << ": " << sink->messages().at(before).text.toStdString();
            auto *edit = qobject_cast<QLineEdit *>(focused);
            ASSERT_NE(edit, nullptr) << place;
            // Selecting everything lets the typed digit replace any text the case left in the
            // field, such as "999" or the folder path.
            edit->selectAll();
            QTest::keyClicks(nullptr, QStringLiteral("7"));
            EXPECT_EQ(edit->text(), QStringLiteral("7")) << place;
            screen.reset();
        }
    }
}

// During a run Esc asks as "Sair" does, wherever on the PAD screen the focus is; outside a run
// Esc in a field leaves the program as it is.
TEST_F(PadScreenTest, EscInAnyFieldDuringARunAsksAsSairDoes)
{
    // Registers how the main window builds the PAD screen, so that its button opens one. The guard
    // clears the registration even when an assertion leaves the test early.
    ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXT,
                              [] { return new TfrmGeraArquivoTXT; });
    const auto clearFactories = qScopeGuard([] { ModuleCatalog::clearFactories(); });
    DataModuleMainWindowData data;
    TFrmPrincipalRS window(data);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitBound::milliseconds));
    // The click on SpeedButton3 makes the main window build and show the PAD screen.
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("SpeedButton3")),
                      Qt::LeftButton);
    auto *pad = window.findChild<TfrmGeraArquivoTXT *>();
    ASSERT_NE(pad, nullptr);
    QList<QWidget *> fields;
    // Collects every widget that a user could reach with Tab. At least eight are required, so a
    // screen that failed to open does not pass with only a few fields.
    for (QWidget *widget : pad->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            fields.append(widget);
    }
    ASSERT_GE(fields.size(), 8);
    // A widget with a focus proxy hands the focus, and the key, on to it.
    const auto pressEscIn = [](QWidget *field) {
        // The tab reason gives the focus as a user's Tab would, and the key then goes to whatever
        // actually holds the focus.
        field->setFocus(Qt::TabFocusReason);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused == field || focused == field->focusProxy())
                << field->objectName().toStdString();
        QTest::keyClick(focused, Qt::Key_Escape);
    };
    // Without a run in progress Esc in any field shows nothing and leaves the main window open.
    for (QWidget *field : fields)
        pressEscIn(field);
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_TRUE(window.isVisible());
    const QString runInProgress = QStringLiteral(
            "Há uma geração de arquivos em andamento. Aguarde o seu término ou clique em "
            "\"Cancelar\" na tela da geração antes de sair do programa ou abrir outra tela.");
    // Holding the run lock for the rest of the test makes each later Esc act as it does during a
    // run; the lock is released when the test ends.
    const RunLock run;
    for (QWidget *field : fields) {
        const qsizetype before = sink->messages().size();
        pressEscIn(field);
        // Each Esc must show exactly one message, and the main window must keep the same PAD
        // screen open afterwards.
        ASSERT_EQ(sink->messages().size(), before + 1) << field->objectName().toStdString();
        EXPECT_EQ(sink->messages().last().text, runInProgress);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.findChild<TfrmGeraArquivoTXT *>(), pad);
}

TEST_F(PadScreenTest, EntityWithoutTypeIsReported)
{
    // Entity 2 loses its type before the screen reads it.
    installation->run(database,
                      QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 2"));
    showActiveScreen();
    UserActions::typeAndLeave(*child<QLineEdit>("edEmpresa"), QStringLiteral("2"));
    // Leaving the edit shows exactly one message. Its text joins two lines with a carriage return,
    // and the name is still filled.
    ASSERT_EQ(sink->messages().size(), 1);
    const Message &shown = sink->messages().first();
    EXPECT_EQ(shown.shownCaption(), QStringLiteral("Geração de Arquivos Texto Interrompido!!!"));
    EXPECT_EQ(shown.text,
              QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no "
                             "menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" "
                             "- \"TIPO DE ENTIDADE\""));
    EXPECT_EQ(child<QLabel>("lblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
}

TEST_F(PadScreenTest, ValidationErrorsLandOnTheErrorTabInOrder)
{
    showScreen();
    // An entity is given but all files are unchecked, with no month and no folder, so three checks
    // fail together.
    child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
    child<QCheckBox>("ckTodos")->click();
    // The checks report every failure rather than stopping at the first one. The Erros tab keeps
    // them in order, without the trailing "!" and " !" of the shown messages.
    pressGenerate();
    EXPECT_EQ(child<QPlainTextEdit>("mErro")->toPlainText(),
              QStringLiteral("Marque pelo menos um Arquivo para Gerar\n"
                             "Informe o Mês de Referência\n"
                             "Diretório  não encontrado ou inacessível!"));
    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("Marque pelo menos um Arquivo para Gerar!"),
                           QStringLiteral("Informe o Mês de Referência !"),
                           QStringLiteral("Diretório  não encontrado ou inacessível!")}));
    auto *pages = child<QTabWidget>("pgPrincipal");
    // A failed validation makes the Erros tab visible and switches to it.
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(child<QWidget>("tsErro"))));
    EXPECT_EQ(pages->currentWidget(), child<QWidget>("tsErro"));
    // Nothing was saved and nothing written.
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHO")), QStringLiteral("<none>"));
}

TEST_F(PadScreenTest, RunWritesTheCheckedFilesFillsTheStatusListAndEndsTheProgram)
{
    showScreen();
    prepareMarchRun();
    // Saved exactly as typed, backslashes included, even though no checked file reads from it.
    child<QLineEdit>("edCaminhoAnt")->setText(QStringLiteral("C:\\ANTERIOR"));
    runAndExpectTheEnd();

    for (const char *name : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt"})
        EXPECT_TRUE(QFile::exists(outputFolder + u'/' + QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QFile::exists(outputFolder + QStringLiteral("/BAL_REC.txt")));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Arquivos Gerados Com Sucesso!")}));

    auto *status = child<QTreeWidget>("lstStatus");
    ASSERT_EQ(status->topLevelItemCount(), 3);
    struct Row
    {
        const char *file;
        const char *lines; // records plus header and trailer
    };
    // The line counts include the header and the trailer, so EMPENHO's 7 lines hold 5 records and
    // LIQUIDAC's 5 lines hold 3.
    const Row rows[] = {{"EMPENHO.txt", "7"}, {"LIQUIDAC.txt", "5"}, {"PAGAMENT.txt", "7"}};
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int index = 0; index < 3; ++index) {
        const QTreeWidgetItem *row = status->topLevelItem(index);
        EXPECT_EQ(row->text(0), QString::fromLatin1(rows[index].file));
        EXPECT_EQ(row->text(1), QString::fromLatin1(rows[index].lines));
        EXPECT_EQ(row->text(2), today);
        // The size column ends in " Kb"; its number is not checked.
        EXPECT_TRUE(row->text(3).endsWith(QStringLiteral(" Kb"))) << row->text(3).toStdString();
        EXPECT_EQ(row->text(4), outputFolder + u'/' + QString::fromLatin1(rows[index].file));
        // Each written file's row stores the state 1 in its UserRole data and shows an icon; a
        // failed file's row stores PadFileState::Failed instead.
        EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), 1);
        EXPECT_FALSE(row->icon(0).isNull());
    }

    // The output folder is saved with a trailing slash added to the text that was typed.
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHO")), outputFolder + u'/');
    EXPECT_EQ(kovalParam(QStringLiteral("CAMINHO_ANT")), QStringLiteral("C:\\ANTERIOR"));
    EXPECT_EQ(kovalParam(QStringLiteral("GERAPADPOR")), QStringLiteral("ENTIDADE"));
    // After the run the lock is free and "Gerar Arquivos" is enabled again; btnVisualizar stays
    // hidden because the run had no findings.
    EXPECT_FALSE(RunLock::isHeld());
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnVisualizar")->isVisible());
}

// The label names a file from the first time it is painted with the file's row on the list, so
// that while the file's statements run the clerk reads the file that is being written.
TEST_F(PadScreenTest, TheStatusLabelNamesEachFileFromItsStart)
{
    showScreen();
    prepareMarchRun();
    auto *status = child<QTreeWidget>("lstStatus");
    auto *label = child<QLabel>("lblStatus");
    // Each paint records the number of rows and the label text, for example "2|" followed by
    // LIQUIDAC's title.
    const PaintedStates painted(*label, [&] {
        return QString::number(status->topLevelItemCount()) + u'|' + label->text();
    });
    runAndExpectTheEnd();

    const PadItem items[] = {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT};
    // find_if returns the earliest paint with n rows on the list, and that paint must already name
    // the n-th file.
    for (int row = 1; row <= 3; ++row) {
        const QString prefix = QString::number(row) + u'|';
        const auto first
                = std::find_if(painted.states.begin(), painted.states.end(),
                               [&](const QString &state) { return state.startsWith(prefix); });
        ASSERT_NE(first, painted.states.end()) << row;
        // PadFileItems gives each item the title that the label must show for it.
        EXPECT_EQ(*first, prefix + PadFileItems::file(items[row - 1]).title)
                << painted.states.join(u'\n').toStdString();
    }
}

// Presses "Parar" as soon as the first file's row appears, then checks that the first file is kept
// whole, that no later file is written and that the only message is the cancellation.
TEST_F(PadScreenTest, CancelDuringTheRunStopsAfterTheCurrentFile)
{
    showScreen();
    prepareMarchRun();
    auto *status = child<QTreeWidget>("lstStatus");
    bool lockedWhileRunning = false;
    bool generateEnabledWhileRunning = true;
    bool printErrorsEnabledWhileRunning = true;
    // The connection is owned by the screen, so it ends with the screen.
    QObject::connect(status->model(), &QAbstractItemModel::rowsInserted, screen.get(), [&] {
        // Only the first row inserted counts; later insertions are ignored.
        if (status->topLevelItemCount() != 1)
            return;
        // Deferred out of the insertion signal; it runs the next time the run processes events. It
        // records the lock and the two buttons as they are mid-run, then presses "Parar".
        QTimer::singleShot(0, [&] {
            lockedWhileRunning = RunLock::isHeld();
            generateEnabledWhileRunning = child<QPushButton>("btnGeraArq")->isEnabled();
            printErrorsEnabledWhileRunning = child<QPushButton>("btnVisualizar")->isEnabled();
            child<QPushButton>("btnParar")->click();
        });
    });
    runAndExpectTheEnd();
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_FALSE(generateEnabledWhileRunning);
    EXPECT_FALSE(printErrorsEnabledWhileRunning);
    EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("/EMPENHO.txt")));
    EXPECT_FALSE(QFile::exists(outputFolder + QStringLiteral("/LIQUIDAC.txt")));
    ASSERT_EQ(status->topLevelItemCount(), 1);
    // The stopped run's one row is the finished EMPENHO file with its 7 lines.
    EXPECT_EQ(status->topLevelItem(0)->text(1), QStringLiteral("7"));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("Operação Cancelada pelo Usuário!")}));
}

// A colleague's open edit holds the entities' rows while the run lifts entity 1's lock date to
// fill the court codes. Once the monitoring shows the run waiting, its status label tells what it
// waits for; the run then ends within its bound in the locked-record text naming the entity,
// the lock date and the older file as they were, and the screen ready for another run.
TEST_F(PadScreenTest, ARunOnHeldEntitiesShowsItsWaitAndEndsInTheLockedRecordText)
{
    const ShortLockWait shortWait(KovalParamIni::path(), 5);
    // Entity 1's lock date gets a known value, which the end of the test checks is unchanged.
    installation->run(
            database,
            QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-01-31' WHERE EMPRESA = 1"));
    const QByteArray older("older EMPENHO.txt, kept as it was");
    // An older EMPENHO.txt with known content; the failed run must leave it byte for byte.
    QFile olderFile(outputFolder + QStringLiteral("/EMPENHO.txt"));
    ASSERT_TRUE(olderFile.open(QIODevice::WriteOnly) && olderFile.write(older) == older.size());
    olderFile.close();
    // The colleague connects separately with the year database's parameters.
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    // An update that changes nothing still holds the entities' rows until the colleague's
    // transaction ends.
    HeldRows holder(colleague, QStringLiteral("UPDATE TABEMPRESA SET TRAVA = TRAVA"));
    // Watches for a write that waits on TABEMPRESA, which is when the probe below begins to be
    // called.
    const WaitingWriteWatch watch(colleague, QStringLiteral("TABEMPRESA"));
    showScreen();
    prepareMarchRun();
    QString statusWhileWaiting;
    // The window takes events while the write waits in the engine: the label is read until it
    // tells the wait, which it does once the engine's first wait for the row has passed.
    const DuringTheWait duringTheWait(watch, [&] {
        statusWhileWaiting = child<QLabel>("lblStatus")->text();
        // The last text read is kept, so the check after the run shows what the label said at the
        // moment the probe was satisfied.
        return statusWhileWaiting.startsWith(QStringLiteral("Aguardando"));
    });

    // The run fails with a DatabaseError; any other ending of the run fails the test.
    try {
        pressGenerate();
        ADD_FAILURE() << "the run ended without an error";
    } catch (const DatabaseError &) {
        // As the application's event dispatch hands it on.
        handleUncaughtException(screen.get(), std::current_exception());
    }

    EXPECT_EQ(statusWhileWaiting, QStringLiteral("Aguardando a liberação do registro (entidade "
                                                 "1), em uso por outro usuário..."));
    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    const QString shown = sink->messages().last().text;
    for (const QString &text :
         {QStringLiteral("Acesso ao registro foi negado."),
          QStringLiteral("O mesmo esta em uso por outro usuário."),
          QStringLiteral("Verifique, ou tente mais tarde."), QStringLiteral("Registro: entidade 1"),
          QStringLiteral("Nenhuma alteração foi gravada: as datas de trava das entidades "
                         "continuam como estavam.")})
        EXPECT_TRUE(shown.contains(text)) << shown.toStdString();
    // The shown text must not carry the word "deadlock".
    EXPECT_FALSE(shown.contains(QStringLiteral("deadlock"))) << shown.toStdString();
    // The colleague's transaction ends before the program's own connection reads the lock date.
    holder.rollback();
    EXPECT_EQ(fileBytes(outputFolder + QStringLiteral("/EMPENHO.txt")), older);
    Query lockDate(dm->Conexao, QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"));
    lockDate.execute();
    ASSERT_TRUE(lockDate.next());
    // Still 2019-01-31, as set at the start: the run's change to the lock date was not kept.
    EXPECT_EQ(lockDate.value(0).toDate(), QDate(2019, 1, 31));
    lockDate.close();
    // The label is cleared and the screen is ready, with the lock released, for another run.
    EXPECT_EQ(child<QLabel>("lblStatus")->text(), QString());
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
    EXPECT_FALSE(RunLock::isHeld());
}

TEST_F(PadScreenTest, RunWithFindingsShowsTheErrorLogBeforeTheEnd)
{
    // A commitment number too long for the layout of municipality VALDORA, of a resource that
    // is not registered.
    installation->run(
            database,
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                           "DESDOBRO, VINGRUPO, VINCODIGO) VALUES (100, 123456, 1, '2019-03-30', "
                           "5.00, 10, '00', '099', '999')"));
    // The municipality setting under which the run finds the commitment number too long.
    installation->run(database, QStringLiteral("INSERT INTO KOVAL_PARAM (SIAPC, MUNICIPIO) "
                                               "VALUES ('V', 'VALDORA')"));
    showScreen();
    prepareMarchRun();
    int logRows = 0;
    bool previewOpened = false;
    QStringList fixes;
    QString printed;
    QList<PageText> printedTexts;
    // The run processes events before the log is shown: wait for the log itself. A second
    // finding with a long identifier and a fix of the full 250 characters is added to it.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *log = qobject_cast<PadErrorLogDialog *>(QApplication::activeModalWidget());
        if (!log)
            return;
        watcher.stop();
        // The third finding is written into the dataset behind the open log, so the grid counts it
        // among the rows it shows.
        PadErrorLog::GravaErroXML(dmPAD->cdsXML_Erros, QStringLiteral("UNI_01"),
                                  QStringLiteral("UNIORCAM.TXT"), longIdentifier, longError,
                                  longFix);
        auto *grid = log->findChild<QTableView *>(QStringLiteral("DBGridLog"));
        logRows = grid->model()->rowCount();
        // Column 4 of each grid row is kept, to be looked for in the printed text.
        for (int row = 0; row < logRows; ++row)
            fixes.append(grid->model()->index(row, 4).data().toString());
        // Queued before the click, so it runs inside the preview's own modal loop. It copies the
        // printed text and the laid-out boxes, then closes the preview.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            previewOpened = preview != nullptr;
            if (!preview)
                return;
            printed = printedPdfText(preview->pageModel());
            for (const Page &page : preview->pageModel().pages)
                printedTexts += page.texts;
            preview->reject();
        });
        QTest::mouseClick(log->findChild<QPushButton *>(QStringLiteral("btnVisualizar")),
                          Qt::LeftButton);
        // Closing the log lets the run go on to its end.
        log->reject();
    });
    watcher.start();
    runAndExpectTheEnd();
    // The run's two findings (the number too long, the commitment's unregistered resource), then
    // the long one.
    EXPECT_EQ(logRows, 3);
    EXPECT_TRUE(previewOpened);
    // value() gives an empty string if no row was read, for example at index -1, so a log that
    // never opened fails here rather than crashing.
    EXPECT_EQ(fixes.value(logRows - 1), longFix.left(250));
    for (const QString &fix : fixes)
        EXPECT_TRUE(printedInOrder(printed, fix)) << fix.toStdString();
    // At least the identifier's first 20 characters must be printed.
    EXPECT_TRUE(printed.contains(longIdentifier.left(20))) << printed.toStdString();
    expectWithinTheirBoxesOnALandscapePage(printedTexts);
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral(
                                    "Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                                    "Conferir!")}));
    // Checked relative to the screen, so the result depends on the button's own visibility and not
    // on whether the screen is still shown.
    EXPECT_TRUE(child<QPushButton>("btnVisualizar")->isVisibleTo(screen.get()));
}

// A previous-year source cut in the middle of its second line: the run's BVER_ANT.txt cannot be
// finished, the older file of that name stays as it was and the file's row reads "Com Erro".
TEST_F(PadScreenTest, AFileThatCannotBeFinishedKeepsTheOlderOneAndItsRowSaysComErro)
{
    const QString previousYear = TestEnvironment::newFolder();
    // A previous-year source with a full first line and a second line that breaks off, with no
    // trailer.
    QFile source(previousYear + QStringLiteral("/BVER_ENC.TXT"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(QByteArray("87612826000190"
                            "0101"
                            "2018"
                            "31122018"
                            "31122018")
                 + QByteArray("PREFEITURA MUNICIPAL").leftJustified(80) + "\r\n"
                 + "00000000011111010000");
    source.close();
    const QByteArray older("older BVER_ANT.txt, kept as it was");
    QFile olderFile(outputFolder + QStringLiteral("/BVER_ANT.txt"));
    ASSERT_TRUE(olderFile.open(QIODevice::WriteOnly) && olderFile.write(older) == older.size());
    olderFile.close();
    showScreen();
    prepareMarchRun();
    // Only BVER_ANT stays checked once the three expenditure files are unchecked.
    auto *items = child<QListWidget>("ckItens");
    for (int item = 0; item < 3; ++item)
        items->item(item)->setCheckState(Qt::Unchecked);
    items->item(int(PadItem::BVER_ANT))->setCheckState(Qt::Checked);
    child<QLineEdit>("edCaminhoAnt")->setText(previousYear);
    // The run shows its error log before it ends.
    QTimer watcher;
    watcher.setInterval(0);
    // Closes the run's error log once it becomes the active modal window, so the run can go on to
    // its end.
    QObject::connect(&watcher, &QTimer::timeout, [&watcher] {
        if (auto *log = qobject_cast<PadErrorLogDialog *>(QApplication::activeModalWidget())) {
            watcher.stop();
            log->reject();
        }
    });
    watcher.start();
    runAndExpectTheEnd();

    // The older BVER_ANT.txt is still there, byte for byte.
    EXPECT_EQ(fileBytes(outputFolder + QStringLiteral("/BVER_ANT.txt")), older);
    auto *status = child<QTreeWidget>("lstStatus");
    ASSERT_EQ(status->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = status->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("BVER_ANT.txt"));
    EXPECT_EQ(row->text(1), QStringLiteral("Com Erro"));
    // The failed file's row has no path and stores PadFileState::Failed in place of the 1 that a
    // written file gets.
    EXPECT_EQ(row->text(4), QString());
    EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), int(PadFileState::Failed));
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral(
                                    "Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                                    "Conferir!")}));
}

// The output folder on a small disk with room for the lock file and two files alone: the run
// fails on the third with the disk's reason, and the one box, a warning, says after it which
// files replaced their older copies, that the third was discarded and that the older files
// stayed; and so they are on the disk.
TEST_F(PadScreenTest, AFullDiskShowsWhatTheRunWroteAndWhatItKept)
{
    // A file system of 3 × 4096 = 12288 bytes is mounted over the output folder; where mounting is
    // not allowed the test is skipped, not failed.
    const SmallTmpfs disk(outputFolder, 3 * 4096);
    if (!disk.mounted())
        GTEST_SKIP() << "this user may not mount a file system";
    const QStringList files = {QStringLiteral("EMPENHO.txt"), QStringLiteral("LIQUIDAC.txt"),
                               QStringLiteral("PAGAMENT.txt")};
    // Creates the three files empty beforehand, so each has an older copy that the run either
    // replaces or keeps.
    for (const QString &name : files)
        ASSERT_TRUE(QFile(outputFolder + u'/' + name).open(QIODevice::WriteOnly));
    showScreen();
    prepareMarchRun();

    // The third file runs out of space, so the run ends in an InOutError, which the helper passes
    // to the program's handler.
    pressGenerateForAFailure();

    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    const QString failure = QStringLiteral("Não foi possível gravar o arquivo ") + outputFolder
                            + QStringLiteral("/PAGAMENT.txt: não há espaço livre no disco.");
    EXPECT_EQ(sink->messages().first().text,
              failure
                      + QStringLiteral("\r\rGeração dos arquivos do PAD interrompida por esse "
                                       "erro: 2 arquivos gravados completos (EMPENHO.txt, "
                                       "LIQUIDAC.txt) nesta execução; o arquivo PAGAMENT.txt, em "
                                       "andamento, foi descartado; os demais arquivos da pasta "
                                       "ficaram como estavam."));
    EXPECT_EQ(sink->messages().first().type, Message::Type::Warning);
    // The Erros tab gets only the first sentence, without the account of what was written and what
    // was kept.
    EXPECT_EQ(child<QPlainTextEdit>("mErro")->toPlainText(), failure);
    EXPECT_TRUE(fileBytes(outputFolder + QStringLiteral("/EMPENHO.txt")).contains("FINALIZADOR"));
    EXPECT_TRUE(fileBytes(outputFolder + QStringLiteral("/LIQUIDAC.txt")).contains("FINALIZADOR"));
    EXPECT_TRUE(fileBytes(outputFolder + QStringLiteral("/PAGAMENT.txt")).isEmpty());
    // entryList sorts by name, and the three names are already in that order. Hidden files are
    // included, so nothing else, hidden or not, may be left in the folder.
    EXPECT_EQ(QDir(outputFolder).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
}

// A folder where the run's error log goes: the run stops before it writes anything, with one
// warning naming the log and the reason, the same line on the Erros tab.
TEST_F(PadScreenTest, AnErrorLogThatCannotBeWrittenIsNamedWithItsReason)
{
    // A folder is created under the name of the run's error log file, so the log cannot be
    // written.
    const QString log = installation->programFolder() + PadErrorLog::startFileName();
    ASSERT_TRUE(QDir().mkdir(log));
    showScreen();
    prepareMarchRun();

    pressGenerateForAFailure();

    const QString said = QStringLiteral("Não foi possível gravar o log de erros ") + log
                         + QStringLiteral(": o nome é de uma pasta.");
    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    EXPECT_EQ(sink->messages().first().text, said);
    EXPECT_EQ(sink->messages().first().type, Message::Type::Warning);
    EXPECT_EQ(child<QPlainTextEdit>("mErro")->toPlainText(), said);
    EXPECT_TRUE(child<QTabWidget>("pgPrincipal")->currentWidget()->objectName() == u"tsErro");
    // The output folder stays empty: the run stopped before it wrote any file.
    EXPECT_TRUE(QDir(outputFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(PadScreenTest, DoubleClickOpensTheFileInTheConfiguredEditor)
{
    const QString folder = TestEnvironment::newFolder();
    const QString received = folder + QStringLiteral("/received.txt");
    const QString editor = folder + QStringLiteral("/editor.sh");
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument it gets on a line of its own into received.txt, which shows
    // how the screen called the editor.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + received.toUtf8() + "\"\n");
    script.close();
    // The owner may execute the file, so the screen can start it as the editor.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    IniFile veska(installation->programFolder() + QStringLiteral("VESKA.INI"));
    // The editor is set under key BLOCO_NOTAS of section KOVAL in VESKA.INI, in the program
    // folder.
    ASSERT_TRUE(veska.WriteString(QStringLiteral("KOVAL"), QStringLiteral("BLOCO_NOTAS"), editor));

    showScreen();
    prepareMarchRun();
    runAndExpectTheEnd();
    auto *status = child<QTreeWidget>("lstStatus");
    // A row without a path does nothing.
    screen->addStatusRow(QStringLiteral("X.txt"));
    UserActions::doubleClick(*status, status->topLevelItem(3));
    // A fixed 200 ms wait, because an editor that was not started leaves nothing to wait for.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(received));

    UserActions::doubleClick(*status, status->topLevelItem(0));
    // Waits until the script has written something, since the editor runs as a separate process.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(received).size() > 0; },
                                WaitBound::milliseconds));
    QFile arguments(received);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The editor got exactly one argument, the full path of row 0's EMPENHO.txt.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
              outputFolder + QStringLiteral("/EMPENHO.txt\n"));
}

TEST_F(PadScreenTest, F7ShowsThePreviousYearToolsAndF8HidesThem)
{
    showScreen();
    auto *entity = child<QLineEdit>("edEmpresa");
    // F7 in the entity edit shows the previous-year counts and the three load buttons, and sets
    // ImpArqAntTabela.
    QTest::keyClick(entity, Qt::Key_F7);
    auto *counts = child<QGroupBox>("GroupBoxArquivosAnt");
    EXPECT_TRUE(counts->isVisible());
    // The title carries 2018, the year before the 2019 year database.
    EXPECT_EQ(counts->title(), QStringLiteral("Arquivos principais do exercício anterior : 2018"));
    EXPECT_EQ(child<QLabel>("BVMOVANTLabel")->text(), QStringLiteral("BVMOVANT - 0 Registro(s)"));
    EXPECT_TRUE(screen->runSettings().ImpArqAntTabela);
    for (const char *button :
         {"btnArqAuxAnt", "btnCarregarArquivoAnoAnt", "btnCarregarArquivoBMOVANT"}) {
        EXPECT_TRUE(child<QPushButton>(button)->isVisible()) << button;
        EXPECT_TRUE(child<QPushButton>(button)->isEnabled()) << button;
    }
    // F8 hides the counts and the buttons again, shows the previous-year folder box and clears
    // ImpArqAntTabela.
    QTest::keyClick(entity, Qt::Key_F8);
    EXPECT_FALSE(counts->isVisible());
    EXPECT_FALSE(child<QPushButton>("btnCarregarArquivoAnoAnt")->isVisible());
    EXPECT_TRUE(child<QGroupBox>("gbArqAnt")->isVisible());
    EXPECT_FALSE(screen->runSettings().ImpArqAntTabela);
}

// Leaving the entity edit asks for the register files only while the owner's code lists are
// empty and for the previous year's folder only while its work tables hold none of its rows.
TEST_F(PadScreenTest, EnteredEntityShowsThePreviousYearSourcesItLacks)
{
    showScreen();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
    auto *entity = child<QLineEdit>("edEmpresa");
    auto *registerFiles = child<QPushButton>("btnArqAuxAnt");
    auto *previousYearFolder = child<QGroupBox>("gbArqAnt");
    // Typed and left with Tab, as a user does, so that leaving the edit starts the lookup.
    const auto enterEntityOne = [&] {
        entity->clear();
        entity->setFocus();
        QTest::keyClicks(entity, QStringLiteral("1"));
        QTest::keyClick(entity, Qt::Key_Tab);
    };

    // With entity 1's code lists and work tables empty, both the register files button and the
    // previous-year folder are shown.
    enterEntityOne();
    EXPECT_TRUE(registerFiles->isVisible());
    EXPECT_TRUE(previousYearFolder->isVisible());
    EXPECT_FALSE(screen->runSettings().ImpArqAntTabela);

    // One 2018 code list row and one BREC_ANT work row for entity 1 are enough to hide both
    // sources on the next entry.
    installation->run(database, QStringLiteral("INSERT INTO KOVAL_FUNCAO (FUNCANO, FUNCCOD, "
                                               "FUNCNOME, FUNCTIPO, FUNCCODENTGRP) VALUES "
                                               "(2018, '04', 'ADMINISTRACAO', 'E', 1)"));
    installation->run(database, QStringLiteral("INSERT INTO KOVAL_BREC_ANT (CODRECEITA, CODORGAO, "
                                               "CODRECVINC, ESPECNATREC, TPNIVRECORC, "
                                               "NUMNIVRECORC, CARACPEC, TIPO, CODENTGRP) VALUES "
                                               "('411120000000000', '01', '0001', 'IPTU', 'A', "
                                               "'08', '000', 'E', 1)"));
    enterEntityOne();
    EXPECT_FALSE(registerFiles->isVisible());
    EXPECT_FALSE(previousYearFolder->isVisible());
    EXPECT_TRUE(screen->runSettings().ImpArqAntTabela);
    EXPECT_TRUE(sink->messages().isEmpty());
}

// A previous-year PAD file of entity 1 with the given detail lines.
void writePreviousYearFile(const QString &path, const QStringList &lines)
{
    // The header line, then each detail line ending in CR LF, then a trailer that carries the line
    // count in ten digits; two lines give "FINALIZADOR0000000002".
    QString text = QStringLiteral("87612826000190") + QStringLiteral("0101")
                   + QStringLiteral("2018") + QStringLiteral("3112201831122018")
                   + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80)
                   + QStringLiteral("\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("FINALIZADOR") + QString::number(lines.size()).rightJustified(10, u'0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as Latin-1; the file is closed when the QFile goes out of scope.
    file.write(text.toLatin1());
}

TEST_F(PadScreenTest, LoadButtonsAskFirstAndRefreshTheCounts)
{
    const QString folder = TestEnvironment::newFolder();
    // A detail line of 24 + 26 + 4 + 170 + 6 + 13 = 243 characters; two copies give BREC_ANT two
    // records.
    const QString revenueLine = QStringLiteral("1112020000          0201") + QString(26, u'0')
                                + QStringLiteral("0001") + QString(170, u' ')
                                + QStringLiteral("A6 000") + QString(13, u'0');
    writePreviousYearFile(folder + QStringLiteral("/BAL_REC.TXT"), {revenueLine, revenueLine});
    writePreviousYearFile(
            folder + QStringLiteral("/ORGAO.TXT"),
            {QStringLiteral("201801") + QStringLiteral("GABINETE").leftJustified(80)});
    showScreen();
    child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
    child<QLineEdit>("edCaminhoAnt")->setText(folder);
    child<QCheckBox>("ckTodos")->click();
    auto *items = child<QListWidget>("ckItens");
    // BREC_ANT and ORGAO are the only files checked, and only their data is written into the
    // folder.
    for (const PadItem item : {PadItem::BREC_ANT, PadItem::ORGAO})
        items->item(int(item))->setCheckState(Qt::Checked);
    QTest::keyClick(child<QLineEdit>("edEmpresa"), Qt::Key_F7);
    auto *brecCount = child<QLabel>("BREC_ANTLabel");
    EXPECT_EQ(brecCount->text(), QStringLiteral("BREC_ANT - 0 Registro(s)"));

    // The answer prepared for the next question. The first load is refused with No, and the second
    // is accepted with Yes.
    sink->prepareAnswer(Message::Button::No);
    child<QPushButton>("btnCarregarArquivoAnoAnt")->click();
    sink->prepareAnswer(Message::Button::Yes);
    child<QPushButton>("btnCarregarArquivoAnoAnt")->click();
    // Only the accepted load counts both lines.
    EXPECT_EQ(brecCount->text(), QStringLiteral("BREC_ANT - 2 Registro(s)"));

    auto *pages = child<QTabWidget>("pgPrincipal");
    auto *organs = child<QWidget>("tsOrgao");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(organs)));
    sink->prepareAnswer(Message::Button::Yes);
    child<QPushButton>("btnArqAuxAnt")->click();
    // Loading the register files reveals the organs tab, which starts hidden.
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(organs)));

    const QStringList texts = shownTexts();
    // Six texts: the first question and its cancellation, the question again and the success, then
    // the register files' question and its success. Index 2, the repeated question, is not
    // checked.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("Confirma importar os arquivos do ano")));
    EXPECT_EQ(texts.at(1), QStringLiteral("Operação cancelada pelo usuário"));
    EXPECT_EQ(texts.at(3), QStringLiteral("Arquivos do ano anterior importados com sucesso!"));
    EXPECT_TRUE(texts.at(4).startsWith(QStringLiteral("Confirma importar os arquivos auxiliares")));
    EXPECT_EQ(texts.at(5), QStringLiteral("Arquivos auxiliares carregados com sucesso!"));
}

// After the previous year's files are loaded the status label and both bars are as a run's end
// leaves them: nothing is running, whatever the last file read was.
TEST_F(PadScreenTest, PreviousYearLoadEndsWithEmptyBarsAndLabel)
{
    const QString folder = TestEnvironment::newFolder();
    const QString revenueLine = QStringLiteral("1112020000          0201") + QString(26, u'0')
                                + QStringLiteral("0001") + QString(170, u' ')
                                + QStringLiteral("A6 000") + QString(13, u'0');
    writePreviousYearFile(folder + QStringLiteral("/BAL_REC.TXT"), {revenueLine, revenueLine});
    // One commitment; the settlements and payments files may be absent.
    // Budget line, element, resource, zeros, number, date, amount and sign.
    const QString commitment = (QStringLiteral("020104122000100002001033903000000000")
                                + QStringLiteral("00010000") + QStringLiteral("0002018000042")
                                + QStringLiteral("15012018") + QStringLiteral("0000000025000+"))
                                       .leftJustified(725, u' ');
    writePreviousYearFile(folder + QStringLiteral("/EMPENHO.TXT"), {commitment});
    showScreen();
    child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
    child<QLineEdit>("edCaminhoAnt")->setText(folder);
    child<QCheckBox>("ckTodos")->click();
    auto *items = child<QListWidget>("ckItens");
    for (const PadItem item : {PadItem::BREC_ANT, PadItem::BRUB_ANT})
        items->item(int(item))->setCheckState(Qt::Checked);
    QTest::keyClick(child<QLineEdit>("edEmpresa"), Qt::Key_F7);
    auto *label = child<QLabel>("lblStatus");
    auto *fileBar = child<TEvGauge>("gParte");
    const PaintedStates paintedBar(*fileBar, [&] {
        // The first three words of the label and the bar's value, so that the file being read and
        // the bar's progress are seen together.
        return label->text().section(u' ', 0, 2) + u'|' + QString::number(fileBar->progress());
    });
    sink->prepareAnswer(Message::Button::Yes);
    // The load runs inside the click and processes events on the way, so the bar's states are
    // painted while the files are read.
    QTest::mouseClick(child<QPushButton>("btnCarregarArquivoAnoAnt"), Qt::LeftButton);

    // The bar of the file being read moves while it is read, and is empty at the end.
    EXPECT_TRUE(std::any_of(paintedBar.states.begin(), paintedBar.states.end(),
                            [](const QString &state) {
                                // A state with "Importando" and a value other than 0 shows the bar
                                // moving during the read.
                                return state.startsWith(u"Importando") && !state.endsWith(u"|0");
                            }))
            << paintedBar.states.join(u' ').toStdString();

    EXPECT_EQ(shownTexts().last(),
              QStringLiteral("Arquivos do ano anterior importados com sucesso!"));
    // The one commitment line in EMPENHO.TXT gives BRUB_ANT its one record.
    EXPECT_EQ(child<QLabel>("BRUB_ANTLabel")->text(), QStringLiteral("BRUB_ANT - 1 Registro(s)"));
    EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(child<TEvGauge>("gParte")->progress(), 0);
    EXPECT_EQ(child<TEvGauge>("GTodos")->progress(), 0);
}

// The PAD screen of a workstation whose year's database a private server serves.
class PadScreenServerTest : public PadScreenTest
{
protected:
    // Starts a private server with the database credentials and lets it read the data folder; the
    // settings then point the program at it. A failed ASSERT returns only from this hook, and
    // SetUp stops on it.
    void beforeTheStart() override
    {
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        ASSERT_TRUE(server->grantAccess(installation->dataFolder()));
        installation->setIniValue(QStringLiteral("Servidor"), server->address());
        installation->setIniValue(QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        installation->setIniValue(QStringLiteral("Diretorio_Servidor"), installation->dataFolder());
    }

    // The program lets the database go before the server ends and the installation drops it.
    void TearDown() override
    {
        // The screen and the program's start are destroyed while the server still runs; the base
        // TearDown then finds them empty and releases the rest.
        screen.reset();
        start.reset();
        server.reset();
        PadScreenTest::TearDown();
    }

    std::unique_ptr<PrivateFirebirdServer> server;
};

// The server ends, as a crash ends it, once the run's first file has replaced its older copy on
// the disk: the run cannot end without it, as each later file and the run's end ask it. The
// server comes back before the clerk reads the message, as after a restart. The message says in
// Portuguese that the connection was lost and names exactly the files that replaced their older
// copies; the others stay as they were, and the screen is ready for another run.
TEST_F(PadScreenServerTest, ARunThatLosesTheServerNamesTheFilesItWroteInPortuguese)
{
    const QStringList files = {QStringLiteral("EMPENHO.txt"), QStringLiteral("LIQUIDAC.txt"),
                               QStringLiteral("PAGAMENT.txt")};
    // Each file starts with this known content, so a file the run replaced can be told apart from
    // one it kept.
    const QByteArray older = "arquivo anterior\r\n";
    for (const QString &name : files) {
        QFile file(outputFolder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    showScreen();
    prepareMarchRun();
    const QString firstFile = outputFolder + u'/' + files.first();
    bool killed = false;
    QTimer watcher;
    watcher.setInterval(0);
    // Polls on each pass of the event loop until the first file no longer holds the older content,
    // then kills the server once.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (fileBytes(firstFile) == older)
            return;
        watcher.stop();
        server->kill();
        killed = true;
    });
    watcher.start();

    try {
        pressGenerate();
        ADD_FAILURE() << "the run ended without an error";
    } catch (const DatabaseError &) {
        // The connection must have been lost through the kill, not through some other database
        // error.
        ASSERT_TRUE(killed);
        // The server is back before the program's handler shows the message.
        ASSERT_TRUE(server->startAgain()) << server->errorString().toStdString();
        // As the application's event dispatch hands it on.
        EXPECT_FALSE(handleUncaughtException(screen.get(), std::current_exception()));
    }

    QStringList replaced;
    QStringList kept;
    for (const QString &name : files)
        (fileBytes(outputFolder + u'/' + name) == older ? kept : replaced).append(name);
    ASSERT_TRUE(replaced.contains(files.first()));
    EXPECT_FALSE(kept.isEmpty());
    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    const QString shown = sink->messages().first().text;
    const QString account = QStringLiteral("Geração dos arquivos do PAD interrompida porque a "
                                           "conexão com o banco de dados foi perdida: ");
    // The account of the lost connection comes before the database's own message.
    const qsizetype accountAt = shown.indexOf(account);
    ASSERT_GE(accountAt, 0) << shown.toStdString();
    EXPECT_LT(accountAt, shown.indexOf(QStringLiteral("Mensagem do banco de dados: ")))
            << shown.toStdString();
    const QRegularExpression writtenFiles(
            QStringLiteral("^(\\d+) arquivos? gravados? completos? \\(([^)]*)\\) nesta execução"));
    const QRegularExpressionMatch written
            = writtenFiles.match(shown.mid(accountAt + account.size()));
    ASSERT_TRUE(written.hasMatch()) << shown.toStdString();
    // The names listed must be the replaced files, in the order of files, and the count must match
    // how many were listed.
    EXPECT_EQ(written.captured(2).split(QStringLiteral(", ")), replaced) << shown.toStdString();
    EXPECT_EQ(written.captured(1).toInt(), replaced.size());

    EXPECT_TRUE(child<QPushButton>("btnGeraArq")->isEnabled());
    EXPECT_FALSE(RunLock::isHeld());
    // The connection was opened again: the clerk's next run writes every file.
    runAndExpectTheEnd();
    for (const QString &name : files)
        EXPECT_TRUE(fileBytes(outputFolder + u'/' + name).contains("FINALIZADOR"))
                << name.toStdString();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
}

TEST(PadTextCleaning, CourtCleaningRemovesPunctuationAccentsAndDoubleBlanks)
{
    // Accents are dropped, the text is upper-cased, the dash and its doubled blank collapse to one
    // blank, the slash becomes a blank, and the comma stays.
    EXPECT_EQ(TIRACARACTERTCE(QStringLiteral("Obra - Rua São João, 12/3")),
              QStringLiteral("OBRA RUA SAO JOAO, 12 3"));
}

} // namespace
