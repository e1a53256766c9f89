/*
 * Drives the previous-year movement screen and the PAD screen's button that opens it through
 * widget events, on a fixture installation whose 2019 database loads basic.sql and bvmovant.sql.
 * SetUp builds the installation and points the program folder at it before ProgramStart is
 * created. TearDown releases the objects in reverse order and resets the process-wide program
 * folder and client library name. Tests choose files through the dialog each combo opens,
 * answering it with ModalWindows. They read what the program reports from the recording sink, and
 * balance writes the trial-balance files the screen loads.
 */
#include "googletest.h"

#include "FixtureInstallation.h"
#include "ModalWindows.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "UserActions.h"
#include "WaitBound.h"

#include "pad/previous_year/BvmovAntPeriods.h"
#include "pad/screens/TFrmBVMOVANT.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/ImgGeral26x26.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include "platform/db/Query.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The year 2019 of the fixture with the journal of bvmovant.sql; entity 1 on the screens.
class BvmovAntScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // APPDATA is unset before the installation, its ini value and ProgramStart are set up, so
        // nothing built in this test starts with it set.
        qunsetenv("APPDATA");
        const QString root = TestEnvironment::newFolder();
        installation = std::make_unique<FixtureInstallation>(
                root + QStringLiteral("/PROGRAMA/"), root, TestEnvironment::fixturesFolder());
        installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
        installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql"),
                                                                  QStringLiteral("bvmovant.sql")});
        // The installation's program folder, year ini value and 2019 database are all in place
        // before ProgramStart is constructed on the next lines.
        ProgramFolder::setPath(installation->programFolder());
        sink = std::make_unique<RecordingMessageSink>();
        start = std::make_unique<ProgramStart>();
        folder = TestEnvironment::newFolder() + u'/';
        // Entity 1 is the entity every screen opened by open() is built for, matching the
        // fixture's lines of entity 1.
        settings.edEmpresa = QStringLiteral("1");
    }

    void TearDown() override
    {
        // The screen is destroyed first, then the program start, the sink and the installation,
        // and only then are the global program folder and client library name reset.
        screen.reset();
        start.reset();
        sink.reset();
        installation.reset();
        ProgramFolder::reset();
        FirebirdClientLibrary::resetDefaultName();
    }

    void open(const QString &year)
    {
        // A second call replaces the screen; the unique_ptr destroys the earlier one once the new
        // one is assigned, as the two-year test relies on.
        screen = std::make_unique<TFrmBVMOVANT>(settings, year);
        screen->show();
    }

    // Gives the screen back the focus after a dialog it opened, as the window system does; the
    // offscreen platform does not.
    void activateScreen()
    {
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
    }

    template<typename T>
    T *child(const QString &name) const
    {
        // A missing child records a non-fatal failure naming the object, and the caller still
        // receives null.
        T *found = screen->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QComboBox *combo(const char *month) const
    {
        // The month prefix and the suffix form the object name, so "Jan" looks up
        // "JanComboCaminho".
        return child<QComboBox>(QString::fromLatin1(month) + QStringLiteral("ComboCaminho"));
    }

    // Chooses "Outro Diretório..." in the combo's list as a user does and the file in the
    // dialog (none: cancels).
    void pick(const char *month, const QString &path)
    {
        // The handler is registered before the key clicks because the dialog is modal and opens
        // from inside the Return press below. An empty path rejects the dialog, which the screen
        // treats as a cancel.
        ModalWindows::whenOpened<QFileDialog>(
                QStringLiteral("the folder dialog of \"outro diretório\""),
                [path](QFileDialog &files) {
                    if (path.isEmpty()) {
                        files.reject();
                        return;
                    }
                    UserActions::chooseFile(files, path);
                });
        QComboBox *box = combo(month);
        box->setFocus();
        // F4 drops the list down. Row 0 is "Outro Diretório...", the combo's only item before a
        // pick, and Return on it opens the file dialog.
        QTest::keyClick(box, Qt::Key_F4);
        QAbstractItemView *list = box->view();
        list->setCurrentIndex(box->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }

    void press(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // A trial balance of entity 1 for 2018 with one account.
    QString balance(const QString &name, int debitCents)
    {
        // The file has a header line, one detail line and a trailer counting one line, with CRLF
        // between them. The debit is right-justified to 13 digits, so debitCents 100 gives
        // "0000000000100", followed by a zero credit and 185 spaces.
        const QString text = QStringLiteral("87612826000190") + QStringLiteral("0101")
                             + QStringLiteral("2018") + QStringLiteral("3112201831122018")
                             + QStringLiteral("PREFEITURA").leftJustified(80)
                             + QStringLiteral("\r\n") + QStringLiteral("00000001111101000000")
                             + QStringLiteral("0201") + QString(26, u'9')
                             + QString::number(debitCents).rightJustified(13, u'0')
                             + QString(13, u'0') + QString(185, u' ')
                             + QStringLiteral("\r\nFINALIZADOR0000000001");
        // WriteOnly truncates any earlier file of that name; QFile closes the file when it goes
        // out of scope, before the caller hands the path to the screen.
        QFile file(folder + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
        return folder + name;
    }

    std::unique_ptr<FixtureInstallation> installation;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;
    std::unique_ptr<TFrmBVMOVANT> screen;
    PadRunSettings settings;
    QString folder;
};

TEST_F(BvmovAntScreenTest, SixBimestersUpTo2019TwelveMonthsFrom2020)
{
    open(QStringLiteral("2019"));
    // The drawn size, taller where the face needs it: no path box is squeezed below its height.
    EXPECT_EQ(screen->width(), 978);
    EXPECT_GE(screen->height(), 494);
    for (const QComboBox *box : screen->findChildren<QComboBox *>()) {
        if (box->isVisible()) {
            EXPECT_GE(box->height(), box->sizeHint().height()) << box->objectName().toStdString();
        }
    }
    EXPECT_TRUE(screen->windowFlags().testFlag(Qt::FramelessWindowHint));
    // For 2019 the June panel shows and July and December stay hidden: six bimesters, each
    // labelled with a period of the year before.
    EXPECT_TRUE(child<QWidget>(QStringLiteral("pnlCamJun"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("pnlCamJul"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("pnlCamDez"))->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("JanRzPanel"))->text(),
              QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - 1º Bimestre de "
                             "2018"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("JunRzPanel"))->text(),
              QStringLiteral("  Caminho do Arquivo 4.3.9. Arquivo BVER_ENC.TXT - 6º Bimestre de "
                             "2018"));
    EXPECT_EQ(combo("Jan")->count(), 1);
    EXPECT_EQ(combo("Jan")->itemText(0), QStringLiteral("Outro Diretório..."));
    EXPECT_EQ(combo("Jan")->currentIndex(), -1);

    // From 2020 on the screen shows twelve months, so December's panel becomes visible and the
    // labels name months of 2020.
    open(QStringLiteral("2021"));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("pnlCamDez"))->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("FevRzPanel"))->text(),
              QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - Mês Fevereiro de "
                             "2020"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("MarRzPanel"))->text(),
              QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - Mês de Março de "
                             "2020"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("DezRzPanel"))->text(),
              QStringLiteral("  Caminho do Arquivo 4.3.9. Arquivo BVER_ENC.TXT - Mês de Dezembro "
                             "de 2020"));
}

// A path another period holds is refused and leaves the combo; June has no such test; a
// cancelled dialog changes nothing.
TEST_F(BvmovAntScreenTest, ADuplicateIsRefusedAndACancelChangesNothing)
{
    open(QStringLiteral("2019"));
    const QString path = balance(QStringLiteral("Jan.Txt"), 100);
    pick("Jan", path);
    EXPECT_EQ(combo("Jan")->currentText(), path);
    // February is refused because January already holds the path. One message is shown, and the
    // combo keeps its single item with no selection.
    pick("Fev", path);
    EXPECT_EQ(sink->texts().value(0),
              QStringLiteral("Arquivo : ") + path
                      + QStringLiteral(", já informado para períodos diferentes."));
    EXPECT_EQ(combo("Fev")->count(), 1);
    EXPECT_EQ(combo("Fev")->currentIndex(), -1);
    // June accepts the same path without a second message, as the sink's message count of 1
    // confirms.
    pick("Jun", path);
    EXPECT_EQ(combo("Jun")->currentText(), path);
    EXPECT_EQ(sink->messages().size(), 1);

    // A cancelled dialog adds a "OPERAÇÃO CANCELADA!" message naming March, and the combo still
    // shows "Outro Diretório...".
    pick("Mar", QString());
    ASSERT_EQ(sink->messages().size(), 2);
    EXPECT_EQ(sink->messages().at(1).caption, QStringLiteral("OPERAÇÃO CANCELADA!"));
    EXPECT_EQ(sink->messages().at(1).text,
              QStringLiteral("Arquivo do mês de Março não foi selecionado"));
    EXPECT_EQ(combo("Mar")->currentText(), QStringLiteral("Outro Diretório..."));
}

TEST_F(BvmovAntScreenTest, ValidarEnablesCriarUntilAPathChanges)
{
    // The files exist before the dialog lists the folder.
    QStringList paths;
    for (int bimester = 0; bimester < 6; ++bimester)
        paths << balance(QStringLiteral("b%1.txt").arg(bimester + 1), 10000 * (bimester + 1));
    // The replacement file for May carries 50000 cents, 500.00, against 50000 in b5.txt.
    const QString other = balance(QStringLiteral("b5bis.txt"), 50000);
    open(QStringLiteral("2019"));
    auto *criar = child<QPushButton>(QStringLiteral("BtnCriar"));
    EXPECT_FALSE(criar->isEnabled());
    EXPECT_EQ(screen->validarImage(), ImgGeral26x26::Validar);
    const char *months[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun"};
    for (int bimester = 0; bimester < 6; ++bimester)
        pick(months[bimester], paths.at(bimester));
    press("BtnValidar");
    EXPECT_EQ(sink->texts().last(),
              QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!"));
    EXPECT_TRUE(criar->isEnabled());
    EXPECT_EQ(screen->validarImage(), ImgGeral26x26::Validado);

    // Any changed path takes away an earlier validation: Criar is disabled again and the image
    // goes back to Validar.
    pick("Mai", other);
    EXPECT_FALSE(criar->isEnabled());
    EXPECT_EQ(screen->validarImage(), ImgGeral26x26::Validar);
    // Criar only becomes enabled again after a new Validar, so the create press depends on this
    // one.
    press("BtnValidar");
    press("BtnCriar");
    EXPECT_EQ(sink->texts().last(), QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!"));
    EXPECT_TRUE(criar->isEnabled());
    // Both bars are full: every line of the last file and every file read.
    for (const char *name : {"gParte", "GTodos"}) {
        auto *bar = child<QProgressBar>(QString::fromLatin1(name));
        EXPECT_EQ(bar->value(), bar->maximum()) << name;
        EXPECT_GT(bar->maximum(), 0) << name;
    }
    // The built row is read back from the work table through the program's own connection after
    // Criar.
    Query rows(dm->Conexao, QStringLiteral("SELECT MOVDEBSEGBIM FROM KOVAL_BVMOVANT WHERE "
                                           "TIPO = 'E' AND CODENTGRP = 1"));
    rows.execute();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), QStringLiteral("100.00"));
}

// "Validar" names the first period without a file, and the keys typed next go to that period's
// box: F4 drops its list down. The clerk fills each period in turn until the files are valid.
TEST_F(BvmovAntScreenTest, ValidarGivesTheKeysToThePeriodItNamesFirst)
{
    // The period count comes from the mode of 2019, which is six bimesters per the first test. The
    // debits are 100·(p+1) cents.
    const int periods = BvmovAntPeriods::count(BvmovAntPeriods::modeOf(QStringLiteral("2019")));
    QStringList paths;
    for (int period = 0; period < periods; ++period)
        paths << balance(QStringLiteral("p%1.txt").arg(period + 1), 100 * (period + 1));
    open(QStringLiteral("2019"));
    // The screen must be the active window, or QApplication::focusWidget cannot be the combo that
    // Validar focuses.
    activateScreen();
    const QStringList months = BvmovAntPeriods::monthNames();
    for (int period = 0; period < periods; ++period) {
        SCOPED_TRACE(months.at(period).toStdString());
        // Each Validar must add exactly one message, naming a period of 2018, for the first period
        // still without a file.
        const qsizetype shown = sink->messages().size();
        press("BtnValidar");
        ASSERT_EQ(sink->messages().size(), shown + 1);
        EXPECT_TRUE(sink->messages().last().text.contains(QStringLiteral(" de 2018")));
        // The combo is found by the month name's first three letters, e.g. "Janeiro" gives "Jan".
        QComboBox *box = combo(months.at(period).left(3).toLatin1().constData());
        ASSERT_EQ(QApplication::focusWidget(), box);
        // F4 is sent to whatever holds focus; the list opening proves the key reached the named
        // period's box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        EXPECT_TRUE(box->view()->isVisible());
        // The list is closed because pick presses F4 again and selects row 0 itself.
        box->hidePopup();
        pick(months.at(period).left(3).toLatin1().constData(), paths.at(period));
        activateScreen();
    }
    press("BtnValidar");
    EXPECT_EQ(sink->texts().last(),
              QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!"));
}

// The PAD screen's previous-year button appears with F7, enabled, and asks first.
TEST_F(BvmovAntScreenTest, ThePadScreensThreeButtonChoice)
{
    auto pad = std::make_unique<TfrmGeraArquivoTXT>();
    pad->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pad.get(), WaitBound::milliseconds));
    auto *button = pad->findChild<QPushButton *>(QStringLiteral("btnCarregarArquivoBMOVANT"));
    // The button stays hidden until F7 is pressed in the entity edit.
    EXPECT_FALSE(button->isVisible());
    QTest::keyClick(pad->findChild<QLineEdit *>(QStringLiteral("edEmpresa")), Qt::Key_F7);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    // The handler checks the titles, texts and widths of the three-button choice and then cancels
    // it. A cancel shows no message, as checked after the click.
    ModalWindows::whenOpened<QMessageBox>(
            QStringLiteral("the choice of the BVMOVANT file"), [](QMessageBox &box) {
                EXPECT_EQ(box.windowTitle(),
                          QStringLiteral("Escolha a Opção : Arquivo BVMOVANT.TXT"));
                EXPECT_EQ(box.text(), QStringLiteral("O que fazer ? "));
                EXPECT_GE(box.width(), 450);
                EXPECT_EQ(box.button(QMessageBox::Yes)->text(),
                          QStringLiteral("&Exportar Arquivo : 2019"));
                EXPECT_EQ(box.button(QMessageBox::Yes)->width(), 150);
                EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Criar Arquivo"));
                EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("&Cancelar"));
                EXPECT_EQ(box.button(QMessageBox::Cancel)->width(), 80);
                QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
            });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(sink->messages().isEmpty());

    // Export without an entity: the run's checks stop it and show the error tab.
    ModalWindows::whenOpened<QMessageBox>(
            QStringLiteral("the choice of the BVMOVANT file"), [](QMessageBox &box) {
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(sink->messages().isEmpty());
}

// With F7, a month, an entity and a folder, "Criar Arquivo" opens the builder of the previous
// year's movements, for the screen's entity and year. Disabled: the run's check still refuses
// this set-up ("Diretório não encontrado ou inacessível!") before the choice leads on.
TEST_F(BvmovAntScreenTest, F7AndTheButtonOpenTheBuilderScreen)
{
    auto pad = std::make_unique<TfrmGeraArquivoTXT>();
    pad->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pad.get(), WaitBound::milliseconds));
    auto *entity = pad->findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
    QTest::keyClick(entity, Qt::Key_F7);
    // Index 2 of the month combo, both folder edits set to the test folder and entity 1 typed and
    // left with Tab make up the set-up handed to the choice.
    pad->findChild<QComboBox *>(QStringLiteral("CboMesSIAPC"))->setCurrentIndex(2);
    for (const char *folderEdit : {"edCaminho", "edCaminhoAnt"}) {
        auto *edit = pad->findChild<QLineEdit *>(QString::fromLatin1(folderEdit));
        edit->clear();
        QTest::keyClicks(edit, folder);
    }
    entity->setFocus();
    QTest::keyClicks(entity, QStringLiteral("1"));
    QTest::keyClick(entity, Qt::Key_Tab);

    ModalWindows::whenOpened<QMessageBox>(
            QStringLiteral("the choice of the BVMOVANT file"), [](QMessageBox &box) {
                // "No" is the "&Criar Arquivo" button, which leads to the builder screen rather
                // than the export.
                QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
            });
    QString title;
    ModalWindows::whenOpened<TFrmBVMOVANT>(
            QStringLiteral("the BVMOVANT builder"), [&title](TFrmBVMOVANT &builder) {
                // The builder's January label is captured before it is closed with BtnFechar, so
                // the check below runs after the modal screen has returned.
                title = builder.findChild<QLabel *>(QStringLiteral("JanRzPanel"))->text();
                QTest::mouseClick(builder.findChild<QPushButton *>(QStringLiteral("BtnFechar")),
                                  Qt::LeftButton);
            });
    QTest::mouseClick(pad->findChild<QPushButton *>(QStringLiteral("btnCarregarArquivoBMOVANT")),
                      Qt::LeftButton);
    // On failure the sink's texts are streamed, showing which check stopped the run before the
    // builder opened.
    EXPECT_EQ(title, QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - 1º "
                                    "Bimestre de 2018"))
            << sink->texts().join(u'|').toStdString();
}

} // namespace
