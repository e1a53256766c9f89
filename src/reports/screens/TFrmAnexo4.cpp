#include "reports/screens/TFrmAnexo4.h"

#include "platform/ui/LongAction.h"
#include "reports/TdmAnexo4.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/GradientTitle.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAnexo4::TFrmAnexo4(Tdm &dataModule, AnexoModulo::Impressao impressao, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , dmAnexo4(std::make_unique<TdmAnexo4>(dataModule, std::move(impressao)))
{
    setObjectName(QStringLiteral("TFrmAnexo4"));
    setWindowTitle(QStringLiteral("Anexo IV"));
    PnTitulo = new GradientTitle(
            QStringLiteral("Anexo IV - RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"),
            this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    filtro = new AnexoFiltro(dataModule.Conexao, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addWidget(filtro);
    layout->addLayout(buttons());
    filtro->declareChecks(*BtnImprimir, [this]() -> const AnexoModulo & { return *dmAnexo4; });
    LongAction::bind(BtnImprimir, &QPushButton::clicked, this, LongAction::ReportPrint,
                     [this] { BtnImprimirClick(); });
    // "Fechar" is the cancel button: Esc closes the dialog too.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Sized once the style has given the controls their margins.
    ensurePolished();
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

TFrmAnexo4::~TFrmAnexo4() = default;

QLayout *TFrmAnexo4::buttons()
{
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(BtnImprimir);
    row->addWidget(BtnFechar);
    return row;
}

void TFrmAnexo4::BtnImprimirClick()
{
    // A shortcut may print while the focus is still in an edit: the entity and the dates are
    // taken as leaving the edits would take them, before the wait form shows.
    if (!filtro->aplica(*dmAnexo4))
        return;
    TfrmAguardeVista aguarde(this);
    aguarde.show();
    aguarde.repaint();
    dmAnexo4->imprimeAnexo4();
}
