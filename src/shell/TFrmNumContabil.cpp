#include "TFrmNumContabil.h"

#include "ui_TFrmNumContabil.h"

#include "pad/screens/PadOwnerLookup.h"
#include "shell/ControlNumberResequencing.h"
#include "shell/ProgramTermination.h"
#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PlainMessage.h"

#include <QFocusEvent>
#include <QScopeGuard>

namespace {

const QString modoGrupo = QStringLiteral("GRUPO DE ENTIDADE");

} // namespace

TFrmNumContabil::TFrmNumContabil(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmNumContabil>())
{
    ui->setupUi(this);
    ui->PAINELEMPRESA->hide();
    ui->PAINELGRUPO->hide();
    ui->ProgTotal->setRange(0, 1);
    ui->ProgTotal->setValue(0);
    declareChecks();
    connectSignals();
}

TFrmNumContabil::~TFrmNumContabil() = default;

void TFrmNumContabil::connectSignals()
{
    connect(ui->cbSeqPadPor, &QComboBox::currentIndexChanged, this,
            &TFrmNumContabil::cbSeqPadPorChange);
    connect(ui->btnEntidade, &QToolButton::clicked, this, &TFrmNumContabil::btnEntidadeClick);
    connect(ui->spGrupo, &QToolButton::clicked, this, &TFrmNumContabil::spGrupoClick);
    LongAction::bind(ui->BtnOk, &QPushButton::clicked, this, LongAction::AccountingSequence,
                     [this] { BtnOkClick(); });
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmNumContabil::BtnCancelClick);
    ui->edEmpresa->installEventFilter(this);
    ui->edgrupo->installEventFilter(this);
}

// The exits run when the focus goes to another control of the form, not when a picker or a
// message takes it.
bool TFrmNumContabil::eventFilter(QObject *watched, QEvent *event)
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

bool TFrmNumContabil::groupMode() const
{
    return ui->cbSeqPadPor->currentText() == modoGrupo;
}

void TFrmNumContabil::cbSeqPadPorChange()
{
    ui->PAINELGRUPO->setVisible(groupMode());
    ui->PAINELEMPRESA->setVisible(!groupMode());
}

void TFrmNumContabil::edEmpresaExit()
{
    PadOwnerLookup::entityLeft(dm->Conexao, *ui->edEmpresa, *ui->lblNome,
                               [this] { btnEntidadeClick(); });
}

void TFrmNumContabil::btnEntidadeClick()
{
    if (const auto chosen = TFrmPesquisaEmpresa::escolhe(dm->Conexao, this)) {
        ui->edEmpresa->setText(chosen->code);
        ui->lblNome->setText(chosen->name);
    }
}

void TFrmNumContabil::edgrupoExit()
{
    PadOwnerLookup::groupLeft(dm->Conexao, *ui->edgrupo, *ui->LBLGRUPO, [this] { spGrupoClick(); });
}

void TFrmNumContabil::spGrupoClick()
{
    if (const auto chosen = TFLocalizaEmpGrupo::escolhe(dm->Conexao, this)) {
        ui->edgrupo->setText(chosen->code);
        ui->LBLGRUPO->setText(chosen->name);
    }
    if (ui->edgrupo->isEnabled())
        ui->edgrupo->setFocus();
}

void TFrmNumContabil::BtnOkClick()
{
    if (!m_checks->pass())
        return;
    if (ui->ComboMes->isEnabled())
        Mes = QStringLiteral("%1").arg(ui->ComboMes->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    renumber(ControlNumberResequencing::membersOf(dm->Conexao, scope()));
}

ControlNumberScope TFrmNumContabil::scope() const
{
    return {groupMode() ? ControlNumberScope::Kind::Group : ControlNumberScope::Kind::Entity,
            groupMode() ? ui->edgrupo->text() : ui->edEmpresa->text()};
}

// The month while it can be chosen, then the entity or the group of the mode chosen; with no
// mode chosen, the mode list takes the keys, since it shows the entity's box.
void TFrmNumContabil::declareChecks()
{
    const auto empty = [](const QString &text, const Message &message) {
        return EstaVazio(text) ? std::optional<Message>(message) : std::nullopt;
    };
    const Message noEntity = fieldRefusal(QStringLiteral("Informe a Entidade Contábil!"),
                                          Message::Type::Information);
    m_checks = new FieldChecks(*ui->BtnOk);
    m_checks->add(*ui->ComboMes, [this]() -> std::optional<Message> {
        if (ui->ComboMes->currentIndex() >= 0)
            return std::nullopt;
        return plainMessage(QStringLiteral("Informe o Mês!!!"));
    });
    m_checks->add(*ui->cbSeqPadPor, [this, noEntity]() -> std::optional<Message> {
        if (ui->cbSeqPadPor->currentIndex() >= 0)
            return std::nullopt;
        return noEntity;
    });
    m_checks->add(*ui->edEmpresa,
                  [this, empty, noEntity] { return empty(ui->edEmpresa->text(), noEntity); });
    m_checks->add(*ui->edgrupo, [this, empty] {
        return empty(ui->edgrupo->text(),
                     fieldRefusal(QStringLiteral("Informe o Grupo de Entidade Contábil!"),
                                  Message::Type::Information));
    });
    m_checks->add(*ui->edgrupo, [this]() -> std::optional<Message> {
        if (!ControlNumberResequencing::membersOf(dm->Conexao, scope()).isEmpty())
            return std::nullopt;
        return fieldRefusal(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                           "Grupo(\"Consolidado\")!"),
                            Message::Type::Information);
    });
}

// A database error (a missing right, a lost connection) reaches the global handler; the month
// keeps its old numbers, and the screen takes "Confirmar", "Cancelar" and the month again, so
// that the clerk can try again or leave.
void TFrmNumContabil::renumber(const QList<int> &members)
{
    ControlNumberResequencing resequencing(dm->Conexao, Mes.toInt(), members);
    if (const auto refusal = resequencing.lockRefusal()) {
        Messages::showMessage(*refusal);
        return;
    }
    const bool monthEnabled = ui->ComboMes->isEnabled();
    setRunning(true);
    const auto enableAgain = qScopeGuard([this, monthEnabled] {
        setRunning(false);
        ui->ComboMes->setEnabled(monthEnabled);
    });
    const ControlNumberResequencing::Outcome outcome = resequencing.renumber(
            {.started =
                     [this](int total) {
                         ui->ProgTotal->setRange(0, std::max(total, 1));
                         ui->ProgTotal->setValue(0);
                     },
             .advanced =
                     [this] {
                         ui->ProgTotal->setValue(ui->ProgTotal->value() + 1);
                     }});
    if (outcome.linesLeft != 0) {
        Messages::showMessage(QStringLiteral("Acerto de Sequencial não efetuado: %1 lançamento(s) "
                                             "do mês não puderam ser numerados. A numeração do "
                                             "mês não foi alterada.")
                                      .arg(outcome.linesLeft));
        return;
    }
    Messages::showMessage(QStringLiteral("Acerto de Sequencial do Lançamento efetuado com "
                                         "sucesso!!!"));
    EncerraPrograma();
}

void TFrmNumContabil::setRunning(bool running)
{
    ui->BtnOk->setEnabled(!running);
    ui->BtnCancel->setEnabled(!running);
    if (running)
        ui->ComboMes->setEnabled(false);
}

void TFrmNumContabil::BtnCancelClick()
{
    close();
}
