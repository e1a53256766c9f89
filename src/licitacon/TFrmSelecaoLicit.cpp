/*
 * Runs the dialog of sent tenders and contracts: two read-only grids over dmGeralKOVAL's cdsLic
 * and cdsContratos, a search form per tab, a "Desbloquear" pop-up per grid and keyboard moves
 * between the edits. Showing the window loads the tables through FormShow. Each search hands the
 * typed filters to dmGeralKOVAL. Each search, load or release ends in showLists, which refreshes
 * both models. The tender and contract number edits are completed by the event filter when the
 * focus leaves them.
 */
#include "TFrmSelecaoLicit.h"

#include "ui_TFrmSelecaoLicit.h"

#include "controls/TEvDateEdit.h"
#include "licitacon/sent/SentListModel.h"
#include "licitacon/sent/SentNumbers.h"
#include "licitacon/sent/SentStatusDelegate.h"
#include "shell/Tdm.h"
#include "shell/TdmGeralKOVAL.h"

#include "platform/dataset/DataSetGrid.h"
#include "platform/text/Delphi.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PlainMessage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace {

// Record numbers odd and even, the selected one.
RowColours listColours(const QColor &text)
{
    return {.odd = QColor(239, 239, 230),
            .even = QColor(247, 247, 239),
            .current = QColor(247, 222, 156),
            .text = text};
}

DataSetColumn column(const char *field, const QString &title, int width)
{
    // Every column is read-only, so the grids only display and never write back to the dataset.
    return {.fieldName = QString::fromLatin1(field),
            .title = title,
            .width = width,
            .readOnly = true};
}

// An amount in reais: "1.234,50", right-aligned.
DataSetColumn amount(const char *field, const QString &title, int width)
{
    DataSetColumn result = column(field, title, width);
    result.amountDecimals = 2;
    return result;
}

std::vector<DataSetColumn> tenderColumns()
{
    // This list's order is the grid's column order, and the click handlers map a clicked column
    // back to its field name by this index, so each field name must exist in cdsLic.
    return {column("ENVIOU_TCE", QStringLiteral("Status"), 40),
            column("DTENVIO_TCE", QStringLiteral("Dt.Envio"), 70),
            column("CODTCE", QStringLiteral("Cód. Licitação (TC)"), 110),
            column("PROCLIC", QStringLiteral("Proc. Licitatório"), 95),
            column("EMPRESA", QStringLiteral("Ent."), 35),
            column("LICIT", QStringLiteral("Modalidade"), 150),
            column("NUMPRO", QStringLiteral("Nº"), 45),
            column("SITUACAO", QStringLiteral("Situação"), 90),
            amount("VALORCOT", QStringLiteral("Total Cotado (Valor Previsto)"), 160),
            amount("VALORLIC", QStringLiteral("Total da Licitação"), 110),
            column("PROCESSO", QStringLiteral("Proc. Administrativo"), 120),
            column("PROCESSO_ANO", QStringLiteral("Ano Proc. Adm."), 90),
            column("DISCR", QStringLiteral("Objeto"), 300),
            column("DATAE", QStringLiteral("Dt. Edital / Ratificação"), 130),
            column("HORABE", QStringLiteral("Hr. Edital / Ratificação"), 130),
            column("DTREAL", QStringLiteral("Dt.Realização"), 85),
            column("HORREAL", QStringLiteral("Hr.Realiz."), 70),
            column("TIPOLIC", QStringLiteral("Tipo"), 60),
            column("DTENC", QStringLiteral("Dt. Encerramento"), 100),
            column("HORENC", QStringLiteral("Hr. Encerramento"), 100),
            column("REGPRECO", QStringLiteral("Reg. Preço"), 70),
            column("DTPRAZO", QStringLiteral("Prazo de Validade"), 100),
            column("CONTROLE_ATA_RP", QStringLiteral("Nº Controle Ata Reg. Preço"), 150),
            column("DESC_CHAMADAPUB", QStringLiteral("Chamamento Público"), 110),
            column("DESC_CARONA", QStringLiteral("Carona"), 60),
            column("NOME_ORGAO_CARONA_RP", QStringLiteral("Nome do Órgão Detentor (Carona)"), 200),
            column("DTAUTORIZA_CARONA_RP", QStringLiteral("Data da Autorização (Carona)"), 160)};
}

std::vector<DataSetColumn> contractColumns()
{
    return {column("ENVIOU_TCE", QStringLiteral("Status"), 40),
            column("DTENVIO_TCE", QStringLiteral("Dt.Envio"), 70),
            column("CODIGO", QStringLiteral("Contrato"), 70),
            column("PROCLIC", QStringLiteral("Proc. Licitatório"), 95),
            amount("VALCON", QStringLiteral("Valor Contrato"), 100),
            amount("ADITADO", QStringLiteral("Aditamento"), 90),
            amount("EMPENHADO", QStringLiteral("Empenhado (Exercicio)"), 130),
            amount("EMPENHADOANT", QStringLiteral("Empenhado (Exercicio Ant)"), 150),
            amount("LIQUIDADO", QStringLiteral("Liquidado (Exercicio)"), 130),
            amount("LIQUIDADOANT", QStringLiteral("Liquidado (Exercicio Ant)"), 150),
            amount("SALDOEMPENHAR", QStringLiteral("Saldo a Empenhar"), 110),
            amount("SALDOLIQUIDAR", QStringLiteral("Saldo a Liquidar"), 110),
            column("OBJETO", QStringLiteral("Descrição"), 300)};
}

// A tender's text: black while open or classified, navy when closed, red otherwise.
QColor tenderTextColour(int row)
{
    // COMP is looked up by name on every call; when the field is absent the situation is empty and
    // the row is drawn red.
    const ClientDataSet &list = dmGeralKOVAL->cdsLic;
    const Field *comp = list.FindField(u"COMP");
    const QString situation = comp ? list.RecordValue(row, comp->Index()).toString() : QString();
    // For example "0", "1" and "2" give black and "3" gives navy; any other value, empty included,
    // falls through to red.
    if (situation == u"0" || situation == u"1" || situation == u"2")
        return Qt::black;
    if (situation == u"3")
        return QColor(0, 0, 128);
    return QColor(255, 0, 0);
}

// The text of a masked edit as the searches read it: blanks where nothing was typed.
QString maskedText(const QLineEdit &edit)
{
    // The display text keeps the mask's '_' placeholders, so an edit showing "12___/__" is read as
    // "12   /  ".
    return QString(edit.displayText()).replace(u'_', u' ');
}

// A date edit's text as the searches read it. An edit that shows no digit holds no date, whether
// or not it had the focus: once entered, its mask leaves "//" in the text.
QString searchDate(const TEvDateEdit &edit)
{
    return DateTextRules::isEmptyDateText(edit.text()) ? QString() : edit.text();
}

QString accountingYear()
{
    // The client dataset is opened only on first use; MEXER is read from its current record.
    if (!dm->cdsCliente.Active())
        dm->cdsCliente.Open();
    return dm->cdsCliente.FieldByName(u"MEXER").AsString();
}

} // namespace

TFrmSelecaoLicit::TFrmSelecaoLicit(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFrmSelecaoLicit>())
{
    // setupUi must run first, because every later step reaches widgets through ui.
    ui->setupUi(this);
    ui->RzPageControl1->setCurrentWidget(ui->tsLicitacao);
    // Each pick list starts on its last entry.
    ui->cbModalidade->setCurrentIndex(ui->cbModalidade->count() - 1);
    ui->cbSituacao->setCurrentIndex(ui->cbSituacao->count() - 1);
    setUpGrids();
    connectSignals();
    installKeyMoves();
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

void TFrmSelecaoLicit::setUpGrids()
{
    // Only the tender model gets a per-row text colour function; the contract model uses the fixed
    // navy text set below.
    m_tenders = std::make_unique<SentListModel>(dmGeralKOVAL->cdsLic, tenderColumns(),
                                                tenderTextColour);
    m_tenders->setRowColours(listColours(Qt::black));
    DataSetGrid::setUp(*ui->DBGridLic, *m_tenders);
    // The delegate is parented to the grid, so it is freed with it, and it reads the same model
    // the grid shows.
    ui->DBGridLic->setItemDelegate(new SentStatusDelegate(*m_tenders, ui->DBGridLic));
    m_contracts = std::make_unique<SentListModel>(dmGeralKOVAL->cdsContratos, contractColumns());
    m_contracts->setRowColours(listColours(QColor(0, 0, 128)));
    DataSetGrid::setUp(*ui->DBGridContratos, *m_contracts);
    ui->DBGridContratos->setItemDelegate(new SentStatusDelegate(*m_contracts, ui->DBGridContratos));
    // Two empty panes.
    for (int pane = 0; pane < 2; ++pane)
        ui->StatusBar1->addWidget(new QLabel(ui->StatusBar1), 1);
}

void TFrmSelecaoLicit::connectSignals()
{
    connect(ui->btnPesquisarLic, &QPushButton::clicked, this,
            &TFrmSelecaoLicit::btnPesquisarLicClick);
    connect(ui->btnPesquisarCon, &QPushButton::clicked, this,
            &TFrmSelecaoLicit::btnPesquisarConClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The release is passed as a member-function pointer, so one popup routine serves both grids
    // with their own StoreAction kind.
    connect(ui->DBGridLic, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        showPopup(*ui->DBGridLic, StoreAction::TenderRelease,
                  &TFrmSelecaoLicit::DesbloquearLicitacaoClick, at);
    });
    connect(ui->DBGridContratos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                showPopup(*ui->DBGridContratos, StoreAction::ContractRelease,
                          &TFrmSelecaoLicit::DesbloquearContratoClick, at);
            });
    // Clicking a tender cell passes that column's field name to the data module and then refreshes
    // the tender model; a contract click does not refresh its model.
    connect(ui->DBGridLic, &QTableView::clicked, this, [this](const QModelIndex &index) {
        dmGeralKOVAL->atualizaStatusLicitacao(m_tenders->column(index.column()).fieldName);
        m_tenders->refresh();
    });
    connect(ui->DBGridContratos, &QTableView::clicked, this, [this](const QModelIndex &index) {
        dmGeralKOVAL->atualizaStatusContrato(m_contracts->column(index.column()).fieldName);
    });
}

// Enter and Down move on, Up moves back, in the edits; Enter moves on in the pick lists. The
// number edits are completed when left.
void TFrmSelecaoLicit::installKeyMoves()
{
    // Only these controls get the filter; any other control keeps Qt's own key handling.
    for (QWidget *control : std::initializer_list<QWidget *> {
                 ui->edCodTCE, ui->edDtEnvioDe, ui->edDtEnvioAte, ui->edLicitacao, ui->edAno,
                 ui->cbModalidade, ui->edNroModalidade, ui->edProcAdm, ui->edProcAno,
                 ui->cbSituacao, ui->edDesc, ui->edContrato, ui->edDtEnvioDeCon,
                 ui->edDtEnvioAteCon, ui->edLicitacaoCon, ui->edDescCon})
        control->installEventFilter(this);
}

bool TFrmSelecaoLicit::eventFilter(QObject *watched, QEvent *event)
{
    // Every key press goes to moveFocusOnKey, whose result decides whether the key is consumed.
    if (event->type() == QEvent::KeyPress)
        return moveFocusOnKey(watched, static_cast<QKeyEvent *>(event));
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Focus lost to another window or to a popup, such as a context menu, is not treated as
    // leaving the edit, so no number is completed then.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // Both tender number edits share one completion routine; both are line edits, hence the cast.
    if (watched == ui->edLicitacao || watched == ui->edLicitacaoCon)
        edLicitacaoExit(*static_cast<QLineEdit *>(watched));
    else if (watched == ui->edContrato)
        edContratoExit();
    // The focus-out is always passed on, so the edit still handles it itself.
    return false;
}

bool TFrmSelecaoLicit::moveFocusOnKey(QObject *watched, QKeyEvent *event)
{
    // In the pick lists Up and Down are left to the combo box to change its entry; only Enter
    // moves on there.
    const bool pickList = watched == ui->cbModalidade || watched == ui->cbSituacao;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter || (!pickList && key == Qt::Key_Down)) {
        // Moving follows the dialog's tab order.
        focusNextChild();
        return true;
    }
    if (!pickList && key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

// The lists load before the window shows: the window's events are handled while the engine
// reads them, and a click on a list shown half loaded would act on rows not yet there.
void TFrmSelecaoLicit::setVisible(bool visible)
{
    // Loading runs only on a change from hidden to shown, before the window is actually shown, so
    // repeated show calls do not reload.
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void TFrmSelecaoLicit::FormShow()
{
    // The entities are handed to the data module before its tables are opened.
    dmGeralKOVAL->_empresa = _empresa;
    dmGeralKOVAL->AbreTabela_SelecaoLicit();
    showLists();
}

void TFrmSelecaoLicit::showLists()
{
    m_tenders->refresh();
    m_contracts->refresh();
    // After both refreshes each grid is moved to its dataset's current record.
    DataSetGrid::showCurrentRecord(*ui->DBGridLic, *m_tenders);
    DataSetGrid::showCurrentRecord(*ui->DBGridContratos, *m_contracts);
}

void TFrmSelecaoLicit::btnPesquisarLicClick()
{
    // Empty dates are passed as empty strings, and the masked tender number is passed with blanks
    // in place of the placeholders.
    dmGeralKOVAL->pesquisa_licitacao({.CodTCE = ui->edCodTCE->text(),
                                      .DtEnvioDe = searchDate(*ui->edDtEnvioDe),
                                      .DtEnvioAte = searchDate(*ui->edDtEnvioAte),
                                      .Licitacao = maskedText(*ui->edLicitacao),
                                      .Ano = ui->edAno->text(),
                                      .Modalidade = ui->cbModalidade->currentText(),
                                      .NroModalidade = ui->edNroModalidade->text(),
                                      .ProcAdm = ui->edProcAdm->text(),
                                      .ProcAno = ui->edProcAno->text(),
                                      .Desc = ui->edDesc->text(),
                                      .Situacao = ui->cbSituacao->currentText()});
    // Both lists are refreshed, not only the tender list that was searched.
    showLists();
}

void TFrmSelecaoLicit::btnPesquisarConClick()
{
    dmGeralKOVAL->pesquisa_contrato({.Contrato = ui->edContrato->text(),
                                     .DtEnvioDe = searchDate(*ui->edDtEnvioDeCon),
                                     .DtEnvioAte = searchDate(*ui->edDtEnvioAteCon),
                                     .Licitacao = maskedText(*ui->edLicitacaoCon),
                                     .Desc = ui->edDescCon->text()});
    showLists();
}

void TFrmSelecaoLicit::showPopup(QTableView &grid, StoreAction::Kind store,
                                 void (TFrmSelecaoLicit::*release)(), const QPoint &at)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu"));
    // The menu lives on the stack; its single action calls the given release routine through the
    // member pointer and is bound through StoreAction with the given kind.
    StoreAction::bind(menu.addAction(QStringLiteral("Desbloquear")), &QAction::triggered, this,
                      store, [this, release] { (this->*release)(); });
    // The request position is in the viewport's coordinates and is mapped to the screen here; exec
    // blocks until the menu closes.
    menu.exec(grid.viewport()->mapToGlobal(at));
}

void TFrmSelecaoLicit::DesbloquearLicitacaoClick()
{
    // The data module's release returns whether the row was released, which picks focus or refusal
    // below.
    giveBackTheKeys(*ui->DBGridLic, dmGeralKOVAL->desbloqueiaLicitacao());
}

void TFrmSelecaoLicit::DesbloquearContratoClick()
{
    giveBackTheKeys(*ui->DBGridContratos, dmGeralKOVAL->desbloqueiaContrato());
}

// The keys go back to the list the row was released from, after the refusal if there was one.
void TFrmSelecaoLicit::giveBackTheKeys(QWidget &list, bool released)
{
    // The lists are refreshed first, whatever the outcome, so the grid never shows a stale release
    // state.
    showLists();
    if (released)
        list.setFocus(Qt::OtherFocusReason);
    else
        FieldChecks::refuse(list, plainMessage(dmGeralKOVAL->MsgErro));
}

void TFrmSelecaoLicit::edLicitacaoExit(QLineEdit &edit)
{
    const QString typed = maskedText(edit);
    // An untouched masked edit reads as blanks around the slash, for example "      /  ", which
    // trims to "/", so it is left as it is.
    if (Delphi::Trim(typed) == u"/")
        return;
    // The typed text is completed with the accounting year from the client record, and repaint
    // shows the new text at once.
    edit.setText(SentNumbers::tender(typed, accountingYear()));
    repaint();
}

void TFrmSelecaoLicit::edContratoExit()
{
    const QString typed = ui->edContrato->text();
    const QString trimmed = Delphi::Trim(typed);
    // The contract edit is read through text(), not the mask-adjusted text; an empty edit or a
    // lone "/" is left untouched.
    if (trimmed.isEmpty() || trimmed == u"/")
        return;
    ui->edContrato->setText(SentNumbers::contract(typed, accountingYear()));
    repaint();
}
