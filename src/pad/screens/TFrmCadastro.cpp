/*
 * Maintains the rows of dmPAD->cdsCadastro, the responsible persons of each entity, in a dialog
 * with a read-only grid above field editors. FieldLinks ties each edit to a column, and the grid's
 * current row follows the dataset's record. browseMode and editMode switch between a navigable
 * list and enabled editors. Incluir and Alterar put the record in insert or edit state. The search
 * buttons fill the person columns, and leaving the entity code looks it up. Ok checks the required
 * columns, then posts and applies the updates.
 */
#include "TFrmCadastro.h"

#include "ui_TFrmCadastro.h"

#include "PadOwnerLookup.h"
#include "TFrmpesqFor.h"

#include "pad/TdmPAD.h"
#include "shell/FormMode.h"
#include "shell/HeldRowWait.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/Tdm.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/dataset/FieldLinks.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/Messages.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyle>

namespace {

// One mandatory column of cdsCadastro and the warning shown while it is null. input is looked up
// by object name with findChild, so it must name a widget of this form.
struct RequiredColumn
{
    const char *column;
    const char *message;
    // The control the clerk fills the column with: its edit, or the button of its person search.
    const char *input;
};

// In the order Confirmar checks them; the first empty one is reported.
const RequiredColumn requiredColumns[] = {
        {"SEQUENCIA", "Sequência deve ser informado!", "edSequencia"},
        {"EMPRESA", "Entidade deve ser informada!", "edEmpresa"},
        {"CODIF_RESPENTE",
         "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!",
         "btnPesq1"},
        {"CODIF_RESPENTE_EPOCA",
         "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações "
         "deve ser informado!",
         "btnPesq2"},
        {"CODIF_EMPRESA_PREST",
         "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!",
         "btnPesq3"},
        {"CODIF_RESPEMP_PREST",
         "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!",
         "btnPesq4"},
        {"CODIF_RESPGERADADOS",
         "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!",
         "btnPesq5"},
        {"CODIF_CONTABILISTA",
         "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!",
         "btnPesq6"},
        {"CODIF_CONTRINT", "Informações do Responsável pelo Controle Interno deve ser informado!",
         "btnPesq7"},
};

// width is a minimum in pixels: setUpGrid widens a column to its title's width plus 16.
struct GridColumn
{
    const char *field;
    const char *title;
    int width; // at least the title's
};

// The grid's columns, in display order.
const GridColumn gridColumns[] = {
        {"SEQUENCIA", "Sequência", 64},
        {"EMPRESA", "Entidade", 56},
        {"NOME_EMPRESA", "Nome", 340},
        {"NOME_RESPENTE", "Nome do atual Titular Responsável pelo ente jurisdicionado", 260},
        {"CARGO_RESPENTE", "Cargo", 180},
        {"NOME_RESPENTE_EPOCA",
         "Nome do Titular Responsável pelo ente jurisdicionado na época das Informações", 260},
        {"CARGO_RESPENTE_EPOCA", "Cargo", 180},
        {"NOME_EMPRESA_PREST", "Nome da Empresa Prestadora do Serviço de Informática", 260},
        {"TELEF_EMPRESA_PREST", "Telefone", 100},
        {"NOME_RESPEMP_PREST", "Responsável pela Empresa Prestadora do Serviço de Informática",
         260},
        {"NOME_RESPGERADADOS", "Nome do Responsável pela geração dos Dados e Informações", 260},
        {"CARGO_RESPGERADADOS", "Cargo", 180},
        {"NOME_CONTABILISTA", "Nome do Contabilista responsável pelos Dados e Informações ", 260},
        {"CRC_CONTABILISTA", "CRC", 100},
        {"NOME_CONTRINT", "Nome do Responsável pelo Controle Interno", 260},
        {"CARGO_CONTRINT", "Cargo", 180},
};

// Names the row being stored, as the list shows it: the responsible persons of an entity, by
// the entity and the row's sequence.
HeldRowWait::Subject appliedRowSubject(const ClientDataSet &rows)
{
    // The text is built only when HeldRowWait asks for it, from the row being applied, and a null
    // sequence gives empty text. rows is captured by reference, so the subject must not outlive
    // the dataset.
    return HeldRowWait::Subject([&rows] {
        const Value sequence = rows.AppliedRowValue(QStringLiteral("SEQUENCIA"));
        if (sequence.isNull())
            return QString();
        return QStringLiteral("responsáveis da entidade %1 (sequência %2)")
                .arg(rows.AppliedRowValue(QStringLiteral("EMPRESA")).toString(),
                     sequence.toString());
    });
}

bool isEditing(const ClientDataSet &dataSet)
{
    // Insert counts as editing too, so an appended row blocks grid navigation just as an edited
    // one does.
    return dataSet.DataSetState() == ClientDataSet::State::Edit
           || dataSet.DataSetState() == ClientDataSet::State::Insert;
}

} // namespace

TFrmCadastro::TFrmCadastro(QWidget *parent)
    : QDialog(parent)
    , cdsCadastro(dmPAD->cdsCadastro)
    , ui(std::make_unique<Ui::TFrmCadastro>())
    , m_links(new FieldLinks(dmPAD->cdsCadastro, this))
{
    // The order matters: the grid and the links need the widgets setupUi creates, and the required
    // checks find their controls by object name.
    ui->setupUi(this);
    setUpGrid();
    linkFields();
    setUpRequiredChecks();
    connectSignals();
}

TFrmCadastro::~TFrmCadastro() = default;

// A read-only list of whole rows whose current row is the dataset's current record.
void TFrmCadastro::setUpGrid()
{
    std::vector<DataSetColumn> columns;
    const QFontMetrics metrics = ui->gridCadastro->fontMetrics();
    for (const GridColumn &column : gridColumns) {
        const QString title = QString::fromUtf8(column.title);
        columns.push_back({.fieldName = QString::fromLatin1(column.field),
                           .title = title,
                           .width = std::max(column.width, metrics.horizontalAdvance(title) + 16),
                           .readOnly = true});
    }
    m_model = std::make_unique<DataSetTableModel>(cdsCadastro, std::move(columns));
    QTableView *grid = ui->gridCadastro;
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The view paints the selected row itself: in the list's colour of the current record.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Highlight, RowColours().current);
    palette.setColor(QPalette::HighlightedText, RowColours().text);
    grid->setPalette(palette);
    for (int column = 0; column < m_model->columnCount(); ++column)
        grid->setColumnWidth(column, m_model->column(column).width);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The grid moves the dataset's record only while no row is being edited or
                // inserted, so the open record is never switched under the editors.
                if (!current.isValid() || isEditing(cdsCadastro))
                    return;
                m_model->setCurrentRow(current.row());
                m_links->showRecord();
            });
}

void TFrmCadastro::linkFields()
{
    const std::pair<QLineEdit *, const char *> edits[] = {
            {ui->edSequencia, "SEQUENCIA"},
            {ui->edEmpresa, "EMPRESA"},
            {ui->edNomeEmpresa, "NOME_EMPRESA"},
            {ui->edNomeRespEnte, "NOME_RESPENTE"},
            {ui->edCargoRespEnte, "CARGO_RESPENTE"},
            {ui->edNomeRespEnteEpoca, "NOME_RESPENTE_EPOCA"},
            {ui->edCargoRespEnteEpoca, "CARGO_RESPENTE_EPOCA"},
            {ui->edNomeEmpresaPrest, "NOME_EMPRESA_PREST"},
            {ui->edTelefEmpresaPrest, "TELEF_EMPRESA_PREST"},
            {ui->edNomeRespEmpPrest, "NOME_RESPEMP_PREST"},
            {ui->edNomeRespGeraDados, "NOME_RESPGERADADOS"},
            {ui->edCargoRespGeraDados, "CARGO_RESPGERADADOS"},
            {ui->edNomeContabilista, "NOME_CONTABILISTA"},
            {ui->edCrcContabilista, "CRC_CONTABILISTA"},
            {ui->edNomeContrInt, "NOME_CONTRINT"},
            {ui->edCargoContrInt, "CARGO_CONTRINT"},
            {ui->edtObs30, "OBS30"},
    };
    for (const auto &[edit, field] : edits)
        m_links->link(edit, QString::fromLatin1(field));
    // The OBS memo is linked apart from the line edits.
    m_links->link(ui->mmObs, QStringLiteral("OBS"));
}

void TFrmCadastro::connectSignals()
{
    const QIcon search = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    const std::pair<QPushButton *, void (TFrmCadastro::*)()> buttons[] = {
            {ui->BtnIncluir, &TFrmCadastro::BtnIncluirClick},
            {ui->BtnAlterar, &TFrmCadastro::BtnAlterarClick},
            {ui->BtnExcluir, &TFrmCadastro::BtnExcluirClick},
            {ui->BtnOk, &TFrmCadastro::BtnOkClick},
            {ui->BtnCancel, &TFrmCadastro::BtnCancelClick},
            {ui->BtnSair, &TFrmCadastro::BtnSairClick},
            {ui->btnEntidade, &TFrmCadastro::btnEntidadeClick},
            {ui->btnPesq1, &TFrmCadastro::btnPesq1Click},
            {ui->btnPesq2, &TFrmCadastro::btnPesq2Click},
            {ui->btnPesq3, &TFrmCadastro::btnPesq3Click},
            {ui->btnPesq4, &TFrmCadastro::btnPesq4Click},
            {ui->btnPesq5, &TFrmCadastro::btnPesq5Click},
            {ui->btnPesq6, &TFrmCadastro::btnPesq6Click},
            {ui->btnPesq7, &TFrmCadastro::btnPesq7Click},
    };
    for (const auto &[button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this, handler);
        // Buttons with no caption in the form get the standard search icon.
        if (button->text().isEmpty())
            button->setIcon(search);
    }
    // Focus leaving the entity edit is caught in eventFilter.
    ui->edEmpresa->installEventFilter(this);
}

void TFrmCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program requests reloads the data. A spontaneous show, such as restoring a
    // minimized window, keeps the current state and any open edit.
    if (!event->spontaneous())
        FormShow();
}

// The lists are read again at each show, so that creditors and entities added since show
// their names.
void TFrmCadastro::FormShow()
{
    browseMode();
    // Close and then Open rereads both lookup lists.
    for (ClientDataSet *list : {&dmPAD->cdsLookDesfor, &dmPAD->cdsLookEmpresa}) {
        list->Close();
        list->Open();
    }
    reopen();
}

void TFrmCadastro::browseMode()
{
    DesabilitaCampos(this);
    ui->gridCadastro->setEnabled(true);
}

// The list stays where it is while a row is edited.
void TFrmCadastro::editMode()
{
    HabilitaCampos(this);
    ui->gridCadastro->setEnabled(false);
}

void TFrmCadastro::reopen()
{
    // Reopening rereads the rows; showRecord then brings the fields and the grid to whatever
    // record the dataset lands on.
    cdsCadastro.Close();
    cdsCadastro.Open();
    showRecord();
}

// The fields and the list of the current record.
void TFrmCadastro::showRecord()
{
    m_links->showRecord();
    m_model->refresh();
    // RecNo is counted from 1 and is 0 or less with no record, so row RecNo-1 is selected only
    // when a record exists. During an edit the grid is left alone.
    if (!isEditing(cdsCadastro) && cdsCadastro.RecNo() > 0)
        ui->gridCadastro->setCurrentIndex(m_model->index(cdsCadastro.RecNo() - 1, 0));
}

// Puts the record back in edit after a save the database refused.
void TFrmCadastro::editRow()
{
    // Edit is called only outside Edit and Insert, so an appended row keeps its insert state.
    if (!isEditing(cdsCadastro))
        cdsCadastro.Edit();
}

void TFrmCadastro::BtnIncluirClick()
{
    editMode();
    // Append puts the dataset in insert state on a new row before the empty fields are shown.
    cdsCadastro.Append();
    showRecord();
    ui->edSequencia->setFocus();
}

void TFrmCadastro::BtnAlterarClick()
{
    // An empty dataset has nothing to edit.
    if (cdsCadastro.IsEmpty())
        return;
    editMode();
    cdsCadastro.Edit();
    showRecord();
    ui->edSequencia->setFocus();
}

// Stores the row: every change or none. A refused row was reported by the dataset's reconcile
// handler and stays in the dataset, the form in edit mode, for a corrected try.
void TFrmCadastro::BtnOkClick()
{
    // Nothing is posted while a required column is null.
    if (!m_requiredChecks->pass())
        return;
    if (isEditing(cdsCadastro))
        cdsCadastro.Post();
    // subject stays in scope for the whole ApplyUpdates call and names the row being applied.
    const HeldRowWait::Subject subject = appliedRowSubject(cdsCadastro);
    const int ErroApply = cdsCadastro.ApplyUpdates(0);
    // A nonzero result counts failed changes; the editors then stay enabled for another try.
    if (ErroApply == 0)
        browseMode();
    showRecord();
}

// Confirmar names the first empty column, and the keys go to the control that fills it.
void TFrmCadastro::setUpRequiredChecks()
{
    m_requiredChecks = new FieldChecks(*ui->BtnOk);
    for (const RequiredColumn &required : requiredColumns) {
        const QString column = QString::fromLatin1(required.column);
        const QString text = QString::fromUtf8(required.message);
        m_requiredChecks->add(*findChild<QWidget *>(QString::fromLatin1(required.input)),
                              [this, column, text]() -> std::optional<Message> {
                                  // A column counts as filled as soon as its field is not null.
                                  if (!cdsCadastro.FieldByName(column).IsNull())
                                      return std::nullopt;
                                  Message message = fieldRefusal(text, Message::Type::Warning);
                                  message.caption = QStringLiteral("Atenção");
                                  return message;
                              });
    }
}

// Reads only the requiredColumns table, giving each column, its message and its control's object
// name in checking order.
QList<TFrmCadastro::RequiredInput> TFrmCadastro::requiredInputs()
{
    QList<RequiredInput> inputs;
    for (const RequiredColumn &required : requiredColumns)
        inputs.append({QString::fromLatin1(required.column), QString::fromUtf8(required.message),
                       QString::fromLatin1(required.input)});
    return inputs;
}

void TFrmCadastro::BtnCancelClick()
{
    browseMode();
    // The editors are disabled first, then pending changes are dropped, then the rows are reread.
    discardChanges();
    reopen();
}

void TFrmCadastro::discardChanges()
{
    // A closed dataset has nothing to cancel.
    if (!cdsCadastro.Active())
        return;
    // Cancel drops the edit or insert of the current record, and CancelUpdates then drops changes
    // that were posted but not applied.
    cdsCadastro.Cancel();
    cdsCadastro.CancelUpdates();
}

// A refused delete is dropped, so that the row shows again.
void TFrmCadastro::BtnExcluirClick()
{
    if (cdsCadastro.IsEmpty())
        return;
    // The form returns to browse mode before the question, whatever the answer.
    browseMode();
    const Message::Button answer = Messages::box(
            QStringLiteral("Deseja excluir Registro ?"), QStringLiteral("Aviso"),
            Message::Type::Confirmation, Message::Button::Yes | Message::Button::No);
    if (answer == Message::Button::Yes) {
        cdsCadastro.Delete();
        const HeldRowWait::Subject subject = appliedRowSubject(cdsCadastro);
        if (cdsCadastro.ApplyUpdates(0) != 0)
            cdsCadastro.CancelUpdates();
    }
    // The rows are reread whether or not the delete was confirmed.
    reopen();
}

void TFrmCadastro::BtnSairClick()
{
    close();
}

// Every way of closing the form drops the changes not stored.
void TFrmCadastro::reject()
{
    discardChanges();
    QDialog::reject();
}

// Esc presses "Sair (Esc)" while it is enabled.
void TFrmCadastro::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ui->BtnSair->isEnabled())
            BtnSairClick();
        // Esc is consumed even while Sair is disabled, so QDialog's own Esc handling, which would
        // reject the dialog, never runs.
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmCadastro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->edEmpresa && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window or a popup does not count as leaving the edit, so switching
        // applications or opening a menu runs no lookup.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            edEmpresaExit();
    }
    // Returning false lets the edit handle the focus event as usual.
    return false;
}

void TFrmCadastro::btnEntidadeClick()
{
    const std::optional<PickerChoice> chosen = TFrmPesquisaEmpresa::escolhe(dm->Conexao, this);
    // A cancelled picker leaves the record untouched.
    if (!chosen)
        return;
    // The record is put in edit before the code is written.
    editRow();
    cdsCadastro.FieldByName(u"EMPRESA").SetAsString(chosen->code);
    m_links->showField(QStringLiteral("EMPRESA"));
    // Fields looked up through EMPRESA are shown again for the new code.
    m_links->showLookupsKeyedBy(QStringLiteral("EMPRESA"));
    // Focus moves on to the first person search.
    ui->btnPesq1->setFocus();
}

// An unknown code opens the picker; an entity without a type cancels the edit; a known entity
// brings its accountant's name and CRC registration.
void TFrmCadastro::edEmpresaExit()
{
    const QString code = ui->edEmpresa->text();
    // A blank code is left as it is: no lookup and no picker.
    if (code.isEmpty())
        return;
    const std::optional<PadOwnerLookup::Entity> entity = PadOwnerLookup::entity(dm->Conexao, code);
    // An unknown or non-integer code clears EMPRESA and opens the entity picker; cancelling the
    // picker leaves the column null.
    if (!entity) {
        editRow();
        cdsCadastro.FieldByName(u"EMPRESA").Clear();
        m_links->showField(QStringLiteral("EMPRESA"));
        m_links->showLookupsKeyedBy(QStringLiteral("EMPRESA"));
        btnEntidadeClick();
        return;
    }
    if (entity->tipo.isEmpty()) {
        Messages::box(QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no "
                                     "menu \"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - "
                                     "\"TIPO DE ENTIDADE\""),
                      QStringLiteral("Atenção!"), Message::Type::Warning);
        // Cancelling drops every pending change and rereads the rows, not only the entity code.
        BtnCancelClick();
        return;
    }
    // The accountant's name is set in its edit here, while the CRC goes through the dataset field
    // below.
    ui->edNomeContabilista->setText(entity->nomeCont);
    editRow();
    Field &crc = cdsCadastro.FieldByName(u"CRC_CONTABILISTA");
    // An accountant with no CRC clears the column instead of storing empty text.
    if (entity->crcCont.isEmpty())
        crc.Clear();
    else
        crc.SetAsString(entity->crcCont);
    m_links->showField(QStringLiteral("CRC_CONTABILISTA"));
}

// Shared by the seven search buttons. The chosen code goes into column, the lookups keyed by it
// are shown again, and focus moves to next, so the searches are walked in order. A cancelled
// search changes nothing and keeps the focus.
void TFrmCadastro::choosePerson(const QString &column, QWidget *next)
{
    const std::optional<int> codif = TFrmpesqFor::escolhe(dm->Conexao, this);
    if (!codif)
        return;
    editRow();
    // Person codes are stored as integers, while the entity code is set as text.
    cdsCadastro.FieldByName(column).SetAsInteger(*codif);
    m_links->showLookupsKeyedBy(column);
    next->setFocus();
}

void TFrmCadastro::btnPesq1Click()
{
    choosePerson(QStringLiteral("CODIF_RESPENTE"), ui->btnPesq2);
}

void TFrmCadastro::btnPesq2Click()
{
    choosePerson(QStringLiteral("CODIF_RESPENTE_EPOCA"), ui->btnPesq3);
}

void TFrmCadastro::btnPesq3Click()
{
    choosePerson(QStringLiteral("CODIF_EMPRESA_PREST"), ui->btnPesq4);
}

void TFrmCadastro::btnPesq4Click()
{
    choosePerson(QStringLiteral("CODIF_RESPEMP_PREST"), ui->btnPesq5);
}

void TFrmCadastro::btnPesq5Click()
{
    choosePerson(QStringLiteral("CODIF_RESPGERADADOS"), ui->btnPesq6);
}

void TFrmCadastro::btnPesq6Click()
{
    choosePerson(QStringLiteral("CODIF_CONTABILISTA"), ui->btnPesq7);
}

void TFrmCadastro::btnPesq7Click()
{
    // The last search sends focus on to the OBS30 edit.
    choosePerson(QStringLiteral("CODIF_CONTRINT"), ui->edtObs30);
}
