#include "TfrmGeraArquivoTXTLicitaCon.h"

#include "ui_TfrmGeraArquivoTXTLicitaCon.h"

#include "controls/WrapRoom.h"
#include "export/screens/ExportStatusView.h"
#include "licitacon/TFrmSelecaoLicit.h"
#include "licitacon/TdmLicitacon.h"
#include "pad/screens/PadErrorLogDialog.h"
#include "pad/screens/PadOwnerLookup.h"
#include "shell/AbreNoEditor.h"
#include "shell/ExibeModalComFundo.h"
#include "shell/KovalParamIni.h"
#include "shell/RunLock.h"
#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/Tdm.h"

#include "export/EntityGroup.h"
#include "export/RunStopAccount.h"

#include "platform/dataset/DataSetGrid.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"
#include "platform/text/LineBreaks.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <utility>

TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon = nullptr;

namespace {

const QString modoGrupo = QStringLiteral("GRUPO DE ENTIDADE");
const QString chaveCaminho = QStringLiteral("CAMINHOLC");
const QString chaveModo = QStringLiteral("GERALICITACONPOR");
const QString chaveSplitter = QStringLiteral("PNLERRO");

const QString atencao = QStringLiteral("Atenção");

Message attention(const QString &text)
{
    Message message = fieldRefusal(text, Message::Type::Information);
    message.caption = atencao;
    return message;
}

// The splitter gives the error grid this share when the settings name none.
constexpr int defaultSplitterPercent = 70;
// The share saved for a closed error grid: read back, it opens the grid at the default share, so
// that a finding is always seen.
constexpr int collapsedPercent = 99;
// The findings the error grid shows at least once it is open, whatever share it is given.
constexpr int findingsShown = 8;

// The share of the status list leaves the grid only a few rows on a screen of common height, so
// the splitter is kept from making the open grid lower than findingsShown rows.
void keepRoomForFindings(QTableView &grid)
{
    const int rows = findingsShown * grid.verticalHeader()->defaultSectionSize();
    grid.setMinimumHeight(grid.horizontalHeader()->sizeHint().height() + rows
                          + grid.horizontalScrollBar()->sizeHint().height()
                          + 2 * grid.frameWidth());
}

// The error grid: the log's fields with their titles and widths; STATUS takes no room.
std::vector<DataSetColumn> errorGridColumns()
{
    const auto column = [](const char *field, const QString &title, int width) {
        return DataSetColumn {.fieldName = QString::fromLatin1(field),
                              .title = title,
                              .width = width,
                              .readOnly = true};
    };
    return {column("STATUS", QStringLiteral("..."), 0),
            column("SEQ", QStringLiteral("CODIGO"), 50),
            column("TIPO", QStringLiteral("ARQUIVO"), 100),
            column("ID", QStringLiteral("CHAVE"), 350),
            column("ERRO", QStringLiteral("ERRO"), 350),
            column("CORRIGIR", QStringLiteral("SOLUÇÃO"), 400)};
}

// The printed log heads its columns as the grid does.
QHash<QString, QString> errorGridHeadings()
{
    QHash<QString, QString> headings;
    for (const DataSetColumn &column : errorGridColumns())
        headings.insert(column.fieldName, column.title);
    return headings;
}

// Odd and even records, the selected one, black text.
RowColours errorGridColours()
{
    return {.odd = QColor(226, 241, 241),
            .even = QColor(184, 220, 220),
            .current = QColor(255, 184, 149),
            .text = QColor(0, 0, 0)};
}

} // namespace

TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmGeraArquivoTXTLicitaCon>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setUpControls();
    setUpReleaseChecks();
    setUpErrorGrid();
    connectSignals();
    dmLicitacon->setObserver(this);
    frmGeraArquivoTXTLicitaCon = this;
}

// FormDestroy: the data module reports to nobody once the screen is gone.
TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon()
{
    dmLicitacon->setObserver(nullptr);
    if (frmGeraArquivoTXTLicitaCon == this)
        frmGeraArquivoTXTLicitaCon = nullptr;
}

void TfrmGeraArquivoTXTLicitaCon::setUpControls()
{
    QPalette inputs = ui->pnlEntradas->palette();
    inputs.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    ui->pnlEntradas->setPalette(inputs);
    ui->RzPageControl1->setTabVisible(ui->RzPageControl1->indexOf(ui->tsErro), false);
    const QIcon search = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    ui->btnEntidade->setIcon(search);
    ui->spGrupo->setIcon(search);
    ui->btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_statusView = std::make_unique<ExportStatusView>(
            ExportStatusView::Widgets {*ui->lstStatus, *ui->lblStatus, *ui->gParte, *ui->GTodos},
            ExportStatusView::Legend {ui->imgLegendaIncorreto, ui->imgLegendaSucesso,
                                      ui->imgLegendaPreenchendo, ui->imgLegendaNenhuma,
                                      ui->imgLegendaErro});
    m_namedFields = new FieldChecks(*this);
    ui->RzSplitter1->setCollapsible(0, false);
    // A long entity or group name is shown whole, on as many lines as it takes.
    WrapRoom::keep(*ui->lblNome);
    WrapRoom::keep(*ui->LBLGRUPO);
}

// The grid works on the data module's log itself: the check empties and redefines it, the run
// appends to it.
void TfrmGeraArquivoTXTLicitaCon::setUpErrorGrid()
{
    m_errorLogModel
            = std::make_unique<DataSetTableModel>(dmLicitacon->cdsXML_Erros, errorGridColumns());
    m_errorLogModel->setRowColours(errorGridColours());
    DataSetGrid::setUp(*ui->DBGridLog, *m_errorLogModel);
    ui->DBGridLog->setColumnHidden(0, true);
    keepRoomForFindings(*ui->DBGridLog);
}

void TfrmGeraArquivoTXTLicitaCon::connectSignals()
{
    LongAction::bind(ui->btnGeraArq, &QPushButton::clicked, this, LongAction::LicitaconRun,
                     [this] { btnGeraArqClick(); });
    connect(ui->BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::BitPararClick);
    connect(ui->btnVisualizar, &QPushButton::clicked, this,
            &TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick);
    LongAction::bind(ui->btnLiberar, &QPushButton::clicked, this, LongAction::SentList,
                     [this] { btnLiberarClick(); });
    connect(ui->btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnAbrirClick);
    connect(ui->btnEntidade, &QToolButton::clicked, this,
            &TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick);
    connect(ui->spGrupo, &QToolButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::spGrupoClick);
    connect(ui->cbGeraLicitaconPor, &QComboBox::currentIndexChanged, this,
            &TfrmGeraArquivoTXTLicitaCon::cbGeraLicitaconPorChange);
    connect(ui->lstStatus, &QTreeWidget::itemDoubleClicked, this,
            &TfrmGeraArquivoTXTLicitaCon::lstStatusDblClick);
    ui->edEmpresa->installEventFilter(this);
    ui->edgrupo->installEventFilter(this);
}

// The exits run when the focus goes to another control of the screen, not when another window
// (a picker, a message) takes it.
bool TfrmGeraArquivoTXTLicitaCon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (watched == ui->edEmpresa)
        edEmpresaExit();
    else if (watched == ui->edgrupo)
        edgrupoExit();
    return false;
}

void TfrmGeraArquivoTXTLicitaCon::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmGeraArquivoTXTLicitaCon::FormShow()
{
    showAccountingYear();
    readSettings();
    cbGeraLicitaconPorChange();
    // The error grid stays hidden until the first finding arrives.
    setSplitterPercent(100);
    readParameters();
}

void TfrmGeraArquivoTXTLicitaCon::showAccountingYear()
{
    dm->qrCliente.Close();
    dm->qrCliente.Open();
    dm->MEXER = dm->qrCliente.FieldByName(u"MEXER").AsString();
    ui->pTitulo->setText(QStringLiteral("L I C I T A C O N .::: ") + dm->MEXER
                         + QStringLiteral(" :::. "));
    dm->qrCliente.Close();
}

void TfrmGeraArquivoTXTLicitaCon::readSettings()
{
    ui->edCaminho->setText(KovalParamIni::read(chaveCaminho));
    ui->cbGeraLicitaconPor->setCurrentIndex(KovalParamIni::read(chaveModo) == modoGrupo ? 1 : 0);
}

void TfrmGeraArquivoTXTLicitaCon::readParameters()
{
    m_parameters = LicitaconParameters::read(dm->Conexao);
}

void TfrmGeraArquivoTXTLicitaCon::cbGeraLicitaconPorChange()
{
    const bool group = ui->cbGeraLicitaconPor->currentIndex() == 1;
    ui->PAINELGRUPO->setVisible(group);
    ui->PAINELEMPRESA->setVisible(!group);
}

LicitaconRunSettings TfrmGeraArquivoTXTLicitaCon::runSettings() const
{
    LicitaconRunSettings settings;
    settings.edCaminho = ui->edCaminho->text();
    settings.editfim = ui->editfim->text();
    settings.geraPor = ui->cbGeraLicitaconPor->currentIndex() == 1
                               ? GeraLicitaconPor::GrupoDeEntidade
                               : GeraLicitaconPor::Entidade;
    settings.edEmpresa = ui->edEmpresa->text();
    settings.edgrupo = ui->edgrupo->text();
    settings.parameters = m_parameters;
    return settings;
}

// The folder is kept at every attempt. The press holds the run lock from its checks on, which
// read the database and so are stopped by "Cancelar" as the run is; the run works on the context
// its check froze; a failed run leaves its error to the global handler.
void TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick()
{
    KovalParamIni::write(chaveCaminho, ui->edCaminho->text());
    m_namedFields->forgetNamed();
    m_stopRequested = false;
    m_runFolder.clear();
    const RunLock runLock([this] { BitPararClick(); });
    const std::optional<LicitaconRun> run = dmLicitacon->TEM_ERRO(runSettings());
    m_errorLogModel->refresh();
    if (!run) {
        // A stop during the checks has told itself.
        if (!m_stopRequested) {
            showErrorTab();
            m_namedFields->giveKeysToNamed();
        }
        return;
    }
    try {
        m_runFolder = run->outputFolder;
        dmLicitacon->GERA_LICITACON(*run);
    } catch (const DatabaseError &error) {
        if (!error.isConnectionLost())
            std::rethrow_exception(RunStopAccount::failed(std::current_exception(),
                                                          LicitaconRunController::runTitle(),
                                                          runProgress(run->outputFolder)));
        throw RunStopAccount::connectionLostError(LicitaconRunController::runTitle(),
                                                  runProgress(run->outputFolder), error);
    } catch (...) {
        std::rethrow_exception(RunStopAccount::failed(std::current_exception(),
                                                      LicitaconRunController::runTitle(),
                                                      runProgress(run->outputFolder)));
    }
}

// After "Cancelar": the files are on the status list; the documents saved beside them and the
// marks are told in the stop's message.
QString TfrmGeraArquivoTXTLicitaCon::stopAccount() const
{
    return RunStopAccount::stopped(LicitaconRunController::runTitle(),
                                   QStringLiteral("pelo usuário"), runProgress(m_runFolder));
}

// Nothing is marked before every file is written, and a run that stopped never marks.
RunStopAccount::Progress TfrmGeraArquivoTXTLicitaCon::runProgress(const QString &outputFolder) const
{
    RunStopAccount::Progress progress = m_statusView->progress();
    progress.outputFolder = outputFolder;
    progress.note = LicitaconRunController::nothingMarked();
    return progress;
}

void TfrmGeraArquivoTXTLicitaCon::showErrorTab()
{
    ui->RzPageControl1->setTabVisible(ui->RzPageControl1->indexOf(ui->tsErro), true);
    ui->RzPageControl1->setCurrentWidget(ui->tsErro);
    ui->tsErro->setFocus();
}

// The first field the checks' messages name takes the focus once they are all shown.
void TfrmGeraArquivoTXTLicitaCon::focusField(LicitaconInputField field)
{
    m_namedFields->named(*inputOf(field));
}

QWidget *TfrmGeraArquivoTXTLicitaCon::inputOf(LicitaconInputField field) const
{
    switch (field) {
    case LicitaconInputField::Entity:
        return ui->edEmpresa;
    case LicitaconInputField::Group:
        return ui->edgrupo;
    case LicitaconInputField::EndDate:
        return ui->editfim;
    case LicitaconInputField::OutputFolder:
        return ui->edCaminho;
    }
    return ui->edEmpresa;
}

void TfrmGeraArquivoTXTLicitaCon::BitPararClick()
{
    m_stopRequested = true;
    RunLock::cancelStatements();
    QCoreApplication::processEvents();
}

// Abri_Pasta: the chosen folder with a backslash after it.
void TfrmGeraArquivoTXTLicitaCon::btnAbrirClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this);
    if (!folder.isEmpty())
        ui->edCaminho->setText(folder + u'\\');
}

void TfrmGeraArquivoTXTLicitaCon::btnEntidadeClick()
{
    if (const auto chosen = TFrmPesquisaEmpresa::escolhe(dm->Conexao, this)) {
        ui->edEmpresa->setText(chosen->code);
        ui->lblNome->setText(chosen->name);
    }
}

void TfrmGeraArquivoTXTLicitaCon::spGrupoClick()
{
    if (const auto chosen = TFLocalizaEmpGrupo::escolhe(dm->Conexao, this)) {
        ui->edgrupo->setText(chosen->code);
        ui->LBLGRUPO->setText(chosen->name);
    }
    if (ui->edgrupo->isEnabled())
        ui->edgrupo->setFocus();
}

// An unknown code, or one that is not a number, is cleared and the picker opens; an entity
// without a type is reported and its code kept.
void TfrmGeraArquivoTXTLicitaCon::edEmpresaExit()
{
    PadOwnerLookup::entityLeft(dm->Conexao, *ui->edEmpresa, *ui->lblNome,
                               [this] { btnEntidadeClick(); });
}

void TfrmGeraArquivoTXTLicitaCon::edgrupoExit()
{
    PadOwnerLookup::groupLeft(dm->Conexao, *ui->edgrupo, *ui->LBLGRUPO, [this] { spGrupoClick(); });
}

// A row of a file without records has no path and opens nothing.
void TfrmGeraArquivoTXTLicitaCon::lstStatusDblClick()
{
    AbreNoEditor(m_statusView->selectedPath());
}

// Before the first check of the session there is no log to print.
void TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick()
{
    if (!dmLicitacon->cdsXML_Erros.Active())
        return;
    PadErrorLogDialog::imprimeErros(dmLicitacon->cdsXML_Erros,
                                    QStringLiteral("Loq de Erros - Arquivos Exportados"),
                                    errorGridHeadings());
    m_errorLogModel->refresh();
}

void TfrmGeraArquivoTXTLicitaCon::btnLiberarClick()
{
    if (!m_releaseChecks->pass())
        return;
    TFrmSelecaoLicit list(this);
    list._empresa = releaseEntities(ui->cbGeraLicitaconPor->currentIndex() == 1);
    ExibeModalComFundo(&list);
}

// "Liberar" needs the entity, or a group with members, that the visible code names.
void TfrmGeraArquivoTXTLicitaCon::setUpReleaseChecks()
{
    m_releaseChecks = new FieldChecks(*ui->btnLiberar);
    m_releaseChecks->add(*ui->edEmpresa, [this] { return releaseRefusal(false); });
    m_releaseChecks->add(*ui->edgrupo, [this] { return releaseRefusal(true); });
}

std::optional<Message> TfrmGeraArquivoTXTLicitaCon::releaseRefusal(bool group) const
{
    const QString typed = (group ? ui->edgrupo : ui->edEmpresa)->text();
    if (Delphi::Trim(typed).isEmpty())
        return attention(group ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                               : QStringLiteral("Informe a Entidade Contábil!"));
    if (!releaseEntities(group).isEmpty())
        return std::nullopt;
    return attention(
            group ? QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !")
                  : QStringLiteral("Entidade Contábil %1 não encontrada!").arg(typed));
}

// The list's own filter, from the code typed now; the run's context is not touched. None for a
// code that names no entity or a group without members.
QList<int> TfrmGeraArquivoTXTLicitaCon::releaseEntities(bool group) const
{
    const QString typed = Delphi::Trim((group ? ui->edgrupo : ui->edEmpresa)->text());
    const std::optional<int> code = IntegerText::parse(typed);
    if (!code)
        return {};
    if (group)
        return EntityGroup::groupMembers(dm->Conexao, *code);
    return EntityGroup::entity(dm->Conexao, *code) ? QList<int> {*code} : QList<int>();
}

// A running export keeps its screen open.
void TfrmGeraArquivoTXTLicitaCon::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    KovalParamIni::write(chaveSplitter, QString::number(qMin(splitterPercent(), collapsedPercent)));
    KovalParamIni::write(chaveModo, ui->cbGeraLicitaconPor->currentText());
    QWidget::closeEvent(event);
}

int TfrmGeraArquivoTXTLicitaCon::splitterPercent() const
{
    const QList<int> sizes = ui->RzSplitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    return total > 0 ? qRound(100.0 * sizes.value(0) / total) : 100;
}

// 100 collapses the error grid.
void TfrmGeraArquivoTXTLicitaCon::setSplitterPercent(int percent)
{
    const int upper = qBound(0, percent, 100);
    ui->RzSplitter1->setSizes({upper * 100, (100 - upper) * 100});
}

// Only "Cancelar" stays live while a run goes. The status label shares the inputs' panel and
// keeps the normal text colour: it tells what the run does and what it waits for.
void TfrmGeraArquivoTXTLicitaCon::setInputsEnabled(bool enabled)
{
    for (QWidget *input :
         {static_cast<QWidget *>(ui->gbCaminho), static_cast<QWidget *>(ui->gbData),
          static_cast<QWidget *>(ui->gbGeraPor), static_cast<QWidget *>(ui->PAINELEMPRESA),
          static_cast<QWidget *>(ui->PAINELGRUPO)})
        input->setEnabled(enabled);
    ui->btnLiberar->setEnabled(enabled);
}

// LicitaconRunObserver

void TfrmGeraArquivoTXTLicitaCon::clearStatusRows()
{
    m_statusView->clearStatusRows();
}

int TfrmGeraArquivoTXTLicitaCon::addStatusRow(const QString &fileName)
{
    return m_statusView->addStatusRow(fileName);
}

void TfrmGeraArquivoTXTLicitaCon::setStatusState(int row, ExportFileState state)
{
    m_statusView->setStatusState(row, state);
}

void TfrmGeraArquivoTXTLicitaCon::setStatusDetails(int row, const ExportFileStatus &status)
{
    m_statusView->setStatusDetails(row, status);
}

void TfrmGeraArquivoTXTLicitaCon::setFilesToWrite(const QStringList &fileNames)
{
    m_statusView->setFilesToWrite(fileNames);
}

void TfrmGeraArquivoTXTLicitaCon::documentSaved()
{
    m_statusView->documentSaved();
}

void TfrmGeraArquivoTXTLicitaCon::setStatusTitle(const QString &title)
{
    m_statusView->setStatusTitle(title);
}

void TfrmGeraArquivoTXTLicitaCon::setPartProgress(int position, int maximum)
{
    m_statusView->setPartProgress(position, maximum);
}

void TfrmGeraArquivoTXTLicitaCon::setTotalProgress(int position, int maximum)
{
    m_statusView->setTotalProgress(position, maximum);
}

void TfrmGeraArquivoTXTLicitaCon::stepTotalProgress()
{
    m_statusView->stepTotalProgress();
}

void TfrmGeraArquivoTXTLicitaCon::processEvents()
{
    repaint();
    QCoreApplication::processEvents();
}

bool TfrmGeraArquivoTXTLicitaCon::stopRequested() const
{
    return m_stopRequested;
}

// The messages of every attempt stay in the memo while the screen is open.
void TfrmGeraArquivoTXTLicitaCon::addError(const QString &line)
{
    ui->mErro->appendPlainText(LineBreaks::asLineFeeds(line));
}

void TfrmGeraArquivoTXTLicitaCon::showGenerationTab()
{
    ui->RzPageControl1->setCurrentWidget(ui->tsGerador);
}

// A stop request is forgotten as the run's button is pressed, not here: a "Cancelar" pressed
// during the checks before the run still stops it.
void TfrmGeraArquivoTXTLicitaCon::setRunning(bool running)
{
    m_running = running;
    if (running) {
        m_errorGridOpened = false;
    } else {
        m_errorLogModel->refresh();
    }
    setInputsEnabled(!running);
    ui->btnGeraArq->setEnabled(!running);
    ui->btnVisualizar->setEnabled(!running);
    ui->BitParar->setEnabled(true);
}

void TfrmGeraArquivoTXTLicitaCon::setErrorViewVisible(bool visible)
{
    ui->btnVisualizar->setVisible(visible);
}

// The first finding of a run opens the error grid at the share the user left it at; later ones
// leave the splitter where the user puts it.
void TfrmGeraArquivoTXTLicitaCon::errorLogged()
{
    m_errorLogModel->refresh();
    if (m_errorGridOpened)
        return;
    m_errorGridOpened = true;
    const QString saved = KovalParamIni::read(chaveSplitter);
    bool isNumber = false;
    const int percent = saved.toInt(&isNumber);
    const bool unset = !isNumber || percent >= collapsedPercent;
    setSplitterPercent(unset ? defaultSplitterPercent : percent);
}
