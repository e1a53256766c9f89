/*
 * Tests for the LicitaCon export screen, where choosing an entity or group and pressing "Liberar"
 * opens a list of the tenders and contracts marked as sent. The click on "Liberar" returns only
 * after that list has closed, so each test first arms onList, a 10 ms poll that finds the visible
 * list among the top-level windows, runs the test's checks inside that wait and then closes the
 * list. desbloquear works the same way for the grid's pop-up menu: its poll is armed before the
 * menu is asked for, because the request does not return while the menu is open.
 */
#include "googletest.h"

#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "WaitBound.h"
#include "WaitFormText.h"

#include "licitacon/TFrmSelecaoLicit.h"
#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "licitacon/sent/SentStatusPictures.h"
#include "shell/AccountingDatabase.h"
#include "shell/KovalParamIni.h"
#include "shell/TdmGeralKOVAL.h"
#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Looks a child up by object name; when none matches it records a non-fatal failure naming it and
// returns null.
template<typename T>
T *childOf(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The LicitaCon screen on the procurement fixture, whose entity 1 has tender 140 sent, and
// where tender 110 and contract C001/19 are marked as sent too.
class SentStatusScreenTest : public ScreenFixture
{
protected:
    SentStatusScreenTest()
        : ScreenFixture({QStringLiteral("licitacon.sql")})
    { }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Both statements go in one call, separated by ';'. They run before the screen is created,
        // so the list sees both rows as sent. The date 2019-07-31 is what the date search in
        // EmptyDatesTabbedThroughOrClearedSearchEveryRow relies on when it expects no rows from
        // 01/08/2019.
        run(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', CADLIC = 'S', "
                           "DTENVIO_TCE = '2019-07-31' WHERE NLICITACAO = 110;"
                           "UPDATE CONTRATOS SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2019-07-31' "
                           "WHERE CODIGO = 'C001/19'"));
        screen = new TfrmGeraArquivoTXTLicitaCon;
        screen->resize(1000, 600);
        screen->show();
    }

    void TearDown() override
    {
        // The screen is held in a QPointer, so this delete is a no-op if the screen is already
        // gone.
        delete screen.data();
        dmGeralKOVAL->pesquisa_licitacao({});
        ScreenFixture::TearDown();
    }

    // Chooses the mode and types the code without entering the edit, then presses "Liberar".
    void liberar(int mode, const QString &code)
    {
        // Mode 1 is the group choice and reads its code from edgrupo; every other mode reads
        // edEmpresa.
        childOf<QComboBox>(*screen, "cbGeraLicitaconPor")->setCurrentIndex(mode);
        childOf<QLineEdit>(*screen, mode == 1 ? "edgrupo" : "edEmpresa")->setText(code);
        QTest::mouseClick(childOf<QPushButton>(*screen, "btnLiberar"), Qt::LeftButton);
    }

    // Runs action on the list once it shows, then closes it with "Fechar"; opened tells whether
    // it showed.
    // The watch deletes itself once the list showed; the caller deletes one still watching.
    static QPointer<QTimer> onList(std::function<void(TFrmSelecaoLicit &)> action, bool &opened)
    {
        // The lambda captures opened by reference, so the caller's bool must outlive the timer.
        // The returned QPointer turns null once deleteLater has taken effect, so a later delete of
        // it does nothing.
        auto *poll = new QTimer;
        poll->setInterval(10);
        const QDeadlineTimer deadline(WaitBound::milliseconds);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, action, &opened, deadline] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *list = qobject_cast<TFrmSelecaoLicit *>(window);
                if (!list || !list->isVisible())
                    continue;
                // The poll stops before the action runs, because the action spins event loops
                // (clicks, pop-ups) in which a still-running timer would fire again and find the
                // same list.
                poll->stop();
                poll->deleteLater();
                opened = true;
                action(*list);
                // Closing the list ends the wait in the "Liberar" click, so the test resumes right
                // after liberar.
                QTest::mouseClick(childOf<QPushButton>(*list, "btnFechar"), Qt::LeftButton);
                return;
            }
            // Without this deadline a list that never shows would leave the test polling for ever.
            // ModalWindows::closeAll closes whatever modal windows are left, and its result names
            // them in the failure.
            if (deadline.hasExpired()) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "The list of tenders and contracts sent never opened; closed: "
                              << ModalWindows::closeAll().join(u", ").toStdString();
            }
        });
        poll->start();
        return poll;
    }

    // Picks "Desbloquear" in the grid's pop-up menu once it shows.
    static void desbloquear(QTableView &grid)
    {
        // The menu is shown from within the emit below, so this poll must be armed first; it fires
        // in the menu's own event loop. The ASSERT_EQ inside the lambda leaves only the lambda,
        // not the test.
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            poll->deleteLater();
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Desbloquear"));
            menu->actions().at(0)->trigger();
            // Closing the menu lets the emit below return to the caller.
            menu->close();
        });
        poll->start();
        // The menu is asked for at the centre of the current cell, so callers set a current index
        // first (column 2 in these tests).
        emit grid.customContextMenuRequested(grid.visualRect(grid.currentIndex()).center());
    }

    // What a row of the grid shows, column by column.
    static QStringList rowTexts(const QTableView &grid, int row)
    {
        QStringList texts;
        const QAbstractItemModel *model = grid.model();
        // Reads the display role, so a cell that shows only a picture yields an empty string.
        for (int column = 0; column < model->columnCount(); ++column)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }

    static int rows(TFrmSelecaoLicit &list, const char *grid)
    {
        return childOf<QTableView>(list, grid)->model()->rowCount();
    }

    QPointer<TfrmGeraArquivoTXTLicitaCon> screen;
};

// Each case must add exactly one "Atenção" information message and open no list. A blank group
// code counts as missing. A group without members ("2") and a non-numeric one ("x") get the same
// message. An unknown entity, including a code holding quotes and OR, is echoed verbatim as not
// found.
TEST_F(SentStatusScreenTest, LiberarReportsAMissingOrUnknownChoiceAndOpensNothing)
{
    struct Case
    {
        int mode;
        const char *code;
        QString message;
    };
    const Case cases[] = {
            {0, "", QStringLiteral("Informe a Entidade Contábil!")},
            {1, " ", QStringLiteral("Informe o Grupo de Entidade Contábil!")},
            {1, "2",
             QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !")},
            {1, "x",
             QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !")},
            {0, "99", QStringLiteral("Entidade Contábil 99 não encontrada!")},
            {0, "1' OR '1'='1", QStringLiteral("Entidade Contábil 1' OR '1'='1 não encontrada!")},
    };
    for (const Case &c : cases) {
        const qsizetype shown = sink->messages().size();
        bool opened = false;
        // The watch is armed even though no list should open, so that a list shown by mistake is
        // caught and closed. It is deleted after the short wait, so its deadline cannot report a
        // failure while a later case runs.
        const QPointer<QTimer> watch = onList([](TFrmSelecaoLicit &) {}, opened);
        liberar(c.mode, QString::fromLatin1(c.code));
        QTest::qWait(30);
        delete watch.data();
        // The count taken at the start of the loop, after the previous case's Tab, limits the
        // check to this case's message.
        ASSERT_EQ(sink->messages().size(), shown + 1) << c.code;
        EXPECT_EQ(sink->messages().last().text, c.message);
        EXPECT_EQ(sink->messages().last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(sink->messages().last().type, Message::Type::Information);
        EXPECT_FALSE(opened) << c.code;
        // The keys are in the code the message names; the clerk erases it and leaves it with Tab.
        auto *code = childOf<QLineEdit>(*screen, c.mode == 1 ? "edgrupo" : "edEmpresa");
        EXPECT_EQ(QApplication::focusWidget(), code) << c.code;
        // Clearing the code and tabbing out leaves the edit the next case fills empty.
        code->selectAll();
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_Tab);
    }
    // After all the rejected choices, no entity has been taken.
    EXPECT_EQ(dmGeralKOVAL->_empresa, QList<int>());
}

TEST_F(SentStatusScreenTest, TheListShowsTheEntitysRowsAndReleasesThemFromThePopup)
{
    bool opened = false;
    // Entity 1 has two sent tenders (140 from the fixture and 110 from SetUp) and one sent
    // contract. Row 0 is tender 110, whose number is 000012/19.
    onList(
            [this](TFrmSelecaoLicit &list) {
                auto *pages = childOf<QTabWidget>(list, "RzPageControl1");
                EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsLicitacao"));
                EXPECT_EQ(pages->tabText(0), QStringLiteral("Licitação"));
                EXPECT_EQ(pages->tabText(1), QStringLiteral("Contrato"));
                auto *tenders = childOf<QTableView>(list, "DBGridLic");
                ASSERT_EQ(tenders->model()->rowCount(), 2);
                // Newest number first; the status shows a picture, no text.
                EXPECT_EQ(tenders->model()->index(0, 3).data().toString(),
                          QStringLiteral("000012/19"));
                EXPECT_EQ(tenders->model()->index(0, 0).data().toString(), QString());
                // Column 2 is made current so that desbloquear has a cell to open the menu on.
                tenders->setCurrentIndex(tenders->model()->index(0, 2));
                desbloquear(*tenders);
                // The released row leaves the grid at once, and its ENVIOU_TCE becomes NULL, which
                // COALESCE shows as '-'.
                EXPECT_EQ(rows(list, "DBGridLic"), 1);
                // The keys go back to the list the row was released from.
                EXPECT_EQ(list.focusWidget(), tenders);
                EXPECT_EQ(single(QStringLiteral("SELECT COALESCE(ENVIOU_TCE, '-') FROM "
                                                "CADLICITACAO WHERE NLICITACAO = 110"))
                                  .toString(),
                          QStringLiteral("-"));

                pages->setCurrentIndex(1);
                auto *contracts = childOf<QTableView>(list, "DBGridContratos");
                ASSERT_EQ(contracts->model()->rowCount(), 1);
                // Amounts thousands separated, two decimals, right-aligned.
                const QModelIndex value = contracts->model()->index(0, 4);
                EXPECT_EQ(value.data().toString(), QStringLiteral("15.000,00"));
                EXPECT_EQ(value.data(Qt::TextAlignmentRole).toInt(),
                          int(Qt::AlignRight | Qt::AlignVCenter));
                contracts->setCurrentIndex(contracts->model()->index(0, 2));
                desbloquear(*contracts);
                // Releasing the only sent contract empties its grid; neither release shows any
                // message.
                EXPECT_EQ(rows(list, "DBGridContratos"), 0);
                EXPECT_EQ(list.focusWidget(), contracts);
                EXPECT_TRUE(sink->messages().isEmpty());
            },
            opened);
    liberar(0, QStringLiteral("1"));
    EXPECT_TRUE(opened);
    // Once closed, no list remains among the screen's children.
    EXPECT_EQ(screen->findChildren<TFrmSelecaoLicit *>().size(), 0);
}

// A colleague's open edit holds the sent tender's or contract's row while the clerk picks
// "Desbloquear" on it. Once the monitoring shows the release waiting, the wait form names the
// record as the list shows it (the tender's process number, the contract's number) and the list
// still shows the row as it was (sent, with its date); the colleague keeps the row: the release
// ends within its bound in the locked-record text naming it, and the row
// stays sent.
TEST_F(SentStatusScreenTest,
       DesbloquearOnARowAnotherUserHoldsShowsItsWaitAndEndsInTheLockedRecordText)
{
    struct Case
    {
        const char *page;
        const char *grid;
        const char *table;
        const char *hold;
        const char *record;
        const char *mark;
        // 2 for tenders (140 and the held 110) and 1 for the contract; the held row is still
        // listed after the failed release.
        int rowsListed; // the rows sent, the held one among them
    };
    const Case cases[] = {
            {"tsLicitacao", "DBGridLic", "CADLICITACAO",
             "UPDATE CADLICITACAO SET ENVIOU_TCE = ENVIOU_TCE WHERE NLICITACAO = 110",
             "licitação 000012/19", "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = 110",
             2},
            {"tsContrato", "DBGridContratos", "CONTRATOS",
             "UPDATE CONTRATOS SET ENVIOU_TCE = ENVIOU_TCE WHERE CODIGO = 'C001/19'",
             "contrato C001/19", "SELECT ENVIOU_TCE FROM CONTRATOS WHERE CODIGO = 'C001/19'", 1},
    };
    // Built once, outside the loop, so both cases run under it.
    const ShortLockWait shortWait(KovalParamIni::path(), 3);
    // The colleague uses its own connection, so its lock conflicts with the screen's write.
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const qsizetype shownBefore = sink->messages().size();
        // The colleague's statement runs at once and holds the row until holder.rollback().
        HeldRows holder(colleague, QString::fromUtf8(c.hold));
        const WaitingWriteWatch watch(colleague, QString::fromLatin1(c.table));
        // A QPointer, so the callback below skips sampling once the grid is gone, or before the
        // list has set it.
        QPointer<QTableView> listed;
        QStringList rowBefore;
        QStringList rowWhileWaiting;
        // When the watch sees the write waiting, this records the wait form's text, and the
        // callback samples row 0 at that moment. That sample must equal rowBefore: the list is not
        // changed while the release waits.
        const WaitFormText shownWhileWaiting(watch, [&] {
            if (listed)
                rowWhileWaiting = rowTexts(*listed, 0);
        });
        // -1 shows that the action never ran.
        int rowsAfter = -1;
        bool opened = false;
        onList(
                [&](TFrmSelecaoLicit &list) {
                    auto *pages = childOf<QTabWidget>(list, "RzPageControl1");
                    pages->setCurrentWidget(childOf<QWidget>(list, c.page));
                    auto *grid = childOf<QTableView>(list, c.grid);
                    grid->setCurrentIndex(grid->model()->index(0, 2));
                    listed = grid;
                    rowBefore = rowTexts(*grid, 0);
                    desbloquear(*grid);
                    rowsAfter = rows(list, c.grid);
                },
                opened);
        liberar(0, QStringLiteral("1"));

        EXPECT_TRUE(opened);
        EXPECT_EQ(shownWhileWaiting.text(),
                  QStringLiteral("Aguardando a liberação do registro (%1), em "
                                 "uso por outro usuário...")
                          .arg(QString::fromUtf8(c.record)));
        EXPECT_EQ(rowWhileWaiting, rowBefore);
        // By now the wait form is gone.
        EXPECT_EQ(frmAguardeVista, nullptr);
        // Only texts shown after this case began count; exactly one is expected. It is checked
        // with contains, because the shown text may hold more than the locked-record message,
        // whose lines are separated by \r\r.
        const QStringList shown = shownTexts().mid(shownBefore);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.first().contains(
                QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                               "usuário.\r\r"
                               "Verifique, ou tente mais tarde.\r\rRegistro: %1")
                        .arg(QString::fromUtf8(c.record))))
                << shown.first().toStdString();
        EXPECT_EQ(rowsAfter, c.rowsListed);
        // Releasing the hold lets the query below read the row; the mark still being 'S' shows the
        // release never went through.
        holder.rollback();
        EXPECT_EQ(single(QString::fromLatin1(c.mark)).toString(), QStringLiteral("S"));
    }
}

// Leaving an edit as the Tab key does.
void leave(QWidget *edit)
{
    // A focus-out event is sent rather than moving the focus, so the edit runs its Tab-leave
    // handling while the focus stays where it was.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &focusOut);
}

TEST_F(SentStatusScreenTest, NumbersAreCompletedWhenTheirEditsAreLeft)
{
    bool opened = false;
    onList(
            [](TFrmSelecaoLicit &list) {
                auto *tender = childOf<QLineEdit>(list, "edLicitacao");
                // The cursor goes to the start before typing, so the typed characters fill the
                // edit from its first position.
                tender->home(false);
                typeText(tender, QStringLiteral("12/5"));
                leave(tender);
                // The number is padded to six digits and the year to two: "12/5" becomes
                // "000012/05". With no year given, "1" gets 19 here.
                EXPECT_EQ(tender->text(), QStringLiteral("000012/05"));
                tender->clear();
                typeText(tender, QStringLiteral("1"));
                leave(tender);
                EXPECT_EQ(tender->text(), QStringLiteral("000001/19"));
                // Searching for the completed number 000001/19 lists one row.
                QTest::mouseClick(childOf<QPushButton>(list, "btnPesquisarLic"), Qt::LeftButton);
                EXPECT_EQ(rows(list, "DBGridLic"), 1);

                auto *contract = childOf<QLineEdit>(list, "edContrato");
                typeText(contract, QStringLiteral("12"));
                leave(contract);
                // Contract numbers are padded to four digits: "12" becomes "0012/19".
                EXPECT_EQ(contract->text(), QStringLiteral("0012/19"));
            },
            opened);
    liberar(0, QStringLiteral("1"));
    EXPECT_TRUE(opened);
}

// Enter and Down move to the next control, Up to the previous one, in the edits and date
// edits of both tabs; in the pick lists only Enter moves on, Down picks the next entry.
TEST_F(SentStatusScreenTest, EnterDownAndUpMoveThroughTheSearchControls)
{
    struct Case
    {
        const char *from;
        Qt::Key key;
        const char *to;
    };
    const Case tenderCases[] = {
            {"edCodTCE", Qt::Key_Down, "edDtEnvioDe"},
            {"edDtEnvioDe", Qt::Key_Return, "edDtEnvioAte"},
            {"edDtEnvioAte", Qt::Key_Up, "edDtEnvioDe"},
            {"edAno", Qt::Key_Enter, "cbModalidade"},
            {"cbModalidade", Qt::Key_Return, "edNroModalidade"},
            {"edNroModalidade", Qt::Key_Up, "cbModalidade"},
            {"edDesc", Qt::Key_Down, "edProcAdm"},
            {"edProcAno", Qt::Key_Return, "cbSituacao"},
            {"cbSituacao", Qt::Key_Return, "btnPesquisarLic"},
    };
    const Case contractCases[] = {
            {"edContrato", Qt::Key_Return, "edDtEnvioDeCon"},
            {"edDtEnvioAteCon", Qt::Key_Down, "edLicitacaoCon"},
            {"edDescCon", Qt::Key_Up, "edLicitacaoCon"},
    };
    // Focus is put on the source control and checked before the key is sent, so a failed move is
    // told apart from a failed start.
    const auto press = [](TFrmSelecaoLicit &list, const Case &c) {
        auto *from = childOf<QWidget>(list, c.from);
        from->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(list.focusWidget(), from) << c.from;
        QTest::keyClick(from, c.key);
        EXPECT_EQ(list.focusWidget(), childOf<QWidget>(list, c.to)) << c.from;
    };
    bool opened = false;
    onList(
            [&](TFrmSelecaoLicit &list) {
                // The list is made the active window before any keys are sent, and the test stops
                // if it does not become active within the wait bound.
                list.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&list, WaitBound::milliseconds));
                for (const Case &c : tenderCases)
                    press(list, c);
                auto *modality = childOf<QComboBox>(list, "cbModalidade");
                modality->setFocus(Qt::OtherFocusReason);
                // In a pick list Down moves the choice from index 0 to 1 and keeps the focus,
                // unlike Down in the edits.
                modality->setCurrentIndex(0);
                QTest::keyClick(modality, Qt::Key_Down);
                EXPECT_EQ(list.focusWidget(), modality);
                EXPECT_EQ(modality->currentIndex(), 1);

                childOf<QTabWidget>(list, "RzPageControl1")->setCurrentIndex(1);
                for (const Case &c : contractCases)
                    press(list, c);
            },
            opened);
    liberar(0, QStringLiteral("1"));
    EXPECT_TRUE(opened);
}

// Entering an edit as the Tab key does; the list's window is not the active one under the
// dimming background here, so the focus changes are sent as Tab sends them.
void enter(QWidget *edit)
{
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &focusIn);
}

// A clerk tabs through the empty dates, or clears a typed one, and searches: an empty date field
// is no date, whatever its mask left in the text, on either tab.
TEST_F(SentStatusScreenTest, EmptyDatesTabbedThroughOrClearedSearchEveryRow)
{
    struct Tab
    {
        int page;
        const char *code;
        const char *from;
        const char *to;
        const char *search;
        const char *grid;
        int sentRows;
    };
    const Tab tabs[] = {
            {0, "edCodTCE", "edDtEnvioDe", "edDtEnvioAte", "btnPesquisarLic", "DBGridLic", 2},
            {1, "edContrato", "edDtEnvioDeCon", "edDtEnvioAteCon", "btnPesquisarCon",
             "DBGridContratos", 1},
    };
    const auto search = [](TFrmSelecaoLicit &list, const Tab &tab) {
        QTest::mouseClick(childOf<QPushButton>(list, tab.search), Qt::LeftButton);
        return rows(list, tab.grid);
    };
    bool opened = false;
    onList(
            [&](TFrmSelecaoLicit &list) {
                for (const Tab &tab : tabs) {
                    childOf<QTabWidget>(list, "RzPageControl1")->setCurrentIndex(tab.page);
                    // Entering and leaving each field without typing leaves only whatever the mask
                    // put in its text; the search must still treat it as no filter.
                    for (const char *field : {tab.code, tab.from, tab.to}) {
                        enter(childOf<QWidget>(list, field));
                        leave(childOf<QWidget>(list, field));
                    }
                    EXPECT_EQ(search(list, tab), tab.sentRows) << tab.code;

                    // Every row was sent before August.
                    auto *from = childOf<QWidget>(list, tab.from);
                    enter(from);
                    // 01/08/2019 comes after every sent date (31/07/2019), so the search from it
                    // finds nothing.
                    QTest::keyClicks(from, QStringLiteral("01082019"));
                    leave(from);
                    EXPECT_EQ(search(list, tab), 0) << tab.from;
                    enter(from);
                    // Ctrl+A then Backspace clears the typed date. The search must then list every
                    // sent row again.
                    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(from, Qt::Key_Backspace);
                    leave(from);
                    EXPECT_EQ(search(list, tab), tab.sentRows) << tab.from;
                }
                // No message is shown for an empty or cleared date on either tab.
                EXPECT_EQ(sink->texts(), QStringList());
            },
            opened);
    liberar(0, QStringLiteral("1"));
    EXPECT_TRUE(opened);
}

// Pixels of a colour in the picture of a cell, the cell's edges left out.
int pixelsOf(const QImage &picture, const QRect &cell, const QColor &colour)
{
    int count = 0;
    // Two pixels are left out on each side: for a cell with top 0 and height 20, bottom() is 19,
    // so rows 2 to 17 are counted. Colours must match exactly.
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
            count += picture.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// The selected tender keeps the text colour of its situation on the selection's background.
TEST_F(SentStatusScreenTest, TheSelectedTenderKeepsItsSituationColour)
{
    struct Case
    {
        const char *comp;
        QColor text;
    };
    // The update sets COMP on every CADLIC row, so both listed tenders take that situation's text
    // colour.
    const Case cases[] = {{"3", QColor(0, 0, 128)}, {"4", QColor(255, 0, 0)}};
    for (const Case &c : cases) {
        run(QStringLiteral("UPDATE CADLIC SET COMP = '%1'").arg(QString::fromLatin1(c.comp)));
        bool opened = false;
        onList(
                [&c](TFrmSelecaoLicit &list) {
                    auto *tenders = childOf<QTableView>(list, "DBGridLic");
                    ASSERT_GE(tenders->model()->rowCount(), 2);
                    tenders->setCurrentIndex(tenders->model()->index(0, 3));
                    // Lets the grid repaint with the new selection before it is grabbed.
                    QApplication::processEvents();
                    const QImage picture = tenders->viewport()->grab().toImage();
                    // Row 0 is selected and row 1 is not; both must show their situation's colour
                    // and no black text.
                    for (int row = 0; row < 2; ++row) {
                        const QRect cell = tenders->visualRect(tenders->model()->index(row, 3));
                        EXPECT_GT(pixelsOf(picture, cell, c.text), 0) << c.comp << row;
                        EXPECT_EQ(pixelsOf(picture, cell, Qt::black), 0) << c.comp << row;
                    }
                    const QRect selected = tenders->visualRect(tenders->model()->index(0, 3));
                    // The pixel just inside the selected cell's left edge must show the selection
                    // background.
                    EXPECT_EQ(picture.pixelColor(selected.left() + 1, selected.center().y()),
                              QColor(247, 222, 156));
                },
                opened);
        liberar(0, QStringLiteral("1"));
        EXPECT_TRUE(opened);
    }
}

TEST(SentStatusPictures, EachMarkHasItsPicture)
{
    struct Case
    {
        const char *mark;
        std::optional<int> image;
    };
    // An unknown mark gets no picture (nullopt) rather than a default one.
    const Case cases[] = {{"S", 2}, {"X", 1}, {"N", 0}, {"", 0}, {"?", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(SentStatusPictures::imageOf(QString::fromLatin1(c.mark)), c.image) << c.mark;
    EXPECT_EQ(SentStatusPictures::pixmap(2).size(), QSize(16, 16));
}

} // namespace
