/*
 * Builds and prints the Anexo IV dialog. The constructor lays out the title, the
 * Quadrimestre/Semestre choice and the period list, and ties the print button to a field check.
 * Each show reads the year from the client table, and changing the reference refills the period
 * list. Printing creates a new module, passes it the period number, the half-year flag and the
 * year, opens it under the wait form and previews its report. Every module created stays in
 * m_modulos, and _DMRGF_Div reaches the latest.
 */
#include "reports/screens/TFrmRGF_DividaConsolidada.h"

#include "reports/TDMRGF_DividaConsolidada.h"
#include "reports/screens/GradientTitle.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"
#include "shell/funcoes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The texts as the periods were always listed, blanks included.
const QStringList quadrimestresIniciais {QStringLiteral("1 - Janeiro  a  Abril"),
                                         QStringLiteral("2 - Maio a  Agosto"),
                                         QStringLiteral("3 - Setembro  a  Dezembro")};
const QStringList quadrimestres {QStringLiteral("1 - Janeiro  a  Abril"),
                                 QStringLiteral("2 - Maio  a  Agosto"),
                                 QStringLiteral("3 - Setembro  a  Dezembro")};
const QStringList semestres {QStringLiteral("1 - Janeiro  a  Junho"),
                             QStringLiteral("2 - Julho a  Dezembro")};

// Framed, centred caption used as the heading above the reference choice and above the period
// list.
QLabel *painel(const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Fixed-size dialog with only a title bar, system menu and close button.
TFrmRGF_DividaConsolidada::TFrmRGF_DividaConsolidada(Tdm &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("TFrmRGF_DividaConsolidada"));
    setWindowTitle(QStringLiteral("Anexo IV"));
    auto *layout = new QVBoxLayout(this);
    PnTitulo = new GradientTitle(QStringLiteral("Demonstrativo da Dívida Consolidada"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    layout->addWidget(PnTitulo);
    layout->addWidget(painel(QStringLiteral("Referência"), this));
    layout->addWidget(referenciaGroup());
    LblPeriodo = painel(QStringLiteral("Quadrimestre de Referência"), this);
    LblPeriodo->setObjectName(QStringLiteral("LblPeriodo"));
    layout->addWidget(LblPeriodo);
    CbPeriodo = new QComboBox(this);
    CbPeriodo->setObjectName(QStringLiteral("CbPeriodo"));
    CbPeriodo->setEditable(false);
    // Starts with no period chosen, because preenchePeriodos leaves the index at -1.
    preenchePeriodos(quadrimestresIniciais);
    layout->addWidget(CbPeriodo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setAutoDefault(false);
    buttons->addWidget(BtnImprimir);
    buttons->addWidget(BtnFechar);
    layout->addLayout(buttons);

    // Runs after BtnImprimir and CbPeriodo exist, since the check is bound to both.
    declareChecks();
    LongAction::bind(BtnImprimir, &QPushButton::clicked, this, LongAction::ReportPrint,
                     [this] { BtnImprimirClick(); });
    // "Fechar" is the cancel button: Esc closes the dialog the same way.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Freezes the laid-out size, widened to at least 360 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

TFrmRGF_DividaConsolidada::~TFrmRGF_DividaConsolidada() = default;

QGroupBox *TFrmRGF_DividaConsolidada::referenciaGroup()
{
    RgReferencia = new QGroupBox(this);
    RgReferencia->setObjectName(QStringLiteral("RgReferencia"));
    auto *row = new QHBoxLayout(RgReferencia);
    m_referencias = new QButtonGroup(this);
    const QStringList textos {QStringLiteral("Quadrimestre"), QStringLiteral("Semestre")};
    for (int id = 0; id < textos.size(); ++id) {
        auto *button = new QRadioButton(textos.at(id), RgReferencia);
        m_referencias->addButton(button, id);
        row->addWidget(button);
    }
    // Checked before the connect below, so this initial choice does not run RgReferenciaChanging
    // and the constructor's own list stays.
    m_referencias->button(0)->setChecked(true);
    // The button turning off also emits idToggled with checked false; only the one turning on
    // refills the list.
    connect(m_referencias, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            RgReferenciaChanging(id);
    });
    return RgReferencia;
}

TDMRGF_DividaConsolidada *TFrmRGF_DividaConsolidada::_DMRGF_Div() const
{
    // Null before the first print.
    return m_modulos.empty() ? nullptr : m_modulos.back().get();
}

int TFrmRGF_DividaConsolidada::referencia() const
{
    return m_referencias->checkedId();
}

void TFrmRGF_DividaConsolidada::setReferencia(int referencia)
{
    // Checking the button that is already checked emits no toggle, so the period list and its
    // current choice stay as they are.
    m_referencias->button(referencia)->setChecked(true);
}

void TFrmRGF_DividaConsolidada::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmRGF_DividaConsolidada::FormShow()
{
    if (!m_dm.qrCliente.Active())
        m_dm.qrCliente.Open();
    // The year stays 0 when the client table has no record; it is read again on every show.
    _Ano = m_dm.qrCliente.IsEmpty() ? 0 : m_dm.qrCliente.FieldByName(u"MEXER").AsInteger();
}

// Leaving "Semestre" lists the four-month periods, leaving "Quadrimestre" the half-years; no
// period stays chosen.
void TFrmRGF_DividaConsolidada::RgReferenciaChanging(int nova)
{
    const bool semestre = nova == 1;
    LblPeriodo->setText(semestre ? QStringLiteral("Semestre de Referência")
                                 : QStringLiteral("Quadrimestre de Referência"));
    preenchePeriodos(semestre ? semestres : quadrimestres);
}

void TFrmRGF_DividaConsolidada::preenchePeriodos(const QStringList &itens)
{
    CbPeriodo->clear();
    CbPeriodo->addItems(itens);
    // Index -1 leaves the combo blank, so the field check refuses printing until a period is
    // picked.
    CbPeriodo->setCurrentIndex(-1);
}

void TFrmRGF_DividaConsolidada::declareChecks()
{
    m_checks = new FieldChecks(*BtnImprimir);
    m_checks->add(
            *CbPeriodo,
            [this]() -> std::optional<Message> {
                // Any non-blank text passes; the refusal names the half-year or the four-month
                // period according to the current reference.
                if (!CbPeriodo->currentText().trimmed().isEmpty())
                    return std::nullopt;
                return fieldRefusal(referencia() == 1
                                            ? QStringLiteral("Especifique o Semestre!")
                                            : QStringLiteral("Especifique o Quadrimestre!"),
                                    Message::Type::Warning);
            },
            FieldChecks::Then::DropDown);
}

void TFrmRGF_DividaConsolidada::BtnImprimirClick()
{
    const bool semestre = referencia() == 1;
    // When the check fails, no module is created and SEMESTRAL keeps the last print's value.
    if (!m_checks->pass())
        return;
    const QString periodo = CbPeriodo->currentText().trimmed();
    SEMESTRAL = semestre ? QStringLiteral("S") : QStringLiteral("N");
    // A new module for each print, appended so the earlier ones live until the dialog is
    // destroyed.
    auto &anexo = *m_modulos.emplace_back(std::make_unique<TDMRGF_DividaConsolidada>(m_dm));
    // The period's leading digit: "2 - Maio  a  Agosto" gives "2".
    anexo.Combo = periodo.left(1);
    anexo.Semestre = SEMESTRAL;
    // A year of 0 is passed as "0".
    anexo.SetAno(QString::number(_Ano));
    {
        // scope: the wait form goes before the preview, and also when a query fails
        const auto aguarde = std::make_unique<TfrmAguardeVista>(this);
        aguarde->show();
        aguarde->repaint();
        anexo.abre();
    }
    // Reached only after the wait form is destroyed; if abre throws, no preview is shown.
    ImprimeRelatorio(anexo.Relatorio());
}
