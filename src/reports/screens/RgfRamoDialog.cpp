/*
 * Builds the RGF branch dialog from top to bottom: the gradient title, a group of three radio
 * buttons whose button-group ids are their positions, and the print and close buttons. Printing
 * maps the checked position to an RgfRamo and asks the subclass for that branch's module. It then
 * opens the module's data under a wait form and previews the module's report.
 */
#include "reports/screens/RgfRamoDialog.h"

#include "reports/RgfModulo.h"
#include "reports/screens/GradientTitle.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/ui/LongAction.h"
#include "shell/TfrmAguardeVista.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

RgfRamoDialog::RgfRamoDialog(const QString &caption, const QString &titulo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    PnTitulo = new GradientTitle(titulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    layout->addWidget(PnTitulo);
    // filtroEntidade must run here, since it creates m_ramos, which posicao() and setPosicao()
    // read.
    layout->addWidget(filtroEntidade());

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

    LongAction::bind(BtnImprimir, &QPushButton::clicked, this, LongAction::ReportPrint,
                     [this] { BtnImprimirClick(); });
    // "Fechar" is the cancel button: Esc closes the dialog the same way.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog keeps its laid-out size, widened to at least 400 px.
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));
}

RgfRamoDialog::~RgfRamoDialog() = default;

QGroupBox *RgfRamoDialog::filtroEntidade()
{
    RgFiltroEntidade = new QGroupBox(QStringLiteral("Filtro Entidade"), this);
    RgFiltroEntidade->setObjectName(QStringLiteral("RgFiltroEntidade"));
    auto *row = new QHBoxLayout(RgFiltroEntidade);
    m_ramos = new QButtonGroup(this);
    const QStringList ramos {QStringLiteral("Poder Executivo"), QStringLiteral("Poder Legislativo"),
                             QStringLiteral("RPPS")};
    for (int position = 0; position < ramos.size(); ++position) {
        auto *button = new QRadioButton(ramos.at(position), RgFiltroEntidade);
        // Each button's id is its index, so checkedId() returns the position, 0 to 2.
        m_ramos->addButton(button, position);
        row->addWidget(button);
    }
    // Checking the first button makes posicao() start at 0 rather than -1.
    m_ramos->button(0)->setChecked(true);
    return RgFiltroEntidade;
}

int RgfRamoDialog::posicao() const
{
    return m_ramos->checkedId();
}

void RgfRamoDialog::setPosicao(int posicao)
{
    // posicao must be 0, 1 or 2, because button() returns null for any other id.
    m_ramos->button(posicao)->setChecked(true);
}

void RgfRamoDialog::BtnImprimirClick()
{
    const RgfRamo ramo = RgfRamos::fromPosition(posicao());
    RgfModulo &anexo = modulo(ramo);
    {
        // scope: the wait form goes before the preview, and also when a query fails
        const auto aguarde = std::make_unique<TfrmAguardeVista>(this);
        aguarde->show();
        // repaint draws the wait form at once: abre runs on this thread, so no event is processed
        // until it returns.
        aguarde->repaint();
        anexo.abre(ramo);
    }
    ImprimeRelatorio(anexo.Relatorio());
}
