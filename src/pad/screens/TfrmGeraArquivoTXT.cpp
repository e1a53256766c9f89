/*
 * The screen collects the settings of a PAD export run: the month and period, the entity or entity
 * group, the output and previous-year folders and the files to write. It validates these settings
 * through dmPAD and runs the export. It registers itself as dmPAD's observer, so the run reports
 * status rows, progress, errors and focus requests back to it. runSettings rebuilds PadRunSettings
 * from the controls each time an action or PadCodeListTabs needs them, and ExportStatusView draws
 * the status list. An event filter on every child previews F7, F8 and the Enter and arrow moves,
 * and triggers the entity and group exits. m_stopRequested is shared between the stop button and
 * the running export.
 */
#include "TfrmGeraArquivoTXT.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/ConversionError.h"
#include "platform/text/LineBreaks.h"

#include "ui_TfrmGeraArquivoTXT.h"

#include "PadCodeListTabs.h"
#include "PadErrorLogDialog.h"
#include "PadOwnerLookup.h"
#include "TFrmBVMOVANT.h"

#include "controls/AccentRoom.h"
#include "controls/WrapRoom.h"
#include "export/RunStopAccount.h"
#include "export/screens/ExportStatusView.h"
#include "pad/PadFileItems.h"
#include "pad/PadOwner.h"
#include "pad/PadRunController.h"
#include "pad/TdmPAD.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "shell/AbreNoEditor.h"
#include "shell/KovalParamIni.h"
#include "shell/ProgramTermination.h"
#include "shell/RunLock.h"
#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyle>

#include <utility>

// Points to the live screen; the destructor clears it only when it still points here.
TfrmGeraArquivoTXT *frmGeraArquivoTXT = nullptr;

namespace {

const QString modoGrupo = QStringLiteral("GRUPO DE ENTIDADE");

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmGeraArquivoTXT>())
{
    ui->setupUi(this);
    setUpControls();
    fillFileList();
    setUpCodeLists();
    connectSignals();
    watchKeys();
    // From here on, dmPAD's reports go to this screen's observer methods until the destructor
    // detaches it.
    dmPAD->setObserver(this);
    frmGeraArquivoTXT = this;
}

// FormDestroy: the data module reports to nobody once the screen is gone.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    dmPAD->setObserver(nullptr);
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
}

void TfrmGeraArquivoTXT::setUpControls()
{
    // No month is chosen at first, so edIni and edFim keep their text until a month is picked.
    ui->CboMesSIAPC->setCurrentIndex(-1);
    // The error tab stays hidden until showErrorTab shows it.
    ui->pgPrincipal->setTabVisible(ui->pgPrincipal->indexOf(ui->tsErro), false);
    setPreviousYearToolsVisible(false);
    ui->btnVisualizar->setVisible(false);
    // Each action uses these checks to remember the fields its messages named.
    m_namedFields = new FieldChecks(*this);
    const QIcon search = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    ui->btnEntidade->setIcon(search);
    ui->spGrupo->setIcon(search);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    ui->btnAbrir->setIcon(folder);
    ui->btnAbrirAnt->setIcon(folder);
    // The counts of the previous year's tables ("BREC_ANT - 5 Registro(s)") stand close together.
    for (QLabel *count : {ui->BREC_ANTLabel, ui->REC_ANTLabel, ui->BRUB_ANTLabel, ui->BVER_ANTLabel,
                          ui->BVMOVANTLabel})
        AccentRoom::leaveOut(*count);
    WrapRoom::keep(*ui->lblNotaArqAnt);
    // The status widgets and the five legend images go to ExportStatusView, to which the observer
    // methods below forward.
    m_statusView = std::make_unique<ExportStatusView>(
            ExportStatusView::Widgets {*ui->lstStatus, *ui->lblStatus, *ui->gParte, *ui->GTodos},
            ExportStatusView::Legend {ui->imgLegendaIncorreto, ui->imgLegendaSucesso,
                                      ui->imgLegendaPreenchendo, ui->imgLegendaNenhuma,
                                      ui->imgLegendaErro});
}

void TfrmGeraArquivoTXT::fillFileList()
{
    for (const QString &text : PadFileItems::texts()) {
        auto *item = new QListWidgetItem(text, ui->ckItens);
        // Every item is checkable and starts unchecked; FormShow then checks them all through
        // ckTodos.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmGeraArquivoTXT::setUpCodeLists()
{
    // The code lists read the settings through the lambda, so they always see the controls'
    // present values.
    m_codeLists = std::make_unique<PadCodeListTabs>(
            *dmPAD, [this] { return runSettings(); },
            PadCodeListTabs::Pages {ui->pgPrincipal,
                                    {ui->tsFuncao, ui->tsOrgao, ui->tsPrograma, ui->tsProjAtiv,
                                     ui->tsRubrica, ui->tsSubFuncoes, ui->tsUnidOrcam},
                                    ui->cbGeraPadPor});
}

void TfrmGeraArquivoTXT::connectSignals()
{
    connect(ui->CboMesSIAPC, &QComboBox::currentIndexChanged, this,
            &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    // The mode combo also runs CboMesSIAPCChange, which rewrites the dates from the month and then
    // swaps the entity and group panels.
    connect(ui->cbGeraPadPor, &QComboBox::currentIndexChanged, this,
            &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(ui->btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    connect(ui->spGrupo, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::spGrupoClick);
    connect(ui->btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(ui->btnAbrirAnt, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirAntClick);
    connect(ui->ckTodos, &QCheckBox::clicked, this, &TfrmGeraArquivoTXT::ckTodosClick);
    LongAction::bind(ui->btnGeraArq, &QPushButton::clicked, this, LongAction::PadRun,
                     [this] { btnGeraArqClick(); });
    connect(ui->btnParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnPararClick);
    LongAction::bind(ui->btnArqAuxAnt, &QPushButton::clicked, this, LongAction::AuxiliaryFilesLoad,
                     [this] { btnCarregarArquivoClick(); });
    LongAction::bind(ui->btnCarregarArquivoAnoAnt, &QPushButton::clicked, this,
                     LongAction::PreviousYearFilesLoad, [this] { btnCarregarArquivoANTClick(); });
    connect(ui->btnVisualizar, &QPushButton::clicked, this,
            &TfrmGeraArquivoTXT::btnVisualizarClick);
    connect(ui->lstStatus, &QTreeWidget::itemDoubleClicked, this,
            &TfrmGeraArquivoTXT::lstStatusDblClick);
    LongAction::bind(ui->btnCarregarArquivoBMOVANT, &QPushButton::clicked, this,
                     LongAction::PreviousYearMovements,
                     [this] { btnCarregarArquivoBMOVANTClick(); });
}

// The screen sees every key before its controls (F7, F8 and the moves between edits) and the
// moment the entity or group edit is left for another control of the screen.
void TfrmGeraArquivoTXT::watchKeys()
{
    // Only the children that exist now are watched; a child created later gets no filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *watched, QEvent *event)
{
    // FocusOut is never consumed; only key presses can be swallowed.
    if (event->type() == QEvent::FocusOut)
        controlLeft(watched, static_cast<QFocusEvent *>(event)->reason());
    else if (event->type() == QEvent::KeyPress)
        return keyPreviewed(watched, static_cast<QKeyEvent *>(event)->key());
    return false;
}

// The exits run when the focus goes to another control of the screen, not when another window
// (a picker, a message) takes it.
void TfrmGeraArquivoTXT::controlLeft(QObject *control, Qt::FocusReason reason)
{
    // A picker or message opened from an exit takes the focus with one of these reasons, so this
    // move does not count as leaving the edit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (control == ui->edEmpresa)
        edEmpresaExit();
    else if (control == ui->edgrupo)
        edgrupoExit();
}

// True when the screen handled the key.
bool TfrmGeraArquivoTXT::keyPreviewed(QObject *control, int key)
{
    // F7 and F8 are swallowed whichever control has the focus.
    if (key == Qt::Key_F7 || key == Qt::Key_F8) {
        FormKeyDown(key);
        return true;
    }
    const bool movesFocus = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down
                            || key == Qt::Key_Up;
    // Enter and the arrows move the focus only in the navigation edits; in lists and combos they
    // keep their usual meaning.
    if (movesFocus && isNavigationEdit(control)) {
        edIniKeyDown(key);
        return true;
    }
    return false;
}

bool TfrmGeraArquivoTXT::isNavigationEdit(QObject *watched) const
{
    for (QObject *edit :
         {static_cast<QObject *>(ui->edIni), static_cast<QObject *>(ui->edFim),
          static_cast<QObject *>(ui->edCaminho), static_cast<QObject *>(ui->edCaminhoAnt),
          static_cast<QObject *>(ui->edgrupo)}) {
        if (watched == edit)
            return true;
    }
    // The text edits of the code-list panels move with Enter and the arrows too.
    return m_codeLists->isPanelTextEdit(watched);
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // does not reset the screen.
    if (!event->spontaneous())
        FormShow();
}

void TfrmGeraArquivoTXT::FormShow()
{
    // The year must be read first: readSettings can change the mode combo, which runs
    // CboMesSIAPCChange, and that uses dm->MEXER.
    showAccountingYear();
    readSettings();
    applyMode();
    // setChecked emits no clicked signal, so ckTodosClick is called by hand to check every item.
    ui->ckTodos->setChecked(true);
    ckTodosClick();
    for (QWidget *codeList : {ui->tsFuncao, ui->tsOrgao, ui->tsPrograma, ui->tsProjAtiv,
                              ui->tsRubrica, ui->tsSubFuncoes, ui->tsUnidOrcam})
        ui->pgPrincipal->setTabVisible(ui->pgPrincipal->indexOf(codeList), false);
    ui->btnCarregarArquivoBMOVANT->setVisible(false);
    ui->btnCarregarArquivoAnoAnt->setVisible(false);
    // The previous year is read from the folder until an owner's work tables or F7 say otherwise.
    m_previousYearFromWorkTables = false;
}

void TfrmGeraArquivoTXT::showAccountingYear()
{
    dm->qrCliente.Close();
    dm->qrCliente.Open();
    // MEXER holds the accounting year, which the month dates, the F7 title and the BVMOVANT labels
    // use.
    dm->MEXER = dm->qrCliente.FieldByName(u"MEXER").AsString();
    ui->pTitulo->setText(QStringLiteral("          S I A P C .::: ") + dm->MEXER
                         + QStringLiteral(" :::. "));
    dm->qrCliente.Close();
}

void TfrmGeraArquivoTXT::readSettings()
{
    ui->edCaminho->setText(KovalParamIni::read(QStringLiteral("CAMINHO")));
    ui->edCaminhoAnt->setText(KovalParamIni::read(QStringLiteral("CAMINHO_ANT")));
    const QString mode = KovalParamIni::read(QStringLiteral("GERAPADPOR"));
    // writeSettings stores the combo's text, and only the exact text modoGrupo brings back index
    // 1; any other stored text selects the entity mode.
    ui->cbGeraPadPor->setCurrentIndex(mode == modoGrupo ? 1 : 0);
}

// The settings file is written without a check beforehand; a file that cannot be written
// raises the error.
void TfrmGeraArquivoTXT::writeSettings()
{
    KovalParamIni::write(QStringLiteral("CAMINHO"), ui->edCaminho->text());
    KovalParamIni::write(QStringLiteral("CAMINHO_ANT"), ui->edCaminhoAnt->text());
    KovalParamIni::write(QStringLiteral("GERAPADPOR"), ui->cbGeraPadPor->currentText());
}

void TfrmGeraArquivoTXT::CboMesSIAPCChange()
{
    // No month is chosen at index -1, so the text is empty, fails the number check, and only
    // applyMode runs.
    const QString month = ui->CboMesSIAPC->currentText().left(2);
    bool isNumber = false;
    const int monthNumber = month.toInt(&isNumber);
    if (isNumber && month.size() == 2 && monthNumber >= 1 && monthNumber <= 12) {
        const QString year = dm->MEXER;
        // A year that is not a number gives toUShort 0.
        const QString lastDay = QString::number(UltimoDiaMes(monthNumber, year.toUShort()));
        ui->edIni->setDateText(QStringLiteral("01/") + month + u'/' + year);
        // For month 04, edIni becomes 01/04/ followed by the year, and edFim becomes 30/04/
        // followed by the year when UltimoDiaMes gives 30.
        ui->edFim->setDateText(lastDay.rightJustified(2, u'0') + u'/' + month + u'/' + year);
    }
    applyMode();
}

void TfrmGeraArquivoTXT::applyMode()
{
    const bool group = ui->cbGeraPadPor->currentIndex() == 1;
    ui->PAINELGRUPO->setVisible(group);
    ui->PAINELEMPRESA->setVisible(!group);
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    // The code lists open only when entityLeft returns true; the callback lets the lookup open the
    // entity picker.
    if (PadOwnerLookup::entityLeft(dm->Conexao, *ui->edEmpresa, *ui->lblNome,
                                   [this] { btnEntidadeClick(); }))
        abreArquivosAuxiliares();
}

void TfrmGeraArquivoTXT::edgrupoExit()
{
    if (PadOwnerLookup::groupLeft(dm->Conexao, *ui->edgrupo, *ui->LBLGRUPO,
                                  [this] { spGrupoClick(); }))
        abreArquivosAuxiliares();
}

// The code lists of the entity or group just left, and the previous-year sources it has.
void TfrmGeraArquivoTXT::abreArquivosAuxiliares()
{
    // On success, the previous-year sources of the owner just entered are shown; on failure, the
    // message is also added to the error tab.
    if (m_codeLists->AbreArquivosAuxiliares()) {
        showPreviousYearSources();
        return;
    }
    const QString message = QStringLiteral("Ocorreu erro na abertura dos arquivos auxiliares!");
    MostraMensagem(message, Message::Type::Information);
    addError(message);
}

// The register files load only while the owner's code lists are empty; the previous year's
// folder is asked for only while its work tables hold none of the owner's rows, which the run
// then reads instead.
void TfrmGeraArquivoTXT::showPreviousYearSources()
{
    // The owner is derived from the current settings, so the mode combo decides whether the entity
    // or the group code is used.
    const PadOwner owner = PadOwner::of(runSettings());
    ui->btnArqAuxAnt->setVisible(dmPAD->HabilitaArqAuxCadAnt(owner));
    const bool withoutWorkTables = dmPAD->HabilitaArqAuxMovAnt(owner);
    ui->gbArqAnt->setVisible(withoutWorkTables);
    // When the work tables hold the owner's rows, the run reads them instead of the previous
    // year's folder.
    m_previousYearFromWorkTables = !withoutWorkTables;
    MostrarQtdeRegistrosAnt();
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    // A cancelled picker leaves both the edit and the label as they were.
    if (const auto chosen = TFrmPesquisaEmpresa::escolhe(dm->Conexao, this)) {
        ui->edEmpresa->setText(chosen->code);
        ui->lblNome->setText(chosen->name);
    }
}

void TfrmGeraArquivoTXT::spGrupoClick()
{
    if (const auto chosen = TFLocalizaEmpGrupo::escolhe(dm->Conexao, this)) {
        ui->edgrupo->setText(chosen->code);
        ui->LBLGRUPO->setText(chosen->name);
    }
    // The focus goes back to the group edit, so leaving it later runs edgrupoExit on the chosen
    // code.
    if (ui->edgrupo->isEnabled())
        ui->edgrupo->setFocus();
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    const QString folder = escolhePasta(this);
    // A trailing backslash is added to the chosen folder; a cancelled dialog leaves the edit
    // unchanged.
    if (!folder.isEmpty())
        ui->edCaminho->setText(folder + u'\\');
}

void TfrmGeraArquivoTXT::btnAbrirAntClick()
{
    const QString folder = escolhePasta(this);
    if (!folder.isEmpty())
        ui->edCaminhoAnt->setText(folder + u'\\');
}

// Abri_Pasta: the folder dialog of both folder buttons; empty when cancelled.
QString TfrmGeraArquivoTXT::escolhePasta(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent);
}

void TfrmGeraArquivoTXT::ckTodosClick()
{
    const Qt::CheckState state = ui->ckTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int item = 0; item < ui->ckItens->count(); ++item)
        ui->ckItens->item(item)->setCheckState(state);
}

// The validated output folder is shown whether or not the run is valid; the previous year's
// folder once the run starts. A failed run shows its error list and leaves its error to the
// global handler.
void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    m_namedFields->forgetNamed();
    // The guard runs on every return and on a throw, so the first named field always gets the keys
    // at the end.
    const auto focusAtEnd = qScopeGuard([this] { m_namedFields->giveKeysToNamed(); });
    if (VerificaPanelEdicao()) {
        MostraMensagem(QStringLiteral("Existe(m) cadastro(s) auxiliar(es) em edição, verifique"),
                       Message::Type::Warning);
        return;
    }
    const PadRunSettings settings = runSettings();
    if (!dmPAD->ValidaGerarPADPor(settings))
        return;
    // Cleared before the checks, so that a stop left over from an earlier action does not end this
    // one.
    m_stopRequested = false;
    // The checks read the database: the press holds the run lock from them on, so that
    // "Cancelar" stops them as it stops the run.
    const RunLock runLock([this] { btnPararClick(); });
    const PadValidation validation = dmPAD->TEM_ERRO(settings);
    // A stop during the checks has told itself and leaves the screen as it was.
    if (validation.hasError() && m_stopRequested)
        return;
    // The validated output folder is shown even when a check failed.
    ui->edCaminho->setText(validation.outputFolder);
    if (validation.hasError()) {
        showErrorTab();
        return;
    }
    // The settings are saved only for a run that passed its checks.
    writeSettings();
    ui->edCaminhoAnt->setText(validation.run->previousYearFolder);
    try {
        dmPAD->GERA_PAD(*validation.run);
    } catch (const DatabaseError &error) {
        showErrorTab();
        // Progress is read from the status view as it stood when the run failed.
        const RunStopAccount::Progress progress = runProgress(validation.run->outputFolder);
        // A lost connection is reported with an error of its own; any other database error is
        // rethrown as a failed run.
        if (!error.isConnectionLost())
            std::rethrow_exception(RunStopAccount::failed(std::current_exception(),
                                                          PadRunController::runTitle(), progress));
        throw RunStopAccount::connectionLostError(PadRunController::runTitle(), progress, error);
    } catch (...) {
        showErrorTab();
        std::rethrow_exception(RunStopAccount::failed(std::current_exception(),
                                                      PadRunController::runTitle(),
                                                      runProgress(validation.run->outputFolder)));
    }
    EncerraPrograma();
}

RunStopAccount::Progress TfrmGeraArquivoTXT::runProgress(const QString &outputFolder) const
{
    // Takes the status view's counts and replaces the folder with the run's output folder.
    RunStopAccount::Progress progress = m_statusView->progress();
    progress.outputFolder = outputFolder;
    return progress;
}

PadRunSettings TfrmGeraArquivoTXT::runSettings() const
{
    PadRunSettings settings;
    // The month is stored as the combo's index, which is -1 when no month is chosen.
    settings.mes = ui->CboMesSIAPC->currentIndex();
    settings.edIni = ui->edIni->text();
    settings.edFim = ui->edFim->text();
    settings.geraPadPor = ui->cbGeraPadPor->currentIndex() == 1 ? GeraPadPor::GrupoDeEntidade
                                                                : GeraPadPor::Entidade;
    settings.edEmpresa = ui->edEmpresa->text();
    settings.edgrupo = ui->edgrupo->text();
    settings.edCaminho = ui->edCaminho->text();
    settings.edCaminhoAnt = ui->edCaminhoAnt->text();
    // Reads the first ItemCount items of ckItens, which fillFileList created from
    // PadFileItems::texts.
    for (int item = 0; item < PadRunSettings::ItemCount; ++item)
        settings.ckItens.at(item) = ui->ckItens->item(item)->checkState() == Qt::Checked;
    settings.ImpArqAntTabela = m_previousYearFromWorkTables;
    return settings;
}

bool TfrmGeraArquivoTXT::VerificaPanelEdicao() const
{
    return m_codeLists->VerificaPanelEdicao();
}

void TfrmGeraArquivoTXT::showErrorTab()
{
    ui->pgPrincipal->setTabVisible(ui->pgPrincipal->indexOf(ui->tsErro), true);
    ui->pgPrincipal->setCurrentWidget(ui->tsErro);
    ui->tsErro->setFocus();
}

void TfrmGeraArquivoTXT::btnPararClick()
{
    // The run reads the flag through stopRequested; processEvents lets the cancelled statements
    // and the repaint take effect now.
    m_stopRequested = true;
    RunLock::cancelStatements();
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    PadErrorLogDialog::imprimeErros(dmPAD->cdsXML_Erros);
}

// Opens a generated file in the text editor named by the program's Veska.ini; a row without
// a path does nothing.
void TfrmGeraArquivoTXT::lstStatusDblClick()
{
    AbreNoEditor(m_statusView->selectedPath());
}

void TfrmGeraArquivoTXT::FormKeyDown(int key)
{
    if (key == Qt::Key_F7) {
        setPreviousYearToolsVisible(true);
        ui->gbArqAnt->setVisible(true);
        // F7 shows the previous-year tools and makes the work tables the source; a MEXER of 2021
        // gives the title the year 2020.
        m_previousYearFromWorkTables = true;
        ui->GroupBoxArquivosAnt->setTitle(
                QStringLiteral("Arquivos principais do exercício anterior : ")
                + QString::number(dm->MEXER.toInt() - 1));
        MostrarQtdeRegistrosAnt();
    } else if (key == Qt::Key_F8) {
        // F8 hides the tools but leaves gbArqAnt as it was.
        setPreviousYearToolsVisible(false);
        m_previousYearFromWorkTables = false;
    }
}

void TfrmGeraArquivoTXT::setPreviousYearToolsVisible(bool visible)
{
    ui->btnArqAuxAnt->setVisible(visible);
    ui->btnCarregarArquivoBMOVANT->setVisible(visible);
    ui->btnCarregarArquivoAnoAnt->setVisible(visible);
    ui->GroupBoxArquivosAnt->setVisible(visible);
}

// The owner's rows in each previous-year work table.
void TfrmGeraArquivoTXT::MostrarQtdeRegistrosAnt()
{
    // The counts are shown only while the load button is visible, that is, after F7, since
    // FormShow hides the button.
    if (!ui->btnCarregarArquivoAnoAnt->isVisible())
        return;
    ui->GroupBoxArquivosAnt->setVisible(true);
    const PreviousYearCounts::Counts counts = ownerCounts();
    const std::array<std::tuple<QLabel *, const char *, PreviousYearCounts::Table>, 5> labels {
            {{ui->BREC_ANTLabel, "BREC_ANT - ", PreviousYearCounts::BrecAnt},
             {ui->REC_ANTLabel, "REC_ANT - ", PreviousYearCounts::RecAnt},
             {ui->BRUB_ANTLabel, "BRUB_ANT - ", PreviousYearCounts::BrubAnt},
             {ui->BVER_ANTLabel, "BVER_ANT - ", PreviousYearCounts::BverAnt},
             {ui->BVMOVANTLabel, "BVMOVANT - ", PreviousYearCounts::BvmovAnt}}};
    for (const auto &[label, table, count] : labels) {
        // For example, "BREC_ANT - 5 Registro(s)".
        label->setText(QString::fromLatin1(table) + QString::number(counts.at(count))
                       + QStringLiteral(" Registro(s)"));
    }
}

// "Arquivos Auxiliares": the register files of the previous-year folder into the code lists,
// whose tabs then show.
void TfrmGeraArquivoTXT::btnCarregarArquivoClick()
{
    m_namedFields->forgetNamed();
    const auto focusAtEnd = qScopeGuard([this] { m_namedFields->giveKeysToNamed(); });
    if (VerificaPanelEdicao()) {
        MostraMensagem(QStringLiteral("Existe(m) cadastro(s) auxiliar(es) em edição, verifique"),
                       Message::Type::Warning);
        return;
    }
    const PadRunSettings settings = runSettings();
    if (!dmPAD->ValidaGerarPADPor(settings))
        return;
    m_stopRequested = false;
    const PreviousYearFolderLoad::Outcome outcome
            = dmPAD->CarregaArquivosAuxiliares(settings, ownerCaption());
    // The code lists are reopened whenever a file was loaded, even when the overall result reports
    // a failure.
    if (!outcome.loaded.isEmpty())
        abreArquivosAuxiliares();
    showLoadResult(outcome.result, QStringLiteral("Arquivos auxiliares carregados com sucesso!"));
}

// "Arquivos do ano anterior": the previous year's files into the work tables.
void TfrmGeraArquivoTXT::btnCarregarArquivoANTClick()
{
    m_namedFields->forgetNamed();
    const auto focusAtEnd = qScopeGuard([this] { m_namedFields->giveKeysToNamed(); });
    const PadRunSettings settings = runSettings();
    if (!dmPAD->ValidaGerarPADPor(settings))
        return;
    m_stopRequested = false;
    const PreviousYearFolderLoad::Outcome outcome
            = dmPAD->CarregaArquivosANT(settings, ownerCaption());
    // The counts are refreshed only after a successful import.
    if (showLoadResult(outcome.result,
                       QStringLiteral("Arquivos do ano anterior importados com sucesso!")))
        MostrarQtdeRegistrosAnt();
}

// The counts of the entity or group entered; none while no code is entered.
PreviousYearCounts::Counts TfrmGeraArquivoTXT::ownerCounts() const
{
    try {
        return dmPAD->GetQtdeRegistrosAnt(PadOwner::of(runSettings()));
    } catch (const ConversionError &) {
        return {};
    }
}

QString TfrmGeraArquivoTXT::ownerCaption() const
{
    return ui->cbGeraPadPor->currentIndex() == 1 ? ui->LBLGRUPO->text() : ui->lblNome->text();
}

bool TfrmGeraArquivoTXT::showLoadResult(const PreviousYearResult &result, const QString &success)
{
    if (result.ok)
        MostraMensagem(success, Message::Type::Information);
    else
        MostraMensagem(result.message, Message::Type::Warning);
    return result.ok;
}

void TfrmGeraArquivoTXT::edIniKeyDown(int key)
{
    // Up moves the focus to the previous control; Enter and Down move it to the next.
    focusNextPrevChild(key != Qt::Key_Up);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmGeraArquivoTXT::FormClose()
{
    // The settings are saved on every close, whatever the state of the last run.
    writeSettings();
    m_codeLists->FechaArquivosAuxiliares();
}

// PadRunObserver

void TfrmGeraArquivoTXT::clearStatusRows()
{
    m_statusView->clearStatusRows();
}

int TfrmGeraArquivoTXT::addStatusRow(const QString &fileName)
{
    return m_statusView->addStatusRow(fileName);
}

void TfrmGeraArquivoTXT::setStatusState(int row, PadFileState state)
{
    m_statusView->setStatusState(row, state);
}

void TfrmGeraArquivoTXT::setStatusDetails(int row, const PadFileStatus &status)
{
    m_statusView->setStatusDetails(row, status);
}

void TfrmGeraArquivoTXT::setFilesToWrite(const QStringList &fileNames)
{
    m_statusView->setFilesToWrite(fileNames);
}

void TfrmGeraArquivoTXT::setStatusTitle(const QString &title)
{
    m_statusView->setStatusTitle(title);
}

void TfrmGeraArquivoTXT::setLinesWritten(int lines)
{
    m_statusView->setLinesWritten(lines);
}

void TfrmGeraArquivoTXT::setPartProgress(int position, int maximum)
{
    m_statusView->setPartProgress(position, maximum);
}

void TfrmGeraArquivoTXT::setTotalProgress(int position, int maximum)
{
    m_statusView->setTotalProgress(position, maximum);
}

void TfrmGeraArquivoTXT::stepTotalProgress()
{
    m_statusView->stepTotalProgress();
}

void TfrmGeraArquivoTXT::processEvents()
{
    // The screen is repainted before the pending events run, so the run's latest status shows
    // while clicks such as Cancelar get through.
    repaint();
    QCoreApplication::processEvents();
}

bool TfrmGeraArquivoTXT::stopRequested() const
{
    return m_stopRequested;
}

void TfrmGeraArquivoTXT::clearErrors()
{
    ui->mErro->clear();
}

void TfrmGeraArquivoTXT::addError(const QString &line)
{
    ui->mErro->appendPlainText(LineBreaks::asLineFeeds(line));
}

void TfrmGeraArquivoTXT::showGenerationTab()
{
    ui->pgPrincipal->setCurrentWidget(ui->tsGerador);
}

// The first field an action's messages name takes the focus once the action is over: its
// messages answered and its error tab shown.
void TfrmGeraArquivoTXT::focusField(PadInputField field)
{
    // Only the first field named during an action is remembered; giveKeysToNamed focuses it when
    // the action ends.
    m_namedFields->named(*inputOf(field));
}

QWidget *TfrmGeraArquivoTXT::inputOf(PadInputField field) const
{
    switch (field) {
    case PadInputField::OutputFolder:
        return ui->edCaminho;
    case PadInputField::PreviousYearFolder:
        return ui->edCaminhoAnt;
    case PadInputField::Entity:
        return ui->edEmpresa;
    case PadInputField::Group:
        return ui->edgrupo;
    case PadInputField::Month:
        return ui->CboMesSIAPC;
    case PadInputField::PeriodStart:
        return ui->edIni;
    case PadInputField::PeriodEnd:
        return ui->edFim;
    }
    // Reached only for a value outside the enum; the entity edit is then used.
    return ui->edEmpresa;
}

// A stop request is forgotten as the run's button is pressed, not here: a "Cancelar" pressed
// during the checks before the run still stops it.
void TfrmGeraArquivoTXT::setRunning(bool running)
{
    // Cancelar stays enabled both during and after the run.
    ui->btnGeraArq->setEnabled(!running);
    ui->btnVisualizar->setEnabled(!running);
    ui->btnParar->setEnabled(true);
}

void TfrmGeraArquivoTXT::setErrorViewVisible(bool visible)
{
    ui->btnVisualizar->setVisible(visible);
}

// The grid moves the log's cursor, so it works on the data module's log itself.
void TfrmGeraArquivoTXT::showErrorLog(const ClientDataSet &log)
{
    // The check runs only in debug builds; in every build the dialog works on dmPAD's log.
    Q_ASSERT(&log == &dmPAD->cdsXML_Erros);
    PadErrorLogDialog dialog(dmPAD->cdsXML_Erros, this);
    dialog.exec();
}

// Exports the year's movements, or opens the screen that builds the previous year's from its
// trial balances; both only for a valid run.
void TfrmGeraArquivoTXT::btnCarregarArquivoBMOVANTClick()
{
    m_namedFields->forgetNamed();
    const auto focusAtEnd = qScopeGuard([this] { m_namedFields->giveKeysToNamed(); });
    const Message::Button answer = escolheOpcaoBVMOVANT();
    // Cancel, or closing the box, ends the action before any check runs.
    if (answer != Message::Button::Yes && answer != Message::Button::No)
        return;
    const PadRunSettings settings = runSettings();
    if (!dmPAD->ValidaGerarPADPor(settings))
        return;
    const PadValidation validation = dmPAD->TEM_ERRO(settings);
    if (validation.hasError()) {
        showErrorTab();
        return;
    }
    // Yes exports the year's movements; No opens TFrmBVMOVANT with the same settings.
    if (answer == Message::Button::Yes) {
        dmPAD->BVMOVANT(*validation.run);
        return;
    }
    TFrmBVMOVANT screen(settings, dm->MEXER, this);
    screen.exec();
}

// The three-button choice, 450 pixels wide, with its buttons relabelled and placed.
Message::Button TfrmGeraArquivoTXT::escolheOpcaoBVMOVANT()
{
    Message choice;
    choice.caption = QStringLiteral("Escolha a Opção : ") + ui->btnCarregarArquivoBMOVANT->text();
    choice.text = QStringLiteral("O que fazer ? ");
    choice.type = Message::Type::Confirmation;
    choice.buttons = Message::Button::Yes | Message::Button::No | Message::Button::Cancel;
    const std::unique_ptr<QMessageBox> box = MessageBoxSink::build(choice, this);
    const struct
    {
        QMessageBox::StandardButton button;
        QString text;
        int width;
        bool hand;
    } buttons[] {{QMessageBox::Yes, QStringLiteral("&Exportar Arquivo : ") + dm->MEXER, 150, true},
                 {QMessageBox::No, QStringLiteral("&Criar Arquivo"), 150, true},
                 {QMessageBox::Cancel, QStringLiteral("&Cancelar"), 80, false}};
    for (const auto &button : buttons) {
        QAbstractButton *pushButton = box->button(button.button);
        pushButton->setText(button.text);
        pushButton->setFixedWidth(button.width);
        if (button.hand)
            pushButton->setCursor(Qt::PointingHandCursor);
    }
    // The box is widened to 450 pixels so that the three relabelled buttons fit.
    MessageBoxSink::widen(*box, 450);
    const int answer = MessageBoxSink::exec(*box);
    if (answer == QMessageBox::Yes)
        return Message::Button::Yes;
    // Any answer other than Yes or No, including closing the box, counts as Cancel.
    return answer == QMessageBox::No ? Message::Button::No : Message::Button::Cancel;
}
