/*
 * Dialog that links each revenue row of RECDIS to a budget unit code in TIPO_TCE, on its own
 * dataset CdsGrid over dm->Conexao. The constructor defines CdsGrid's fields and handlers, builds
 * the grid model over it and wires the buttons. Each show by the program runs FormShow, which
 * resets the filter, reloads the revenue names and rows and fills the memo from the unit list.
 * Each edit of TIPO_TCE is checked in CdsGridTIPO_TCEChange, which may record a replication in
 * m_replication. CdsGridAfterPost carries that out once the row is posted, and BtnOKClick applies
 * the grid's pending changes in one transaction.
 */
#include "TFrmRelacionaRecUniOrcam.h"

#include "ui_TFrmRelacionaRecUniOrcam.h"

#include "pad/TdmPAD.h"
#include "shell/HeldRowWait.h"
#include "shell/MappingGrid.h"
#include "shell/Tdm.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include "platform/dataset/DataSetGrid.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"

#include <QScopedValueRollback>
#include <QShowEvent>

namespace {

// The caption shared by the refusal, the replication question and the success message.
const QString attention = QStringLiteral("Atenção");

} // namespace

TFrmRelacionaRecUniOrcam::TFrmRelacionaRecUniOrcam(QWidget *parent)
    : QDialog(parent)
    , CdsGrid(QStringLiteral("CdsGrid"))
    , cdsRelaciona(QStringLiteral("cdsRelaciona"))
    , ui(std::make_unique<Ui::TFrmRelacionaRecUniOrcam>())
{
    // setUpGrid hands the model to ui->DBGrid1, which setupUi creates, and builds that model over
    // CdsGrid, which setUpDataSet defines just before.
    ui->setupUi(this);
    setUpDataSet();
    setUpGrid();
    connectSignals();
}

TFrmRelacionaRecUniOrcam::~TFrmRelacionaRecUniOrcam() = default;

void TFrmRelacionaRecUniOrcam::setUpDataSet()
{
    CdsGrid.SetConnection(&dm->Conexao);
    // Updates find their row by FICHA alone, so the other columns never take part in the WHERE
    // clause of a write.
    CdsGrid.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    CdsGrid.SetKeyFields(QStringLiteral("FICHA"));
    CdsGrid.AddFieldDef({.name = QStringLiteral("EMPRESA"), .type = FieldType::Integer});
    CdsGrid.AddFieldDef({.name = QStringLiteral("FICHA"), .type = FieldType::Integer, .key = true});
    CdsGrid.AddFieldDef({.name = QStringLiteral("CODRE"), .size = 25});
    // NOMRE is not read from RECDIS. It is looked up in dmPAD->cdsRecTab by CODRE, so AbreTabela
    // opens that list before CdsGrid.
    CdsGrid.AddFieldDef({.name = QStringLiteral("NOMRE"),
                         .size = 60,
                         .kind = FieldKind::Lookup,
                         .lookupDataSet = &dmPAD->cdsRecTab,
                         .keyFields = QStringLiteral("CODRE"),
                         .lookupKeyFields = QStringLiteral("CODRE"),
                         .lookupResultField = QStringLiteral("NOMRE")});
    CdsGrid.AddFieldDef({.name = QStringLiteral("TIPO_TCE"), .size = 10});
    // Every edit of TIPO_TCE passes through CdsGridTIPO_TCEChange, and the FieldChange it returns
    // decides whether the new value stays.
    CdsGrid.SetOnFieldChange(QStringLiteral("TIPO_TCE"), [this](Field &field, const Value &) {
        return CdsGridTIPO_TCEChange(field);
    });
    // Replication waits for this handler because the row's own new code is only posted when it
    // runs.
    CdsGrid.SetAfterPost([this](ClientDataSet &) { CdsGridAfterPost(); });
    // A row that fails during ApplyUpdates has its database message shown and is skipped, so the
    // apply goes on with the remaining rows.
    CdsGrid.SetOnReconcileError([](FailedUpdate &update) {
        InterpretaErroBanco(update.message);
        return ReconcileAction::Skip;
    });
}

void TFrmRelacionaRecUniOrcam::setUpGrid()
{
    std::vector<DataSetColumn> columns {
            {.fieldName = QStringLiteral("EMPRESA"),
             .title = QStringLiteral("Empresa"),
             .width = 70,
             .readOnly = true},
            {.fieldName = QStringLiteral("FICHA"),
             .title = QStringLiteral("Ficha"),
             .width = 70,
             .readOnly = true},
            {.fieldName = QStringLiteral("CODRE"),
             .title = QStringLiteral("Código Receita"),
             .width = 160,
             .readOnly = true},
            {.fieldName = QStringLiteral("NOMRE"),
             .title = QStringLiteral("Nome"),
             .width = 500,
             .readOnly = true},
            {.fieldName = QStringLiteral("TIPO_TCE"),
             .title = QStringLiteral("Un. Orçam."),
             .width = 80,
             .cellColour = MappingGrid::codeCellColour},
    };
    m_model = std::make_unique<DataSetTableModel>(CdsGrid, std::move(columns));
    MappingGrid::setUp(*ui->DBGrid1, *m_model);
}

void TFrmRelacionaRecUniOrcam::connectSignals()
{
    connect(ui->CheckVazios, &QCheckBox::clicked, this,
            &TFrmRelacionaRecUniOrcam::CheckVaziosClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TFrmRelacionaRecUniOrcam::BtnOKClick);
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmRelacionaRecUniOrcam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing.
    // Only shows the program asks for reload the data.
    if (!event->spontaneous())
        FormShow();
}

void TFrmRelacionaRecUniOrcam::FormShow()
{
    // Each show starts from all rows, whatever the state of CheckVazios.
    vFiltroVazios = QStringLiteral(" ");
    AbreTabela();
    showRows();
    // The memo lists the same units that m_budgetUnits.check uses to accept a code.
    m_budgetUnits.read(cdsRelaciona);
    ui->memoRelaciona->setPlainText(m_budgetUnits.lines().join(u'\n'));
}

void TFrmRelacionaRecUniOrcam::AbreTabela()
{
    // The names are reopened first so that the NOMRE lookup of CdsGrid finds them.
    ClientDataSet &names = dmPAD->cdsRecTab;
    names.Close();
    names.SetCommandText(QStringLiteral("select a.CODRE, a.NOMRE, a.NIVEL, a.TIPO from RECTAB a "
                                        "where a.VALIDO = 'S' ORDER by a.CODRE"));
    names.Open();
    CdsGrid.Close();
    // vFiltroVazios goes between FROM and ORDER BY. With " " the whole of RECDIS is read; with the
    // checked condition only rows with a blank or null tipo_tce are read.
    CdsGrid.SetCommandText(QStringLiteral("select a.empresa, a.ficha, a.codre, a.tipo_tce from "
                                          "recdis a ")
                           + vFiltroVazios + QStringLiteral(" order by a.codre"));
    CdsGrid.Open();
    CdsGrid.First();
}

void TFrmRelacionaRecUniOrcam::CheckVaziosClick()
{
    // Ticking or unticking the box reloads the grid at once under the matching condition.
    vFiltroVazios = ui->CheckVazios->isChecked()
                            ? QStringLiteral(" WHERE ((a.tipo_tce = '' OR a.tipo_tce IS NULL) ) ")
                            : QStringLiteral(" ");
    AbreTabela();
    showRows();
}

// A unit of the organ level or not listed is refused after its message: the old code comes back.
FieldChange TFrmRelacionaRecUniOrcam::CdsGridTIPO_TCEChange(Field &field)
{
    // The writes made by restorePendingCodes put back values that were already accepted once, so
    // they skip every check and the question.
    if (m_restoring)
        return FieldChange::Accept;
    // When storeWithoutBlanks returns an outcome, that outcome settles the change and none of the
    // checks below run.
    if (const std::optional<FieldChange> outcome = BudgetUnitList::storeWithoutBlanks(field))
        return *outcome;
    const QString code = field.AsString();
    // Delphi::Copy counts from 1, so this takes the third and fourth characters. "0200" is refused
    // here, while "0201" goes on to the list check.
    if (Delphi::Copy(code, 3, 2) == QStringLiteral("00")) {
        Messages::box(QStringLiteral("A Unidade Orçamentária deve ser analítica!"), attention,
                      Message::Type::Information);
        return FieldChange::Reject;
    }
    if (m_budgetUnits.check(field) == FieldChange::Reject)
        return FieldChange::Reject;
    const Message::Button answer = Messages::box(
            QStringLiteral("Deseja replicar a Unidade Orçamentária para outras Receitas da mesma "
                           "entidade?"),
            attention, Message::Type::Confirmation, Message::Button::Yes | Message::Button::No,
            Message::Button::No);
    // Only the request is kept. Its EMPRESA comes from the row being edited, and it runs in
    // CdsGridAfterPost.
    if (answer == Message::Button::Yes)
        m_replication = Replication {code, CdsGrid.FieldByName(u"EMPRESA").AsInteger()};
    return FieldChange::Accept;
}

void TFrmRelacionaRecUniOrcam::CdsGridAfterPost()
{
    // m_replication is cleared before replicate runs. The posts inside restorePendingCodes fire
    // this handler again, and they then find nothing to replicate.
    if (const std::optional<Replication> replication = std::exchange(m_replication, std::nullopt))
        replicate(*replication);
}

// The update is written at once, outside the grid's pending changes. The grid is read again;
// the pending codes of the other entities' rows, which the update did not touch, are put back.
void TFrmRelacionaRecUniOrcam::replicate(const Replication &replication)
{
    // The row's FICHA is kept so the cursor can return to it after the reload.
    const int ficha = CdsGrid.FieldByName(u"FICHA").AsInteger();
    // Pending codes are collected before the reload. Rows of the replicated entity are left out
    // because the update overwrites them anyway.
    const QList<PendingCode> pending = pendingCodesOutside(replication.empresa);
    // The statement runs directly on the connection, outside the grid's pending changes and
    // outside any transaction begun by BtnOKClick.
    Query update(dm->Conexao, QStringLiteral("update recdis set TIPO_TCE = ? where empresa = ?"));
    update.bindAll({replication.code, replication.empresa});
    // While the subject is alive, a wait on a held row names the entity being replicated.
    const HeldRowWait::Subject subject(
            QStringLiteral("receitas da entidade %1").arg(replication.empresa));
    update.execute();
    // The reload shows the replicated code on every row of the entity.
    AbreTabela();
    restorePendingCodes(pending);
    // Locate returns to the edited row. The reload left the cursor on the first row.
    CdsGrid.Locate(QStringLiteral("FICHA"), {ficha});
}

QList<TFrmRelacionaRecUniOrcam::PendingCode>
TFrmRelacionaRecUniOrcam::pendingCodesOutside(int empresa)
{
    QList<PendingCode> pending;
    // The scan moves the cursor through every record by its 1-based RecNo and puts it back on the
    // starting record afterwards.
    const int current = CdsGrid.RecNo();
    for (int recNo = 1; recNo <= CdsGrid.RecordCount(); ++recNo) {
        CdsGrid.SetRecNo(recNo);
        const Field &tipoTce = CdsGrid.FieldByName(u"TIPO_TCE");
        // Only edited rows are kept, those whose value differs from OldValue. For example, a
        // replication for entity 1 while a row of entity 2 has been changed from "0201" to "0305"
        // keeps that row's FICHA and "0305".
        if (CdsGrid.FieldByName(u"EMPRESA").AsInteger() != empresa
            && !(tipoTce.AsValue() == tipoTce.OldValue()))
            pending.append({CdsGrid.FieldByName(u"FICHA").AsInteger(), tipoTce.AsValue()});
    }
    CdsGrid.SetRecNo(current);
    return pending;
}

void TFrmRelacionaRecUniOrcam::restorePendingCodes(const QList<PendingCode> &codes)
{
    // The rollback sets m_restoring back to false when the function leaves, even if a post throws.
    const QScopedValueRollback restoring(m_restoring, true);
    for (const PendingCode &code : codes) {
        // A FICHA that the reload no longer returns is passed over.
        if (!CdsGrid.Locate(QStringLiteral("FICHA"), {code.ficha}))
            continue;
        CdsGrid.Edit();
        CdsGrid.FieldByName(u"TIPO_TCE").SetValue(code.tipoTce);
        CdsGrid.Post();
    }
}

void TFrmRelacionaRecUniOrcam::BtnOKClick()
{
    // An open edit is posted first so that ChangeCount includes it.
    if (CdsGrid.DataSetState() == ClientDataSet::State::Edit
        || CdsGrid.DataSetState() == ClientDataSet::State::Insert)
        CdsGrid.Post();
    TransactionGuard guard(dm->Conexao);
    // The subject is computed only when a wait needs it: the FICHA of the row being applied, or
    // nothing when no row is.
    const HeldRowWait::Subject subject([this] {
        const Value ficha = CdsGrid.AppliedRowValue(QStringLiteral("FICHA"));
        return ficha.isNull() ? QString() : QStringLiteral("receita ficha ") + ficha.toString();
    });
    // With no pending change nothing is applied, errors stays 0 and the success message is still
    // shown.
    const int errors = CdsGrid.ChangeCount() > 0 ? CdsGrid.ApplyUpdates(-1) : 0;
    if (errors != 0) {
        guard.rollback();
        MostraMensagem(QStringLiteral("Erro ao Gravar o Registro!"), Message::Type::Error);
        showRows();
        return;
    }
    guard.commit();
    Messages::box(QStringLiteral("Alteração Salva Com Sucesso!"), attention,
                  Message::Type::Information);
    showRows();
}

void TFrmRelacionaRecUniOrcam::showRows()
{
    m_model->refresh();
    DataSetGrid::showCurrentRecord(*ui->DBGrid1, *m_model);
}
