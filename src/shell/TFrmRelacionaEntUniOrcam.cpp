#include "TFrmRelacionaEntUniOrcam.h"

#include "ui_TFrmRelacionaEntUniOrcam.h"

#include "shell/MappingGrid.h"
#include "shell/TdmGeralKOVAL.h"

#include "platform/dataset/DataSetGrid.h"

#include <QShowEvent>

TFrmRelacionaEntUniOrcam::TFrmRelacionaEntUniOrcam(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmRelacionaEntUniOrcam>())
{
    ui->setupUi(this);
    setUpGrid();
    connectSignals();
}

TFrmRelacionaEntUniOrcam::~TFrmRelacionaEntUniOrcam() = default;

void TFrmRelacionaEntUniOrcam::setUpGrid()
{
    std::vector<DataSetColumn> columns {
            {.fieldName = QStringLiteral("EMPRESA"),
             .title = QStringLiteral("Empresa"),
             .width = 70,
             .readOnly = true},
            {.fieldName = QStringLiteral("NOME"),
             .title = QStringLiteral("Nome"),
             .width = 480,
             .readOnly = true},
            {.fieldName = QStringLiteral("TIPO_TCE4"),
             .title = QStringLiteral("Un. Orçam."),
             .width = 80,
             .cellColour = MappingGrid::codeCellColour},
    };
    m_model = std::make_unique<DataSetTableModel>(dmGeralKOVAL->cdsAux, std::move(columns));
    MappingGrid::setUp(*ui->DBGrid1, *m_model);
}

void TFrmRelacionaEntUniOrcam::connectSignals()
{
    connect(ui->CheckVazios, &QCheckBox::clicked, this,
            &TFrmRelacionaEntUniOrcam::CheckVaziosClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TFrmRelacionaEntUniOrcam::BtnOKClick);
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmRelacionaEntUniOrcam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmRelacionaEntUniOrcam::FormShow()
{
    CheckVaziosClick();
    ui->memoRelaciona->setPlainText(dmGeralKOVAL->CarregaMemo_RelacionaEntUniOrcam().join(u'\n'));
}

void TFrmRelacionaEntUniOrcam::CheckVaziosClick()
{
    dmGeralKOVAL->AbreTabela_RelacionaEntUniOrcam(
            ui->CheckVazios->isChecked() ? MappingRows::UnfilledOnly : MappingRows::All);
    showRows();
}

void TFrmRelacionaEntUniOrcam::BtnOKClick()
{
    dmGeralKOVAL->Grava();
    showRows();
}

void TFrmRelacionaEntUniOrcam::showRows()
{
    m_model->refresh();
    DataSetGrid::showCurrentRecord(*ui->DBGrid1, *m_model);
}
