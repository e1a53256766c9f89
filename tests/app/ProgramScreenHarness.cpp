// The program as it starts for a user (ProgramMain), driven after its main window shows to one of
// the moments a signal may meet it, as a user gets there: "relatorio" opens a report screen from
// the side bar, "visualizacao" opens that screen and the preview of its first report, "pad" opens
// the PAD screen and starts a run of the expenditure files of entity 1 for January into the
// folder given, "parametros" opens CONFIGURAÇÃO → Parâmetros, changes "Máscara da rubrica" to
// "00" and presses "Confirmar" once the file "confirmar" is in the folder given (printing "caixa
// <title>" once a message box is open after it).
// "sequencia" opens Sequência Contábil from the side bar and renumbers January of entity 1;
// "consulta" opens the PAD screen, types entity 1 and prints "pronto", then leaves the field (its
// name is looked up) once the file "consultar" is in the folder given, printing "consultando".
// It prints "pronto" on its output once the moment is reached, then waits for its end like the
// program. For "pad" that is as the button is pressed, for "parametros" before: what it starts
// holds the program's thread, so where it waits is for the caller to see from outside (the
// database's monitoring). The long actions ("acao <name> <folder>", named as the program names
// them) are prepared as a user prepares them, writing into the folder given; "pronto" once
// prepared ("sem preparo" for an action the harness cannot prepare); the control the program
// binds to the action (found by its binding on the window in use) is pressed once the file
// "iniciar" is in that folder (the caller makes the server stop answering first);
// "fim <longest gap> <duration> <gap's end> <runs>" once the press has returned, in
// milliseconds: the longest time the window went without handling its events while the action
// ran, how long it ran, when that gap ended, and how many times the program ran the action
// through its long-action runner.
// "inicio" presses the "Cancelar" of the start's wait for its attach (printing "espera <its
// text>" and "cancelado <ms>"), reporting the boxes after it as "caixas" does.
// "consulta-caixas <folder>" is "consulta" with the boxes reported as "caixas" reports them.
// "gravacao <name> <folder> [<variant>]" prepares one of the program's stores and presses its
// control when asked (see storeWhenAsked()).
// "consultas <folder>" shows in turn each screen that looks an entity up and looks entity 1 up
// on it when asked (see tourEntityLookups()).
// "caixas <name> <folder>" is "acao" with every message box shown from then on reported as
// "caixa <ms> <title>|<text>"; "cancelar <name> <folder>" is that too, and presses the run
// screen's "Cancelar" once the file "cancelar" is in the folder, printing "cancelado <ms>" on
// the boxes' clock; "foco <name> <folder>" is "caixas" with the run's "Cancelar" reported (where
// it is on the screen once the run has started, the run's files as a click reaches it). Usage:
// zobria_screen_harness <program folder> <moment> [<PAD output folder> | <list> | <folder>]
//        zobria_screen_harness <program folder> acao|caixas|cancelar|foco <name> <folder>

#include "AttachWaitShown.h"
#include "EventLoopProbe.h"
#include "ProgramMain.h"
#include "RunFiles.h"

#include "controls/TEvDateEdit.h"
#include "pad/screens/PadCodeListEditor.h"

#include "platform/report/ReportPreview.h"
#include "platform/ui/LongAction.h"
#include "platform/ui/StoreAction.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/TfrmAguardeVista.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

template<typename T>
T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        std::fprintf(stderr, "No %s\n", name);
    return found;
}

void sayReady()
{
    std::printf("pronto\n");
    std::fflush(stdout);
}

// Says "pronto" once reached() holds, looking every 20 ms from the event loops that run.
void sayReadyWhen(const std::function<bool()> &reached)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, reached] {
        if (reached()) {
            watcher->stop();
            sayReady();
        }
    });
    watcher->start();
}

// A question the run asks is answered with its default button, as a user pressing Enter.
void answerQuestions()
{
    auto *answerer = new QTimer(qApp);
    answerer->setInterval(50);
    QObject::connect(answerer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // What was answered shows in the caller's report when its test fails.
            std::fprintf(stderr, "%s: %s\n", qPrintable(box->windowTitle()),
                         qPrintable(box->text()));
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answerer->start();
}

// The modal message box open now, if any.
QMessageBox *openBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

void openReportScreen(TFrmPrincipalRS &window)
{
    child<QToolButton>(window, "btnRelSaude")->click();
}

void openPreview(TFrmPrincipalRS &window)
{
    openReportScreen(window);
    sayReadyWhen([] {
        return qobject_cast<ReportPreview *>(QApplication::activeModalWidget()) != nullptr;
    });
    QTimer::singleShot(0, &window, [&window] {
        auto *list = child<QTreeWidget>(window, "ListView1");
        QTreeWidgetItem *first = list->topLevelItem(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(first).center());
    });
}

using Press = std::function<void()>;

// An action prepared up to its press: ready() holds once the screen is ready for it (a modal
// screen opens after its preparation has returned). The press is of the control the program
// binds to the action.
struct Prepared
{
    std::function<bool()> ready;
};

Prepared readyAtOnce()
{
    return {[] {
        return true;
    }};
}

// The control the program binds to the action on the window the user works in (the modal one
// open, else the main window), found by its binding: a shown, enabled widget or an action.
QObject *boundControl(TFrmPrincipalRS &window, LongAction::Kind kind)
{
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *scope = modal ? modal : &window;
    for (QObject *each : scope->findChildren<QObject *>()) {
        if (LongAction::of(*each) != kind)
            continue;
        const auto *widget = qobject_cast<QWidget *>(each);
        if (!widget || (widget->isVisible() && widget->isEnabled()))
            return each;
    }
    return nullptr;
}

// Pressed as a user presses it: a button or the tool button of an action clicked, a list's first
// row clicked.
void pressControl(QObject &control)
{
    if (auto *list = qobject_cast<QTreeWidget *>(&control)) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
    } else if (auto *button = qobject_cast<QAbstractButton *>(&control)) {
        button->click();
    } else if (auto *action = qobject_cast<QAction *>(&control)) {
        for (QObject *shown : action->associatedObjects()) {
            if (auto *tool = qobject_cast<QToolButton *>(shown)) {
                QTest::mouseClick(tool, Qt::LeftButton);
                return;
            }
        }
        action->trigger();
    }
}

Press pressBoundControl(TFrmPrincipalRS &window, LongAction::Kind kind)
{
    return [&window, kind] {
        QObject *control = boundControl(window, kind);
        if (!control) {
            std::fprintf(stderr, "No control bound to %s\n", qPrintable(LongAction::name(kind)));
            return;
        }
        pressControl(*control);
    };
}

// "pronto" once ready; the press once the file "iniciar" is in the folder, measuring the window's
// event loop meanwhile.
void measurePressWhenAsked(const QString &folder, const Prepared &prepared, const Press &press,
                           const std::shared_ptr<int> &runs)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    auto saidReady = std::make_shared<bool>(false);
    QObject::connect(watcher, &QTimer::timeout,
                     [watcher, folder, prepared, press, saidReady, runs] {
                         if (!*saidReady) {
                             if (!prepared.ready())
                                 return;
                             *saidReady = true;
                             sayReady();
                         }
                         if (!QFile::exists(folder + QStringLiteral("/iniciar")))
                             return;
                         watcher->stop();
                         const EventLoopProbe probe;
                         QElapsedTimer took;
                         took.start();
                         // An action that ends the program (a run's success) leaves by an
                         // exception.
                         const auto report = qScopeGuard([&probe, &took, runs] {
                             std::printf("fim %lld %lld %lld %d\n",
                                         static_cast<long long>(probe.longestGap()),
                                         static_cast<long long>(took.elapsed()),
                                         static_cast<long long>(probe.longestGapEnd()), *runs);
                             std::fflush(stdout);
                         });
                         press();
                     });
    watcher->start();
}

void preparePadRun(TFrmPrincipalRS &window, const QString &outputFolder)
{
    child<QToolButton>(window, "SpeedButton3")->click();
    child<QComboBox>(window, "CboMesSIAPC")->setCurrentIndex(0);
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    child<QLineEdit>(window, "edEmpresa")->setText(QStringLiteral("1"));
    child<QLineEdit>(window, "edCaminho")->setText(outputFolder);
    // The expenditure files: their statements are prepared at once.
    child<QCheckBox>(window, "ckTodos")->click();
    auto *items = child<QListWidget>(window, "ckItens");
    for (int item = 0; item < 3; ++item)
        items->item(item)->setCheckState(Qt::Checked);
    answerQuestions();
}

Prepared preparePadAction(TFrmPrincipalRS &window, const QString &outputFolder)
{
    preparePadRun(window, outputFolder);
    return readyAtOnce();
}

void startPadRun(TFrmPrincipalRS &window, const QString &outputFolder)
{
    preparePadRun(window, outputFolder);
    const Press press = pressBoundControl(window, LongAction::PadRun);
    QTimer::singleShot(0, &window, [press] {
        sayReady();
        press();
    });
}

// Entity 1, January 2019, every file.
Prepared prepareLicitaconRun(TFrmPrincipalRS &window, const QString &outputFolder)
{
    child<QToolButton>(window, "SmGeraTXT")->click();
    child<QLineEdit>(window, "edEmpresa")->setText(QStringLiteral("1"));
    child<TEvDateEdit>(window, "editfim")->setDateText(QStringLiteral("31/01/2019"));
    child<QLineEdit>(window, "edCaminho")->setText(outputFolder);
    answerQuestions();
    return readyAtOnce();
}

// Closes the report preview each time one shows.
void closePreviews()
{
    auto *closer = new QTimer(qApp);
    closer->setInterval(50);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget()))
            preview->close();
    });
    closer->start();
}

// The first report of the health screen: its calculation, then its preview, closed once shown.
Prepared prepareReportPreview(TFrmPrincipalRS &window, const QString &)
{
    openReportScreen(window);
    closePreviews();
    return readyAtOnce();
}

// The PAD screen's previous-year movements of entity 1, exported for the year ("Exportar
// Arquivo"), January, into the folder.
Prepared prepareBvmovantExport(TFrmPrincipalRS &window, const QString &outputFolder)
{
    child<QToolButton>(window, "SpeedButton3")->click();
    auto *entity = child<QLineEdit>(window, "edEmpresa");
    QTest::keyClick(entity, Qt::Key_F7);
    child<QComboBox>(window, "CboMesSIAPC")->setCurrentIndex(0);
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    child<QLineEdit>(window, "edCaminho")->setText(outputFolder);
    child<QLineEdit>(window, "edCaminhoAnt")->setText(outputFolder);
    entity->setText(QStringLiteral("1"));
    auto *chooser = new QTimer(qApp);
    chooser->setInterval(20);
    QObject::connect(chooser, &QTimer::timeout, [] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        QAbstractButton *export_ = box->button(QMessageBox::Yes);
        QTest::mouseClick(export_ ? export_ : box->defaultButton(), Qt::LeftButton);
    });
    chooser->start();
    return readyAtOnce();
}

// The accounting sequence of entity 1 for January: "Sequência Contábil", "Confirmar". The screen
// is modal: it is ready once it shows, filled then.
Prepared prepareSequence(TFrmPrincipalRS &window, const QString &)
{
    answerQuestions();
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "SpeedButton2")->click(); });
    auto screen = std::make_shared<QPointer<QDialog>>();
    const auto ready = [screen] {
        if (*screen)
            return true;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("TFrmNumContabil"))
            return false;
        child<QComboBox>(*dialog, "ComboMes")->setCurrentIndex(0);
        child<QComboBox>(*dialog, "cbSeqPadPor")->setCurrentIndex(0);
        child<QLineEdit>(*dialog, "edEmpresa")->setText(QStringLiteral("1"));
        *screen = dialog;
        return true;
    };
    return {ready};
}

// The LicitaCon screen's list of what was sent for entity 1 ("Liberar"), closed once shown.
Prepared prepareSentList(TFrmPrincipalRS &window, const QString &)
{
    child<QToolButton>(window, "SmGeraTXT")->click();
    child<QLineEdit>(window, "edEmpresa")->setText(QStringLiteral("1"));
    auto *closer = new QTimer(qApp);
    closer->setInterval(50);
    QObject::connect(closer, &QTimer::timeout, [] {
        QWidget *list = QApplication::activeModalWidget();
        if (list && list->objectName() == QLatin1String("TFrmSelecaoLicit"))
            list->close();
    });
    closer->start();
    return readyAtOnce();
}

// The PAD screen with its previous-year tools (F7) for entity 1, January, the folder given as
// both the output and the previous year's folder.
Prepared preparePreviousYearTool(TFrmPrincipalRS &window, const QString &folder)
{
    // A box the screen opens as it shows is answered too.
    answerQuestions();
    child<QToolButton>(window, "SpeedButton3")->click();
    auto *entity = child<QLineEdit>(window, "edEmpresa");
    QTest::keyClick(entity, Qt::Key_F7);
    child<QComboBox>(window, "CboMesSIAPC")->setCurrentIndex(0);
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    child<QLineEdit>(window, "edCaminho")->setText(folder);
    child<QLineEdit>(window, "edCaminhoAnt")->setText(folder);
    entity->setText(QStringLiteral("1"));
    return readyAtOnce();
}

// "Arquivos Auxiliares": the register files of the previous year's folder into the code lists.
Prepared prepareAuxiliaryFilesLoad(TFrmPrincipalRS &window, const QString &folder)
{
    return preparePreviousYearTool(window, folder);
}

// "Arquivos do ano anterior": the previous year's files into the work tables.
Prepared preparePreviousYearFilesLoad(TFrmPrincipalRS &window, const QString &folder)
{
    return preparePreviousYearTool(window, folder);
}

// Ready once the modal window of that name shows.
Prepared readyWhenShown(const char *name)
{
    return {[name] {
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == QLatin1String(name);
    }};
}

// The LC 101 menu's cash availability of the executive (its dialog as it opens), printed: its
// calculation, then its preview, closed once shown.
Prepared prepareReportPrint(TFrmPrincipalRS &window, const QString &)
{
    answerQuestions();
    child<QToolButton>(window, "btnRelLC101")->click();
    child<QTabWidget>(window, "PageControl")->setCurrentIndex(1);
    QTimer::singleShot(0, &window, [&window] {
        auto *list = child<QTreeWidget>(window, "LstRGF");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(1)).center());
    });
    closePreviews();
    return readyWhenShown("TFrmRGFDispCaixa");
}

// The preview of the health screen's first report, saved as PDF into the folder: the save dialog
// is answered with the file's name.
Prepared prepareReportExport(TFrmPrincipalRS &window, const QString &folder)
{
    openReportScreen(window);
    QTimer::singleShot(0, &window, [&window] {
        auto *list = child<QTreeWidget>(window, "ListView1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
    });
    auto *answerer = new QTimer(qApp);
    answerer->setInterval(20);
    QObject::connect(answerer, &QTimer::timeout, [folder] {
        if (auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            files->selectFile(folder + QStringLiteral("/relatorio.pdf"));
            static_cast<QDialog *>(files)->accept();
        }
    });
    answerer->start();
    return {[] {
        return qobject_cast<ReportPreview *>(QApplication::activeModalWidget()) != nullptr;
    }};
}

using Preparation = Prepared (*)(TFrmPrincipalRS &window, const QString &folder);

// How a user gets each of the program's long actions up to the press of its control.
Preparation preparationOf(LongAction::Kind kind)
{
    switch (kind) {
    case LongAction::PadRun:
        return preparePadAction;
    case LongAction::LicitaconRun:
        return prepareLicitaconRun;
    case LongAction::ReportPreview:
        return prepareReportPreview;
    case LongAction::PreviousYearMovements:
        return prepareBvmovantExport;
    case LongAction::AccountingSequence:
        return prepareSequence;
    case LongAction::SentList:
        return prepareSentList;
    case LongAction::AuxiliaryFilesLoad:
        return prepareAuxiliaryFilesLoad;
    case LongAction::PreviousYearFilesLoad:
        return preparePreviousYearFilesLoad;
    case LongAction::ReportPrint:
        return prepareReportPrint;
    case LongAction::ReportExport:
        return prepareReportExport;
    case LongAction::KindCount:
        break;
    }
    return nullptr;
}

// How many times the program ran the action through its runner, counted from the start on.
std::shared_ptr<int> countRuns(LongAction::Kind counted)
{
    auto runs = std::make_shared<int>(0);
    LongAction::setWatcher([runs, counted](LongAction::Kind kind, bool started) {
        if (kind == counted && started)
            ++*runs;
    });
    return runs;
}

void startLongAction(TFrmPrincipalRS &window, const QString &name, const QString &folder)
{
    const std::optional<LongAction::Kind> kind = LongAction::named(name);
    const Preparation prepare = kind ? preparationOf(*kind) : nullptr;
    if (!prepare) {
        std::fprintf(stderr, "No preparation for the long action %s\n", qPrintable(name));
        std::printf("sem preparo\n");
        std::fflush(stdout);
        return;
    }
    const std::shared_ptr<int> runs = countRuns(*kind);
    const Prepared prepared = prepare(window, folder);
    const Press press = pressBoundControl(window, *kind);
    QTimer::singleShot(0, &window, [folder, prepared, press, runs] {
        measurePressWhenAsked(folder, prepared, press, runs);
    });
}

// Every message box shown from now on, as "caixa <ms> <title>|<text>" with the milliseconds
// since the call and the text's line breaks written as "\r": what the clerk sees, in the order
// seen. The boxes are answered by whoever answers them (answerQuestions()).
class BoxReporter : public QObject
{
public:
    explicit BoxReporter(QObject *parent)
        : QObject(parent)
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }

    qint64 elapsed() const { return m_clock.elapsed(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (box) {
            QString text = box->text();
            text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\r"));
            std::printf("caixa %lld %s|%s\n", static_cast<long long>(m_clock.elapsed()),
                        box->windowTitle().toUtf8().constData(), text.toUtf8().constData());
            std::fflush(stdout);
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
};

// The long action, started as "acao" starts it, with every box it shows reported.
void startLongActionReportingBoxes(TFrmPrincipalRS &window, const QString &name,
                                   const QString &folder)
{
    new BoxReporter(qApp);
    startLongAction(window, name, folder);
}

// The "Cancelar" of the run screen shown, if any.
QPushButton *runCancelButton(const TFrmPrincipalRS &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString name = button->objectName();
        if ((name == u"btnParar" || name == u"BitParar") && button->isVisible())
            return button;
    }
    return nullptr;
}

// The run screen's "Cancelar", pressed once the file "cancelar" is in the folder: "cancelado
// <ms>" on the boxes' clock as it is pressed.
void cancelRunWhenAsked(TFrmPrincipalRS &window, const QString &folder, const BoxReporter &boxes)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, &window, folder, &boxes] {
        if (!QFile::exists(folder + QStringLiteral("/cancelar")))
            return;
        watcher->stop();
        if (QPushButton *button = runCancelButton(window)) {
            std::printf("cancelado %lld\n", static_cast<long long>(boxes.elapsed()));
            std::fflush(stdout);
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        std::fprintf(stderr, "No Cancelar of a run\n");
    });
    watcher->start();
}

// Once the run has started, "botao <x> <y>": where its "Cancelar" is on the screen, for a click
// that comes through the display from another process; as that click reaches the button,
// "clicado <ms> <files>" on the boxes' clock with the run's files in the folder at that moment.
void reportTheCancelButton(TFrmPrincipalRS &window, const QString &folder, const BoxReporter &boxes)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, &window, folder, &boxes] {
        QPushButton *button = runCancelButton(window);
        if (!button || !QFile::exists(folder + QStringLiteral("/iniciar")))
            return;
        watcher->stop();
        QObject::connect(button, &QPushButton::clicked, button, [folder, &boxes] {
            std::printf("clicado %lld %s\n", static_cast<long long>(boxes.elapsed()),
                        runFiles(folder).join(u',').toUtf8().constData());
            std::fflush(stdout);
        });
        const QPoint centre = button->mapToGlobal(button->rect().center());
        std::printf("botao %d %d\n", centre.x(), centre.y());
        std::fflush(stdout);
    });
    watcher->start();
}

// A run started as "acao" starts it, its boxes and its "Cancelar" reported.
void startRunReportingCancel(TFrmPrincipalRS &window, const QString &name, const QString &folder)
{
    const auto *boxes = new BoxReporter(qApp);
    startLongAction(window, name, folder);
    reportTheCancelButton(window, folder, *boxes);
}

// A run started as "acao" starts it and stopped with its "Cancelar" when asked, its boxes
// reported.
void startRunToCancel(TFrmPrincipalRS &window, const QString &name, const QString &folder)
{
    const auto *boxes = new BoxReporter(qApp);
    startLongAction(window, name, folder);
    cancelRunWhenAsked(window, folder, *boxes);
}

// The moment the harness was started for, for what runs before the main window.
QByteArray startMoment;

// "inicio": once the start's attach shows its wait, "espera <what it says>", then its
// "Cancelar" pressed, "cancelado <ms>" on the boxes' clock; the boxes after it reported and
// answered. Set up as the application is made, before the start attaches.
void cancelTheStartsAttach()
{
    if (startMoment != "inicio")
        return;
    const auto *boxes = new BoxReporter(qApp);
    answerQuestions();
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, boxes] {
        TfrmAguardeVista *form = attachWaitShown();
        if (!form)
            return;
        watcher->stop();
        std::printf("espera %s\n", form->Lmens1()->text().toUtf8().constData());
        std::printf("cancelado %lld\n", static_cast<long long>(boxes->elapsed()));
        std::fflush(stdout);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnCancelar")),
                          Qt::LeftButton);
    });
    watcher->start();
}

// Prints the line once a message box is open (a save's "Erro" after its wait).
void sayWhenABoxIsOpen(const char *line)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, line] {
        if (!openBox())
            return;
        watcher->stop();
        std::printf("%s %s\n", line, openBox()->windowTitle().toUtf8().constData());
        std::fflush(stdout);
    });
    watcher->start();
}

// The parameters screen is opened and changed first; "Confirmar" is pressed once the caller has
// put a file named "confirmar" into the folder given (it holds the row in between).
void confirmParameters(TFrmPrincipalRS &window, const QString &folder)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, folder] {
        auto *screen = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!screen || screen->objectName() != QLatin1String("TFrmParametros"))
            return;
        auto *mask = child<QLineEdit>(*screen, "edMascOrcamentaria");
        if (mask->text() != QLatin1String("00")) {
            mask->setFocus();
            mask->selectAll();
            QTest::keyClicks(mask, QStringLiteral("00"));
            sayReady();
        }
        if (!QFile::exists(folder + QStringLiteral("/confirmar")))
            return;
        watcher->stop();
        sayWhenABoxIsOpen("caixa");
        QTest::mouseClick(child<QPushButton>(*screen, "BtnOk"), Qt::LeftButton);
    });
    watcher->start();
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "SpeedButton4")->click(); });
}

// The renumbering holds the program's thread from the press on: "pronto" comes just before.
void renumberJanuary(TFrmPrincipalRS &window)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher] {
        auto *screen = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!screen || screen->objectName() != QLatin1String("TFrmNumContabil"))
            return;
        watcher->stop();
        child<QComboBox>(*screen, "ComboMes")->setCurrentIndex(0);
        child<QComboBox>(*screen, "cbSeqPadPor")->setCurrentIndex(0);
        child<QLineEdit>(*screen, "edEmpresa")->setText(QStringLiteral("1"));
        QTimer::singleShot(0, screen, [screen] {
            sayReady();
            child<QPushButton>(*screen, "BtnOk")->click();
        });
    });
    watcher->start();
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "SpeedButton2")->click(); });
}

void lookUpWhenAsked(QLineEdit *entity, const QString &folder)
{
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, entity, folder] {
        if (!QFile::exists(folder + QStringLiteral("/consultar")))
            return;
        watcher->stop();
        std::printf("consultando\n");
        std::fflush(stdout);
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(entity, &left);
    });
    watcher->start();
}

// "pronto" once the screen has handled what its opening left for the event loop (its loads).
void lookUpEntityOnSignal(TFrmPrincipalRS &window, const QString &folder)
{
    child<QToolButton>(window, "SpeedButton3")->click();
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    auto *entity = child<QLineEdit>(window, "edEmpresa");
    entity->setText(QStringLiteral("1"));
    QTimer::singleShot(0, entity, [entity, folder] {
        QTimer::singleShot(200, entity, [entity, folder] {
            sayReady();
            lookUpWhenAsked(entity, folder);
        });
    });
}

// The program's modules whose screen looks an entity up as its field "edEmpresa" is left.
QList<ModuleCatalog::Module> modulesWithEntityLookup()
{
    QList<ModuleCatalog::Module> modules;
    for (int each = 0; each < ModuleCatalog::moduleCount; ++each) {
        const auto module = ModuleCatalog::Module(each);
        const std::unique_ptr<QWidget> screen(ModuleCatalog::create(module));
        if (screen->findChild<QLineEdit *>(QStringLiteral("edEmpresa")))
            modules.append(module);
    }
    return modules;
}

// A tour of the screens with an entity lookup, one shown at a time.
struct LookupTour
{
    QString folder;
    QList<ModuleCatalog::Module> modules;
    qsizetype next = 0;
    std::unique_ptr<QWidget> screen;
    bool busy = false;
};

// Takes the file of the name from the folder: true when it was there.
bool takeFile(const QString &folder, const char *name)
{
    return QFile::remove(folder + u'/' + QString::fromLatin1(name));
}

// False after the last screen.
bool showNextScreen(LookupTour &tour)
{
    tour.screen.reset();
    if (tour.next == tour.modules.size()) {
        std::printf("tela\n");
        std::fflush(stdout);
        return false;
    }
    const ModuleCatalog::Module module = tour.modules.at(tour.next++);
    tour.screen.reset(ModuleCatalog::create(module));
    // By entity, where the screen lets the clerk choose.
    for (const char *mode : {"cbGeraPadPor", "cbSeqPadPor", "cbGeraLicitaconPor"}) {
        if (auto *combo = tour.screen->findChild<QComboBox *>(QString::fromLatin1(mode)))
            combo->setCurrentIndex(0);
    }
    tour.screen->show();
    const QString name = ModuleCatalog::className(module);
    // "tela" once what the screen's opening left for the event loop is done.
    QTimer::singleShot(300, tour.screen.get(), [name] {
        std::printf("tela %s\n", qPrintable(name));
        std::fflush(stdout);
    });
    return true;
}

// Entity 1 typed into the screen's field, which is then left: the lookup; "consultado" once it
// has returned, its boxes answered meanwhile.
void lookUpEntityOf(QWidget &screen)
{
    auto *entity = screen.findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
    entity->setText(QStringLiteral("1"));
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(entity, &left);
    std::printf("consultado\n");
    std::fflush(stdout);
}

// "consultas <folder>": the screens of the program's modules that look an entity up, shown in
// turn as "tela <class name>" ("tela" alone after the last); entity 1 looked up on the screen
// shown whenever the file "consultar" is put into the folder, the next screen shown when the
// file "proxima" is (each file taken away as it is acted on). Every box is reported as
// "caixas" reports it, and answered.
void tourEntityLookups(const QString &folder)
{
    new BoxReporter(qApp);
    answerQuestions();
    auto tour = std::make_shared<LookupTour>();
    tour->folder = folder;
    tour->modules = modulesWithEntityLookup();
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    QObject::connect(watcher, &QTimer::timeout, [watcher, tour] {
        if (tour->busy)
            return;
        tour->busy = true;
        const auto done = qScopeGuard([&tour] { tour->busy = false; });
        if (!tour->screen || takeFile(tour->folder, "proxima")) {
            if (!showNextScreen(*tour))
                watcher->stop();
        } else if (takeFile(tour->folder, "consultar")) {
            lookUpEntityOf(*tour->screen);
        }
    });
    watcher->start();
}

// A store prepared up to the press of its control: ready() holds once the screen holds the
// change to store; the table and a column of the rows it writes, for the caller to hold them.
struct PreparedStore
{
    std::function<bool()> ready;
    QString table;
    QString column;
};

// The modal screen of that name, once it is the one in use.
QDialog *modalScreen(const char *name)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    return dialog && dialog->objectName() == QLatin1String(name) ? dialog : nullptr;
}

// "Máscara da rubrica" of CONFIGURAÇÃO → Parâmetros changed to "00".
PreparedStore prepareParametersStore(TFrmPrincipalRS &window, const QString &)
{
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "SpeedButton4")->click(); });
    const auto ready = [] {
        QDialog *screen = modalScreen("TFrmParametros");
        if (!screen)
            return false;
        auto *mask = child<QLineEdit>(*screen, "edMascOrcamentaria");
        if (mask->text() != QLatin1String("00")) {
            mask->setFocus();
            mask->selectAll();
            QTest::keyClicks(mask, QStringLiteral("00"));
        }
        return true;
    };
    return {ready, QStringLiteral("KOVAL_PARAM"), QStringLiteral("LICANO")};
}

// "Unid. Medida": the court's abbreviation of the first unit changed in the grid.
PreparedStore prepareUnitsStore(TFrmPrincipalRS &window, const QString &)
{
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "btn_unidmed")->click(); });
    auto changed = std::make_shared<bool>(false);
    const auto ready = [changed] {
        QDialog *screen = modalScreen("TFrmCadastroMaterial");
        if (!screen)
            return false;
        if (!*changed) {
            QAbstractItemModel *units = child<QTableView>(*screen, "Dbxml")->model();
            const QModelIndex court = units->index(0, 2);
            const bool isKg = units->data(court).toString() == QLatin1String("KG");
            units->setData(court, isKg ? QStringLiteral("UN") : QStringLiteral("KG"));
            *changed = true;
        }
        return true;
    };
    return {ready, QStringLiteral("CADUNIMEDIDA"), QStringLiteral("SIGLA_TCE")};
}

// The PAD screen on entity 1 with the court code list of the table shown.
PreparedStore prepareCodeListDelete(TFrmPrincipalRS &window, const QString &table)
{
    child<QToolButton>(window, "SpeedButton3")->click();
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    auto *entity = child<QLineEdit>(window, "edEmpresa");
    entity->setText(QStringLiteral("1"));
    // Leaving the entity opens its code lists.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(entity, &left);
    PadCodeListEditor *editor = nullptr;
    for (PadCodeListEditor *each : window.findChildren<PadCodeListEditor *>()) {
        if (each->list().table == table)
            editor = each;
    }
    if (!editor) {
        std::fprintf(stderr, "No code list %s\n", qPrintable(table));
        return {};
    }
    auto *pages = child<QTabWidget>(window, "pgPrincipal");
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(editor))
            pages->setCurrentIndex(page);
    }
    return {[] { return true; }, table, editor->list().fields.front().name};
}

// The LicitaCon screen's list of what was sent for entity 1, on the page of the grid given.
PreparedStore prepareRelease(TFrmPrincipalRS &window, const char *grid, const char *table)
{
    child<QToolButton>(window, "SmGeraTXT")->click();
    child<QLineEdit>(window, "edEmpresa")->setText(QStringLiteral("1"));
    QTimer::singleShot(0, &window, [&window] {
        QObject *liberar = boundControl(window, LongAction::SentList);
        if (liberar)
            pressControl(*liberar);
    });
    const auto ready = [grid] {
        QDialog *list = modalScreen("TFrmSelecaoLicit");
        if (!list)
            return false;
        auto *rows = child<QTableView>(*list, grid);
        auto *pages = child<QTabWidget>(*list, "RzPageControl1");
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(rows))
                pages->setCurrentIndex(page);
        }
        if (rows->model()->rowCount() == 0)
            std::fprintf(stderr, "No row in %s\n", grid);
        return true;
    };
    return {ready, QString::fromLatin1(table), QStringLiteral("ENVIOU_TCE")};
}

PreparedStore prepareTenderRelease(TFrmPrincipalRS &window, const QString &)
{
    return prepareRelease(window, "DBGridLic", "CADLICITACAO");
}

PreparedStore prepareContractRelease(TFrmPrincipalRS &window, const QString &)
{
    return prepareRelease(window, "DBGridContratos", "CONTRATOS");
}

using StorePreparation = PreparedStore (*)(TFrmPrincipalRS &window, const QString &variant);

// How a user gets each of the program's stores up to the press of its control.
StorePreparation storePreparationOf(StoreAction::Kind kind)
{
    switch (kind) {
    case StoreAction::Parameters:
        return prepareParametersStore;
    case StoreAction::UnitsOfMeasure:
        return prepareUnitsStore;
    case StoreAction::CodeListDelete:
        return prepareCodeListDelete;
    case StoreAction::TenderRelease:
        return prepareTenderRelease;
    case StoreAction::ContractRelease:
        return prepareContractRelease;
    case StoreAction::KindCount:
        break;
    }
    return nullptr;
}

// The control bound to the store on the window in use, shown and enabled; a menu's action only
// while its menu is open.
QObject *boundStoreControl(TFrmPrincipalRS &window, StoreAction::Kind kind)
{
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *scope = popup ? popup : modal ? modal : &window;
    for (QObject *each : scope->findChildren<QObject *>()) {
        if (StoreAction::of(*each) != kind)
            continue;
        const auto *widget = qobject_cast<QWidget *>(each);
        if (!widget || (widget->isVisible() && widget->isEnabled()))
            return each;
    }
    return nullptr;
}

// A menu's action is clicked in its open menu; a grid's menu is opened on its first row.
void pressStoreControl(TFrmPrincipalRS &window, StoreAction::Kind kind)
{
    if (QObject *control = boundStoreControl(window, kind)) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        auto *action = qobject_cast<QAction *>(control);
        if (menu && action)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        else
            pressControl(*control);
        return;
    }
    auto *grid = qobject_cast<QTableView *>(QApplication::focusWidget());
    QWidget *modal = QApplication::activeModalWidget();
    for (QTableView *each : modal ? modal->findChildren<QTableView *>() : QList<QTableView *>()) {
        if (each->isVisible() && each->contextMenuPolicy() == Qt::CustomContextMenu)
            grid = each;
    }
    if (!grid || grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "No control bound to %s\n", qPrintable(StoreAction::name(kind)));
        return;
    }
    const QPoint row = grid->visualRect(grid->model()->index(0, 0)).center();
    QTimer::singleShot(50, &window, [&window, kind] { pressStoreControl(window, kind); });
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, row, grid->viewport()->mapToGlobal(row));
    QApplication::sendEvent(grid->viewport(), &menuAsked);
}

// What ends a store: its questions answered "Sim"; the first other box, the one that ends it, is
// said as "caixa <title>|<text>".
void answerTheStoresQuestions()
{
    auto *answerer = new QTimer(qApp);
    answerer->setInterval(20);
    QObject::connect(answerer, &QTimer::timeout, [answerer] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
            yes->click();
            return;
        }
        answerer->stop();
        QString text = box->text();
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        std::printf("caixa %s|%s\n", box->windowTitle().toUtf8().constData(),
                    text.toUtf8().constData());
        std::fflush(stdout);
    });
    answerer->start();
}

// "gravacao <name> <folder> [<variant>]": the store named prepared as a user prepares it, then
// "pronto <table> <column>" once ready; its control pressed once the file "gravar" is in the
// folder (the caller holds the rows in between); its questions answered, and the box that ends
// it said (see answerTheStoresQuestions()). The variant names the code list of a code list's
// store.
void storeWhenAsked(TFrmPrincipalRS &window, const QString &name, const QString &folder,
                    const QString &variant)
{
    const std::optional<StoreAction::Kind> kind = StoreAction::named(name);
    const StorePreparation prepare = kind ? storePreparationOf(*kind) : nullptr;
    const PreparedStore prepared = prepare ? prepare(window, variant) : PreparedStore();
    if (!prepared.ready) {
        std::fprintf(stderr, "No preparation for the store %s\n", qPrintable(name));
        std::printf("sem preparo\n");
        std::fflush(stdout);
        return;
    }
    auto *watcher = new QTimer(qApp);
    watcher->setInterval(20);
    auto saidReady = std::make_shared<bool>(false);
    QObject::connect(watcher, &QTimer::timeout,
                     [watcher, &window, folder, prepared, saidReady, kind = *kind] {
                         if (!*saidReady) {
                             if (!prepared.ready())
                                 return;
                             *saidReady = true;
                             std::printf("pronto %s %s\n", qPrintable(prepared.table),
                                         qPrintable(prepared.column));
                             std::fflush(stdout);
                         }
                         if (!QFile::exists(folder + QStringLiteral("/gravar")))
                             return;
                         watcher->stop();
                         answerTheStoresQuestions();
                         pressStoreControl(window, kind);
                     });
    watcher->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(cancelTheStartsAttach)

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    const QByteArray moment = argv[2];
    startMoment = moment;
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    const QString third = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString fourth = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString fifth = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    return ProgramMain::run(argc, argv, [&](TFrmPrincipalRS &window) {
        if (moment == "relatorio") {
            openReportScreen(window);
            sayReady();
        } else if (moment == "visualizacao") {
            openPreview(window);
        } else if (moment == "pad") {
            startPadRun(window, third);
        } else if (moment == "parametros") {
            confirmParameters(window, third);
        } else if (moment == "sequencia") {
            renumberJanuary(window);
        } else if (moment == "consulta") {
            lookUpEntityOnSignal(window, third);
        } else if (moment == "acao") {
            startLongAction(window, third, fourth);
        } else if (moment == "consulta-caixas") {
            new BoxReporter(qApp);
            lookUpEntityOnSignal(window, third);
        } else if (moment == "caixas") {
            startLongActionReportingBoxes(window, third, fourth);
        } else if (moment == "cancelar") {
            startRunToCancel(window, third, fourth);
        } else if (moment == "consultas") {
            tourEntityLookups(third);
        } else if (moment == "foco") {
            startRunReportingCancel(window, third, fourth);
        } else if (moment == "gravacao") {
            storeWhenAsked(window, third, fourth, fifth);
        }
    });
}
