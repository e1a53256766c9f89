#include "TFrmPrincipalRS.h"

#include "ui_TFrmPrincipalRS.h"

#include "ExibeModalComFundo.h"
#include "MainWindowData.h"
#include "ProgramFolder.h"
#include "RunLock.h"
#include "SideBarTitleStyle.h"
#include "TituloAlternativo.h"
#include "VersaoPrograma.h"

#include "controls/PlatformColor.h"
#include "controls/TEvFocusColor.h"
#include "controls/TEvXPStyle.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <array>

TFrmPrincipalRS *FrmPrincipalRS = nullptr;

namespace {

using Module = ModuleCatalog::Module;

constexpr std::array<int, TFrmPrincipalRS::statusPanelCount> statusPanelWidths {70, 300, 130, 130,
                                                                                200};

} // namespace

TFrmPrincipalRS::TFrmPrincipalRS(MainWindowData &data, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TFrmPrincipalRS>())
    , m_data(data)
{
    ui->setupUi(this);
    setWindowState(Qt::WindowMaximized);
    setUpStatusBar();
    setUpFocusColour();
    setUpFlatLook();
    setUpSideBar();
    setUpKeyboardFocus();
    connectSignals();
    FrmPrincipalRS = this;
    FormCreate();
}

TFrmPrincipalRS::~TFrmPrincipalRS()
{
    if (FrmPrincipalRS == this)
        FrmPrincipalRS = nullptr;
}

QString TFrmPrincipalRS::statusPanelText(int index) const
{
    return m_statusPanels[index]->text();
}

void TFrmPrincipalRS::setUpStatusBar()
{
    for (int index = 0; index < statusPanelCount; ++index) {
        auto *panel = new QLabel(ui->StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(index));
        panel->setMinimumWidth(statusPanelWidths[index]);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        ui->StatusBar1->addWidget(panel);
        m_statusPanels[index] = panel;
    }
    setStatusPanelText(4, QStringLiteral("Contabilidade - Meridia S/C Ltda. Software"));
}

// The focused input of every screen is painted money green; controls with Tag 99 keep their
// colours.
void TFrmPrincipalRS::setUpFocusColour()
{
    EvFocusColor1 = new TEvFocusColor(this);
    EvFocusColor1->setObjectName(QStringLiteral("EvFocusColor1"));
    EvFocusColor1->setColor(PlatformColor::toQColor(PlatformColor::clMoneyGreen));
    EvFocusColor1->setChangeFont(false);
    EvFocusColor1->setSkipTag(99);
}

// Every window of the program, also those opened later, takes the flat look; the banner and the
// side bar (Tag 99) keep theirs.
void TFrmPrincipalRS::setUpFlatLook()
{
    EvXPStyle1 = TEvXPStyle::install();
    EvXPStyle1->setObjectName(QStringLiteral("EvXPStyle1"));
    EvXPStyle1->setActive(true);
    EvXPStyle1->setSkipTag(99);
}

// The banner, the side bar and the empty MDI area take no focus from a click, so that Esc
// reaches the window itself while no module screen has the focus; Tab moves through "Sair" and
// the side bar.
void TFrmPrincipalRS::setUpKeyboardFocus()
{
    for (QWidget *widget : ui->painel2->findChildren<QWidget *>())
        widget->setFocusPolicy(Qt::NoFocus);
    for (QWidget *widget : ui->Barra->findChildren<QWidget *>())
        widget->setFocusPolicy(Qt::NoFocus);
    ui->mdiArea->setFocusPolicy(Qt::NoFocus);
    QWidget *previous = nullptr;
    for (QWidget *next : tabChain()) {
        next->setFocusPolicy(Qt::TabFocus);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

// While no module screen is open the window itself holds the focus, as the form has no control
// that takes it: Esc then closes the window, and Tab enters "Sair" and the side bar.
void TFrmPrincipalRS::holdFocus()
{
    if (ui->mdiArea->subWindowList().isEmpty())
        setFocus(Qt::OtherFocusReason);
}

// "Sair", then each group title followed by the buttons of its group.
QList<QWidget *> TFrmPrincipalRS::tabChain() const
{
    QList<QWidget *> chain {ui->spSair};
    const QList<QAbstractButton *> titles = groupTitles();
    for (int group = 0; group < titles.size(); ++group) {
        chain.append(titles.at(group));
        for (QToolButton *button : ui->RzGroupBar1->widget(group)->findChildren<QToolButton *>())
            chain.append(button);
    }
    return chain;
}

// The group titles use the whole bar for their captions; the side bar never scrolls sideways.
void TFrmPrincipalRS::setUpSideBar()
{
    auto *titleStyle = new SideBarTitleStyle;
    titleStyle->setParent(this);
    for (QAbstractButton *title : groupTitles())
        title->setStyle(titleStyle);
    for (QScrollArea *page : ui->RzGroupBar1->findChildren<QScrollArea *>())
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QList<QAbstractButton *> TFrmPrincipalRS::groupTitles() const
{
    return ui->RzGroupBar1->findChildren<QAbstractButton *>(
            QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly);
}

void TFrmPrincipalRS::connectSignals()
{
    const std::array<std::pair<QToolButton *, void (TFrmPrincipalRS::*)()>, 14> handlers {{
            {ui->spSair, &TFrmPrincipalRS::spSairClick},
            {ui->SpeedButton3, &TFrmPrincipalRS::spArquivosSAGRES},
            {ui->SmGeraTXT, &TFrmPrincipalRS::SmGeraTXTClick},
            {ui->btn_unidmed, &TFrmPrincipalRS::btn_unidmedClick},
            {ui->BtnConfigEnt, &TFrmPrincipalRS::BtnConfigEntClick},
            {ui->BtnConfigRec, &TFrmPrincipalRS::BtnConfigRecClick},
            {ui->btnOrgao, &TFrmPrincipalRS::btnOrgaoClick},
            {ui->SpeedButton4, &TFrmPrincipalRS::SpeedButton4Click},
            {ui->SpeedButton2, &TFrmPrincipalRS::SpeedButton2Click},
            {ui->SpeedButton1, &TFrmPrincipalRS::SpeedButton1Click},
            {ui->btnRelLC101, &TFrmPrincipalRS::btnRelLC101Click},
            {ui->btnRelEnsino, &TFrmPrincipalRS::btnRelEnsinoClick},
            {ui->btnRelSaude, &TFrmPrincipalRS::btnRelSaudeClick},
            {ui->btnRelOutros, &TFrmPrincipalRS::btnRelOutrosClick},
    }};
    for (const auto &[button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, handler);
}

// The parameter row is written from the event loop, so a database error reaches the global
// exception handler and the window stays open.
void TFrmPrincipalRS::FormCreate()
{
    setStatusPanelText(2, QString());
    setStatusPanelText(3, QStringLiteral("Versão : ") + VersaoPrograma());
    QMetaObject::invokeMethod(
            this, [this] { m_data.ensureParameterRow(); }, Qt::QueuedConnection);
}

void TFrmPrincipalRS::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    holdFocus();
    QMetaObject::invokeMethod(this, &TFrmPrincipalRS::FormShow, Qt::QueuedConnection);
}

void TFrmPrincipalRS::FormShow()
{
    if (const auto title = TituloAlternativo(ProgramFolder::path(), VersaoPrograma()))
        setWindowTitle(*title);
    const MainWindowData::ClientSummary client = m_data.readClient();
    setStatusPanelText(0, client.MEXER);
    setStatusPanelText(1, client.CLNT1);
}

void TFrmPrincipalRS::keyPressEvent(QKeyEvent *event)
{
    FormKeyPress(event);
}

// Only Esc pressed on the window itself counts: a key a control of the window ignored is passed
// up here too, and must not end the program. During a run Esc asks as "Sair" does wherever the
// focus is, so that the clerk always learns how the run ends.
void TFrmPrincipalRS::FormKeyPress(QKeyEvent *event)
{
    const QWidget *focused = QApplication::focusWidget();
    if (event->key() == Qt::Key_Escape && RunLock::isHeld()) {
        refusedDuringRun();
        return;
    }
    if (event->key() == Qt::Key_Escape && (!focused || focused == this)) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Each open screen is closed through its own close first, where some keep what the user typed
// (the annex parameters, the folders of the exports); one that refuses keeps the program open.
void TFrmPrincipalRS::closeEvent(QCloseEvent *event)
{
    if (refusedDuringRun() || !closeScreens()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TFrmPrincipalRS::closeScreens()
{
    ui->mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow *> children = ui->mdiArea->subWindowList();
    return std::none_of(children.cbegin(), children.cend(),
                        [](const QMdiSubWindow *child) { return child->isVisible(); });
}

bool TFrmPrincipalRS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && RunLock::isHeld()) {
        event->ignore();
        return true;
    }
    // A screen that shows more controls (the previous-year tools, a name wrapped into more lines)
    // needs more room.
    if (event->type() == QEvent::LayoutRequest && qobject_cast<QWidget *>(watched)
        && !qobject_cast<QMdiSubWindow *>(watched))
        fitMdiArea();
    return QMainWindow::eventFilter(watched, event);
}

// While an export runs its screen and data module must stay in place: leaving the program or
// opening another module waits until the run ends. The clerk is told so, except when the program
// is ending on a signal, which has already asked the run to stop.
bool TFrmPrincipalRS::refusedDuringRun()
{
    if (!RunLock::isHeld())
        return false;
    if (!RunLock::stopRequested())
        Messages::dialog(QStringLiteral("Há uma geração de arquivos em andamento. Aguarde o seu "
                                        "término ou clique em \"Cancelar\" na tela da geração "
                                        "antes de sair do programa ou abrir outra tela."),
                         Message::Type::Information);
    return true;
}

void TFrmPrincipalRS::spSairClick()
{
    if (refusedDuringRun())
        return;
    if (QMdiSubWindow *child = visibleActiveChild())
        child->close();
    else
        close();
}

void TFrmPrincipalRS::spArquivosSAGRES()
{
    openMdiChild(Module::TfrmGeraArquivoTXT);
}

void TFrmPrincipalRS::SmGeraTXTClick()
{
    openMdiChild(Module::TfrmGeraArquivoTXTLicitaCon);
}

void TFrmPrincipalRS::btn_unidmedClick()
{
    openOverBackground(Module::TFrmCadastroMaterial);
}

void TFrmPrincipalRS::BtnConfigEntClick()
{
    openOverBackground(Module::TFrmRelacionaEntUniOrcam);
}

void TFrmPrincipalRS::BtnConfigRecClick()
{
    openOverBackground(Module::TFrmRelacionaRecUniOrcam);
}

void TFrmPrincipalRS::btnOrgaoClick()
{
    openOverBackground(Module::TFrmRelacionaUniOrcam);
}

void TFrmPrincipalRS::SpeedButton4Click()
{
    openModal(Module::TFrmParametros);
}

void TFrmPrincipalRS::SpeedButton2Click()
{
    openModal(Module::TFrmNumContabil);
}

void TFrmPrincipalRS::SpeedButton1Click()
{
    openModal(Module::TFrmCadastro);
}

void TFrmPrincipalRS::btnRelLC101Click()
{
    openMdiChild(Module::TFrmAnexosLC101);
}

void TFrmPrincipalRS::btnRelEnsinoClick()
{
    openMdiChild(Module::TFrmRelEnsino);
}

void TFrmPrincipalRS::btnRelSaudeClick()
{
    openMdiChild(Module::TFrmRelSaude);
}

void TFrmPrincipalRS::btnRelOutrosClick()
{
    openMdiChild(Module::TFrmRelOutros);
}

void TFrmPrincipalRS::openMdiChild(Module module)
{
    if (refusedDuringRun())
        return;
    if (QMdiSubWindow *previous = visibleActiveChild())
        previous->close();
    QWidget *screen = ModuleCatalog::create(module);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    setUpdatesEnabled(false);
    // Every module screen fills the MDI area with no frame of its own: a title bar would carry
    // the buttons and the double click that shrink the screen to its own size. Each screen shows
    // its title inside; "Sair" closes it.
    QMdiSubWindow *child = ui->mdiArea->addSubWindow(screen, Qt::FramelessWindowHint);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->installEventFilter(this);
    screen->installEventFilter(this);
    // A screen that closes itself takes its MDI frame with it; queued, because the frame may be
    // the one destroying the screen.
    connect(screen, &QObject::destroyed, child, &QMdiSubWindow::close, Qt::QueuedConnection);
    connect(child, &QObject::destroyed, this, &TFrmPrincipalRS::holdFocus, Qt::QueuedConnection);
    connect(child, &QObject::destroyed, this, &TFrmPrincipalRS::fitMdiArea, Qt::QueuedConnection);
    child->showMaximized();
    fitMdiArea();
    setUpdatesEnabled(true);
}

// The area is never smaller than the open screen needs, so that no size of the window hides a
// control of it; with no screen open it takes what the side bar leaves.
void TFrmPrincipalRS::fitMdiArea()
{
    const QMdiSubWindow *child = visibleActiveChild();
    const QWidget *screen = child ? child->widget() : nullptr;
    ui->mdiArea->setMinimumSize(screen ? screen->minimumSizeHint().expandedTo(screen->minimumSize())
                                       : QSize());
}

void TFrmPrincipalRS::openOverBackground(Module module)
{
    if (refusedDuringRun())
        return;
    const std::unique_ptr<QWidget> screen(ModuleCatalog::create(module));
    if (auto *dialog = qobject_cast<QDialog *>(screen.get()))
        ExibeModalComFundo(dialog);
}

void TFrmPrincipalRS::openModal(Module module)
{
    if (refusedDuringRun())
        return;
    const std::unique_ptr<QWidget> screen(ModuleCatalog::create(module));
    if (auto *dialog = qobject_cast<QDialog *>(screen.get()))
        dialog->exec();
}

QMdiSubWindow *TFrmPrincipalRS::visibleActiveChild() const
{
    QMdiSubWindow *child = ui->mdiArea->currentSubWindow();
    return child && child->isVisible() ? child : nullptr;
}

// A panel is at least as wide as its text, so that the window's smallest width shows it whole.
void TFrmPrincipalRS::setStatusPanelText(int index, const QString &text)
{
    QLabel *panel = m_statusPanels[index];
    panel->setText(text);
    panel->setMinimumWidth(std::max(statusPanelWidths[index], panel->sizeHint().width()));
}
