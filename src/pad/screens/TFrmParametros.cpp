/*
 * The dialog edits the one parameter row of cdsParam. The constructor links six controls to its
 * columns, declares the tender-year check and reopens the dataset in edit, so the form opens on
 * the stored row. Confirmar runs the check, normalises the municipality key, posts the row and
 * applies it. The dialog is accepted only when the apply reports no refused change; otherwise a
 * message is shown and the change stays pending. Cancelar, Esc and closing all end in reject,
 * which drops both the edit and the pending updates.
 */
#include "TFrmParametros.h"

#include "ui_TFrmParametros.h"

#include "pad/TdmPAD.h"
#include "shell/HeldRowWait.h"
#include "shell/RecordInUse.h"
#include "shell/UpperCaseValidator.h"
#include "shell/funcoes.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/FieldLinks.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Delphi.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/StoreAction.h"

#include <QDebug>

#include <algorithm>

namespace {

// The tender year is left empty or typed as four digits.
bool tenderYearAccepted(const QString &year)
{
    // Examples: "" and "2019" pass, while "19" and "20a9" fail.
    return year.isEmpty()
           || (year.size() == 4 && std::all_of(year.cbegin(), year.cend(), [](QChar c) {
                   // Only the ASCII digits count, so other Unicode digits are refused.
                   return c >= u'0' && c <= u'9';
               }));
}

} // namespace

TFrmParametros::TFrmParametros(QWidget *parent)
    : QDialog(parent)
    , cdsParam(dmPAD->cdsParam)
    , ui(std::make_unique<Ui::TFrmParametros>())
    , m_links(new FieldLinks(dmPAD->cdsParam, this))
{
    ui->setupUi(this);
    ui->MUNICIPIODBEdit->setValidator(new UpperCaseValidator(ui->MUNICIPIODBEdit));
    linkFields();
    declareChecks();
    StoreAction::bind(ui->BtnOk, &QPushButton::clicked, this, StoreAction::Parameters,
                      [this] { BtnOkClick(); });
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmParametros::BtnCancelClick);
    // Runs after linkFields, so that showRecord has the linked controls to fill.
    FormCreate();
}

TFrmParametros::~TFrmParametros() = default;

void TFrmParametros::linkFields()
{
    m_links->link(ui->CTA_DISPDBComboBox, QStringLiteral("CTA_DISP"));
    m_links->link(ui->CAD_RELAC_FICHADBComboBox, QStringLiteral("CAD_RELAC_FICHA"));
    m_links->link(ui->edMascOrcamentaria, QStringLiteral("RUBZEROS"));
    m_links->link(ui->LICANODBEdit, QStringLiteral("LICANO"));
    m_links->link(ui->MUNICIPIODBEdit, QStringLiteral("MUNICIPIO"));
    m_links->link(ui->CONTRATO_PADDBComboBox, QStringLiteral("CONTRATO_PAD"));
}

void TFrmParametros::declareChecks()
{
    m_checks = new FieldChecks(*ui->BtnOk);
    m_checks->add(*ui->LICANODBEdit, [this]() -> std::optional<Message> {
        // Reads the LICANO column of the dataset, not the edit's text.
        if (tenderYearAccepted(cdsParam.FieldByName(u"LICANO").AsString()))
            return std::nullopt;
        return fieldRefusal(QStringLiteral("Informe o ano com 4 dígitos !"),
                            Message::Type::Information);
    });
}

// The row as stored now, in edit.
void TFrmParametros::FormCreate()
{
    // Closing before opening rereads the row even when the dataset was left open by an earlier use
    // of the form.
    cdsParam.Close();
    cdsParam.Open();
    cdsParam.Edit();
    m_links->showRecord();
}

void TFrmParametros::BtnOkClick()
{
    if (!m_checks->pass())
        return;
    // The row must be posted before ApplyUpdates, which sends only posted changes.
    prepareRow();
    if (!applyRow()) {
        MostraMensagem(QStringLiteral("Erro ao Gravar o Regitro!!!"), Message::Type::Error);
        return;
    }
    accept();
}

// The municipality key is kept trimmed and without accents.
void TFrmParametros::prepareRow()
{
    // Outside Edit and Insert there is nothing to post, as on a second press after a refused
    // apply; applyRow then retries the change that was already posted.
    const ClientDataSet::State state = cdsParam.DataSetState();
    if (state != ClientDataSet::State::Edit && state != ClientDataSet::State::Insert)
        return;
    Field &municipio = cdsParam.FieldByName(u"MUNICIPIO");
    const QString key = RemoveAcentos(Delphi::Trim(municipio.AsString()));
    // A blank key is stored as null rather than as an empty string.
    if (key.isEmpty())
        municipio.Clear();
    else
        municipio.SetAsString(key);
    // Refreshes the edit so that it shows the trimmed, unaccented value that is stored.
    m_links->showField(QStringLiteral("MUNICIPIO"));
    cdsParam.Post();
}

// Stores the row in a transaction of its own, rolled back when the database refuses it; the
// refused change stays in the dataset for another try. A row another user held is told with
// the locked-record text.
bool TFrmParametros::applyRow()
{
    try {
        const HeldRowWait::Subject subject(QStringLiteral("parâmetros do PAD"));
        // The count returned is the number of refused changes, and only zero counts as stored.
        return cdsParam.ApplyUpdates(-1) == 0;
    } catch (const DatabaseError &error) {
        // Only the locked-record case shows the database's own text; other failures get
        // BtnOkClick's generic message.
        if (RecordInUse::isTold(error))
            MostraMensagem(error.message(), Message::Type::Error);
        qWarning() << "The parameter row was not stored:" << error.message();
    } catch (const DataSetError &error) {
        qWarning() << "The parameter row was not stored:" << error.message();
    }
    return false;
}

void TFrmParametros::BtnCancelClick()
{
    reject();
}

void TFrmParametros::reject()
{
    if (cdsParam.Active()) {
        // Cancel drops an edit not yet posted, and CancelUpdates drops a posted change not yet
        // applied, such as one left by a refused apply.
        cdsParam.Cancel();
        cdsParam.CancelUpdates();
    }
    QDialog::reject();
}
