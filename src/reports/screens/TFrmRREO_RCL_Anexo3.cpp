/*
 * Runs the Anexo I (RCL) dialog. Each show refills the month list with nothing chosen. The print
 * button first passes the month check; calcula then computes the month into CDSRCL under a wait
 * form, and imprime hands CDSRCL to the report with the client and logo pipelines. A failed
 * calculation stops before printing.
 */
#include "TFrmRREO_RCL_Anexo3.h"

#include "reports/RclAnexo3Linhas.h"
#include "reports/RclAnexo3Report.h"
#include "reports/TDM_RREO_ANEXO3.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"
#include "shell/funcoes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList meses {QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"),
                         QStringLiteral("03 - Março"),    QStringLiteral("04 - Abril"),
                         QStringLiteral("05 - Maio"),     QStringLiteral("06 - Junho"),
                         QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
                         QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
                         QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")};

void openIfClosed(ClientDataSet &dataSet)
{
    if (!dataSet.Active())
        dataSet.Open();
}

} // namespace

// Members initialise in declaration order, CDSRCL before m_dm and PipeRCL, so the pipeline is
// bound to a dataset that already exists.
TFrmRREO_RCL_Anexo3::TFrmRREO_RCL_Anexo3(Tdm &dataModule, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , CDSRCL(QStringLiteral("CDSRCL"))
    , m_dm(dataModule)
    , PipeRCL(CDSRCL)
{
    setObjectName(QStringLiteral("TFrmRREO_RCL_Anexo3"));
    setWindowTitle(QStringLiteral("ANEXO I - RECEITA CORRENTE LÍQUIDA"));
    auto *layout = new QVBoxLayout(this);
    PnTitulo = new QLabel(QStringLiteral("ANEXO I - RECEITA CORRENTE LÍQUIDA"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    QFont titleFont = PnTitulo->font();
    titleFont.setBold(true);
    // Title 20% larger than the dialog font, e.g. 9 pt becomes 10.8 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    PnTitulo->setFont(titleFont);
    PnTitulo->setFrameShape(QFrame::StyledPanel);
    PnTitulo->setMinimumHeight(36);
    layout->addWidget(PnTitulo);

    auto *form = new QFormLayout;
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->setEditable(false);
    combomes->setMinimumWidth(180);
    form->addRow(QStringLiteral("Mês de Referência"), combomes);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setAutoDefault(false);
    buttons->addWidget(BtnImprimir);
    buttons->addWidget(btncancel);
    layout->addLayout(buttons);

    // Runs after the combo and button exist, since the check binds to both.
    declareChecks();
    LongAction::bind(BtnImprimir, &QPushButton::clicked, this, LongAction::ReportPrint,
                     [this] { BtnImprimirClick(); });
    // Esc closes the dialog as the Cancel button does.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Freezes the laid-out size, widened to at least 380 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

TFrmRREO_RCL_Anexo3::~TFrmRREO_RCL_Anexo3() = default;

void TFrmRREO_RCL_Anexo3::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmRREO_RCL_Anexo3::FormShow()
{
    combomes->clear();
    combomes->addItems(meses);
    // Every show clears the previous month choice, so each print needs the month picked again.
    combomes->setCurrentIndex(-1);
}

void TFrmRREO_RCL_Anexo3::declareChecks()
{
    m_checks = new FieldChecks(*BtnImprimir);
    m_checks->add(*combomes, [this]() -> std::optional<Message> {
        // Any listed month passes; only index -1 is refused.
        if (combomes->currentIndex() >= 0)
            return std::nullopt;
        return fieldRefusal(QStringLiteral("Especifique o Mês!"), Message::Type::Warning);
    });
}

void TFrmRREO_RCL_Anexo3::BtnImprimirClick()
{
    if (!m_checks->pass())
        return;
    // The report's period text, e.g. "Mês de Referência 03 - Março".
    const QString periodo = QStringLiteral("Mês de Referência ") + combomes->currentText();
    if (!calcula())
        return;
    imprime(periodo);
}

// The wait form is up before the first read (the client's and logo's records, the module's
// statements), and gone once the rows to print are in CDSRCL.
bool TFrmRREO_RCL_Anexo3::calcula()
{
    // Lives on the stack, so it closes when calcula returns, on success or failure.
    TfrmAguardeVista aguarde(this);
    aguarde.show();
    // Lets the wait form paint before the blocking reads.
    QCoreApplication::processEvents();
    openIfClosed(m_dm.qrCliente);
    openIfClosed(m_dm.cdsCliente);
    openIfClosed(m_dm.cdsLogo);
    // The month number is the item's first two characters: "03 - Março" gives "03".
    TDM_RREO_ANEXO3 anexo(m_dm.Conexao, m_dm.ConexaoAnt, combomes->currentText().left(2),
                          QStringLiteral("N"), false, 1, false, false);
    // On failure CDSRCL keeps the previous print's rows and BtnImprimirClick prints nothing.
    if (!anexo.CALCULA_ANEXO3(QString(), true))
        return false;
    // RclAnexo3Linhas adjusts the module's rows before they are copied, so the copy in CDSRCL
    // carries the adjustment.
    RclAnexo3Linhas::zeraPerdaFundeb(anexo);
    RclAnexo3Linhas::copia(anexo.cdsGeral, CDSRCL);
    return true;
}

void TFrmRREO_RCL_Anexo3::imprime(const QString &periodo)
{
    // The logo shows only when cdsLogo has a record whose MOSTRA is "S"; an empty table hides it.
    const bool showLogo
            = !m_dm.cdsLogo.IsEmpty() && m_dm.cdsLogo.FieldByName(u"MOSTRA").AsString() == u"S";
    RclAnexo3Report relatorio(CDSRCL, PipeRCL, m_dm.ppCliente, m_dm.ppLogo, showLogo, periodo);
    ImprimeRelatorio(relatorio.report());
}
