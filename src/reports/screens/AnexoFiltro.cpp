/*
 * Builds the entity and period filter of a report screen and hands its values to a report module.
 * The entity number is looked up in TabEmpresa when the edit is left or before a print, which
 * fills the name, CNPJ and address the module prints in its header. An unknown number opens the
 * picker through CodeEditExit. aplica copies these fields and the two dates to the module, then
 * runs the period checks declared against the screen's action, so declareChecks must have run
 * before aplica.
 */
#include "reports/screens/AnexoFiltro.h"

#include "controls/TEvDateEdit.h"
#include "platform/db/RowCursor.h"
#include "platform/ui/FieldChecks.h"
#include "reports/AnexoModulo.h"
#include "shell/CodeEditExit.h"
#include "shell/TFrmPesquisaEmpresa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int dateEditWidth = 100;
// The entity's name shows whole on up to this many lines under its number.
constexpr int namedLines = 3;

} // namespace

AnexoFiltro::AnexoFiltro(Connection &Conexao, QWidget *parent)
    : QWidget(parent)
    , m_conexao(Conexao)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entityGroup(), 1);
    layout->addWidget(periodGroup());
}

QWidget *AnexoFiltro::entityGroup()
{
    auto *group = new QGroupBox(QStringLiteral("  Entidade Contábil  "), this);
    edEmpresa = new QLineEdit(group);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
    edEmpresa->setFixedWidth(70);
    edEmpresa->installEventFilter(this);
    btnEntidade = new QPushButton(QStringLiteral("..."), group);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setFixedWidth(28);
    btnEntidade->setAutoDefault(false);
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    lblNome = new QLabel(group);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setWordWrap(true);
    lblNome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Polished, the label has the style's margins it needs room for.
    lblNome->ensurePolished();
    const QMargins margins = lblNome->contentsMargins();
    // For example, with a line spacing of 16 and margins of 1 and 1, the label reserves 50 pixels,
    // so a name of up to three lines shows whole.
    lblNome->setMinimumHeight(namedLines * lblNome->fontMetrics().lineSpacing() + margins.top()
                              + margins.bottom());
    auto *layout = new QGridLayout(group);
    layout->addWidget(edEmpresa, 0, 0);
    layout->addWidget(btnEntidade, 0, 1);
    // Column 2 takes the spare width, so the edit and the button keep their fixed sizes at the
    // left, while the name spans all three columns below them.
    layout->setColumnStretch(2, 1);
    layout->addWidget(lblNome, 1, 0, 1, 3);
    return group;
}

QWidget *AnexoFiltro::periodGroup()
{
    auto *group = new QGroupBox(QStringLiteral("  Período  "), this);
    dtIni = dateEdit(QStringLiteral("dtIni"), group);
    dtFim = dateEdit(QStringLiteral("dtFim"), group);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("De:"), group));
    layout->addWidget(dtIni);
    layout->addWidget(new QLabel(QStringLiteral("Até:"), group));
    layout->addWidget(dtFim);
    return group;
}

// As wide as the date edits of the other screens, whatever the entity's name takes.
TEvDateEdit *AnexoFiltro::dateEdit(const QString &name, QWidget *parent)
{
    auto *edit = new TEvDateEdit(parent);
    edit->setObjectName(name);
    edit->setShowButton(true);
    edit->setFixedWidth(dateEditWidth);
    return edit;
}

void AnexoFiltro::mostraNome(const QString &nome)
{
    lblNome->setText(nome);
    lblNome->setToolTip(nome);
}

void AnexoFiltro::finishEditing()
{
    // Only a number changed since the last lookup is looked up again. This keeps a header already
    // read, and an unknown number does not open the picker a second time.
    if (edEmpresa->text() != m_entidadeLida)
        edEmpresaExit();
    dtIni->takeTypedDate();
    dtFim->takeTypedDate();
}

bool AnexoFiltro::aplica(AnexoModulo &modulo)
{
    finishEditing();
    modulo.entidade = edEmpresa->text();
    modulo.nomeEnt = m_nomeEnt;
    modulo.cgcEnt = m_cgcEnt;
    modulo.enderecoEnt = m_enderecoEnt;
    modulo.dtIni = dtIni->dateValue();
    modulo.dtFim = dtFim->dateValue();
    // The header fields copied are those of the last lookup, which finishEditing has just brought
    // up to date. m_checks exists only after declareChecks.
    return m_checks->pass();
}

// A start outside the year is the start's to correct; any other refusal (an end outside the
// year, or before the start) the end's.
void AnexoFiltro::declareChecks(QWidget &action, std::function<const AnexoModulo &()> modulo)
{
    // A module returns no text when it accepts the period; any text becomes an information message
    // tied to the field that must change.
    const auto refusal = [](std::optional<QString> text) -> std::optional<Message> {
        if (!text)
            return std::nullopt;
        return fieldRefusal(*text, Message::Type::Information);
    };
    m_checks = new FieldChecks(action);
    // Passing a null QDate as the end lets recusaDoPeriodo judge the start on its own.
    m_checks->add(*dtIni, [this, modulo, refusal] {
        return refusal(modulo().recusaDoPeriodo(dtIni->dateValue(), QDate()));
    });
    m_checks->add(*dtFim, [this, modulo, refusal] {
        return refusal(modulo().recusaDoPeriodo(dtIni->dateValue(), dtFim->dateValue()));
    });
}

bool AnexoFiltro::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the edit for another control, not for another window.
    if (watched == edEmpresa && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        edEmpresaExit();
    // Return, Enter and Down move to the next control and Up to the previous one. These keys are
    // consumed, and every other key reaches the edit.
    if (watched == edEmpresa && event->type() == QEvent::KeyPress)
        return edEmpresaKeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void AnexoFiltro::btnEntidadeClick()
{
    // A cancelled pick leaves the number and name as they were. Focus goes back to the number only
    // when the edit is enabled.
    if (const auto chosen = TFrmPesquisaEmpresa::escolhe(m_conexao, this)) {
        edEmpresa->setText(chosen->code);
        mostraNome(chosen->name);
    }
    if (edEmpresa->isEnabled())
        edEmpresa->setFocus();
}

void AnexoFiltro::edEmpresaExit()
{
    // The header fields are cleared first, so a failed lookup leaves none of the previous entity's
    // name, CNPJ or address. m_entidadeLida is set before the lookup, so finishEditing does not
    // repeat it.
    mostraNome(QString());
    m_nomeEnt.clear();
    m_cgcEnt.clear();
    m_enderecoEnt.clear();
    m_entidadeLida = edEmpresa->text();
    // CodeEditExit runs buscaEntidade and, depending on the outcome, may open the picker; only a
    // found entity shows its name here.
    const CodeEditExit::Outcome outcome = CodeEditExit::leave(
            *edEmpresa, [this](const QString &) { return buscaEntidade(); },
            [this] { btnEntidadeClick(); });
    if (outcome == CodeEditExit::Outcome::Found)
        mostraNome(m_nomeEnt);
}

// The entity's name, CNPJ and address; false when the number names no entity.
bool AnexoFiltro::buscaEntidade()
{
    NamedStatement lookup {QStringLiteral("SELECT Nome, cgc, endereco FROM TabEmpresa WHERE "
                                          "empresa = :EMPRESA"),
                           {}};
    // The digits-only validator lets the text be read as a number, and an empty edit reads as 0.
    lookup.setParam(QStringLiteral("EMPRESA"), edEmpresa->text().toLongLong());
    RowCursor entity(m_conexao, lookup);
    entity.open();
    // Only the first row is read; no row means the number names no entity.
    if (!entity.next())
        return false;
    m_nomeEnt = entity.value(0).toString();
    m_cgcEnt = entity.value(1).toString();
    m_enderecoEnt = entity.value(2).toString();
    return true;
}

bool AnexoFiltro::edEmpresaKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}
