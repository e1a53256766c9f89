// The program as it starts for a user (ProgramMain), driven after its main window shows to one of
// the moments a signal may meet it, as a user gets there: "relatorio" opens a report screen from
// the side bar, "visualizacao" opens that screen and the preview of its first report, "pad" opens
// the PAD screen and starts a run of the expenditure files of entity 1 for January into the
// folder given, "parametros" opens CONFIGURAÇÃO → Parâmetros, changes "Máscara da rubrica" to
// "00" and presses "Confirmar" once the file "confirmar" is in the folder given, "codelist" opens
// the PAD screen on entity 1, shows the court code list named third ("Orgao", "Funcao") and
// deletes its first row with a write wait of one second: the caller holds the list's rows, so
// the delete ends in the "Erro" box that names the record.
// "sequencia" opens Sequência Contábil from the side bar and renumbers January of entity 1;
// "consulta" opens the PAD screen, types entity 1 and prints "pronto", then leaves the field (its
// name is looked up) once the file "consultar" is in the folder given, printing "consultando".
// It prints "pronto" on its output once the moment is reached, then waits for its end like the
// program. For "pad" that is as the button is pressed, for "parametros" before: what it starts
// holds the program's thread, so where it waits is for the caller to see from outside (the
// database's monitoring).
// Usage: zobria_screen_harness <program folder> <moment> [<PAD output folder> | <list> | <folder>]

#include "ProgramMain.h"

#include "platform/report/ReportPreview.h"
#include "shell/KovalParamIni.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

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
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Return);
    });
    answerer->start();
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

void startPadRun(TFrmPrincipalRS &window, const QString &outputFolder)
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
    QTimer::singleShot(0, &window, [&window] {
        sayReady();
        child<QPushButton>(window, "btnGeraArq")->click();
    });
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
        QTest::mouseClick(child<QPushButton>(*screen, "BtnOk"), Qt::LeftButton);
    });
    watcher->start();
    QTimer::singleShot(0, &window,
                       [&window] { child<QToolButton>(window, "SpeedButton4")->click(); });
}

// The modal message box open now, if any.
QMessageBox *openBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// "Sim" to the delete's question; "pronto" once the box that ends the wait is open.
void confirmDeleteUntilTheError()
{
    auto *answerer = new QTimer(qApp);
    answerer->setInterval(20);
    QObject::connect(answerer, &QTimer::timeout, [answerer] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        if (box->windowTitle() == QLatin1String("Erro")) {
            answerer->stop();
            sayReady();
            return;
        }
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            yes->click();
    });
    answerer->start();
}

void deleteCodeListRow(TFrmPrincipalRS &window, const QString &list)
{
    KovalParamIni::write(QStringLiteral("TEMPO_ESPERA_REGISTRO"), QStringLiteral("1"));
    child<QToolButton>(window, "SpeedButton3")->click();
    child<QComboBox>(window, "cbGeraPadPor")->setCurrentIndex(0);
    auto *entity = child<QLineEdit>(window, "edEmpresa");
    entity->setText(QStringLiteral("1"));
    // Leaving the entity opens its code lists.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(entity, &left);
    auto *pages = child<QTabWidget>(window, "pgPrincipal");
    pages->setCurrentWidget(child<QWidget>(window, qPrintable(QStringLiteral("ts") + list)));
    confirmDeleteUntilTheError();
    QTimer::singleShot(0, &window, [&window, list] {
        child<QPushButton>(window, qPrintable(QStringLiteral("BtnExcluir") + list))->click();
    });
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    const QByteArray moment = argv[2];
    const QString third = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    return ProgramMain::run(argc, argv, [&moment, &third](TFrmPrincipalRS &window) {
        if (moment == "relatorio") {
            openReportScreen(window);
            sayReady();
        } else if (moment == "visualizacao") {
            openPreview(window);
        } else if (moment == "pad") {
            startPadRun(window, third);
        } else if (moment == "parametros") {
            confirmParameters(window, third);
        } else if (moment == "codelist") {
            deleteCodeListRow(window, third);
        } else if (moment == "sequencia") {
            renumberJanuary(window);
        } else if (moment == "consulta") {
            lookUpEntityOnSignal(window, third);
        }
    });
}
