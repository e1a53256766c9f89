/*
 * Dialog that maps the budget units of TABUNIDADE to the court's body kind in CODTCE. It works on
 * TdmGeralKOVAL's shared cdsAux: the data module opens it under the checkbox's row condition and
 * stores it with Grava. The memo lists the twelve kinds, and the CODTCE column offers the same
 * codes as a pick list.
 */
#include "TFrmRelacionaUniOrcam.h"

#include "ui_TFrmRelacionaUniOrcam.h"

#include "shell/MappingGrid.h"
#include "shell/TdmGeralKOVAL.h"

#include "platform/dataset/DataSetGrid.h"

#include <QShowEvent>

namespace {

// The memo's lines. Their leading codes match the pick list that setUpGrid builds.
const char *const kindsOfBody[] = {
        "01 - Prefeitura Municipal",
        "02 - Câmara Municipal",
        "03 - Secretaria da Educação",
        "04 - Secretaria da Saúde",
        "05 - RPPS (exceto Autarquia) ",
        "06 - Autarquia (exceto RPPS) ",
        "07 - Autarquia (RPPS)",
        "08 - Fundação",
        "09 - Empresa Estatal Dependente",
        "10 - Empresa Estatal Não Dependente",
        "11 - Consórcio",
        "12 - Outras",
};

} // namespace

TFrmRelacionaUniOrcam::TFrmRelacionaUniOrcam(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmRelacionaUniOrcam>())
{
    ui->setupUi(this);
    QStringList lines;
    for (const char *line : kindsOfBody)
        lines.append(QString::fromUtf8(line));
    ui->Memo1->setPlainText(lines.join(u'\n'));
    setUpGrid();
    connectSignals();
}

TFrmRelacionaUniOrcam::~TFrmRelacionaUniOrcam() = default;

void TFrmRelacionaUniOrcam::setUpGrid()
{
    QStringList codes;
    // Each code is padded to two digits: 1 becomes "01" and 12 stays "12".
    for (int code = 1; code <= 12; ++code)
        codes.append(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    std::vector<DataSetColumn> columns {
            {.fieldName = QStringLiteral("PODER"),
             .title = QStringLiteral("Poder"),
             .width = 50,
             .readOnly = true},
            {.fieldName = QStringLiteral("ORGAO"),
             .title = QStringLiteral("Orgão"),
             .width = 50,
             .readOnly = true},
            {.fieldName = QStringLiteral("UNIDADE"),
             .title = QStringLiteral("Unidade"),
             .width = 60,
             .readOnly = true},
            {.fieldName = QStringLiteral("CODTCE"),
             .title = QStringLiteral("Identificador"),
             .width = 100,
             .pickList = codes,
             .cellColour = MappingGrid::codeCellColour},
            {.fieldName = QStringLiteral("NOME"),
             .title = QStringLiteral("Nome"),
             .width = 480,
             .readOnly = true},
    };
    // The grid reads dmGeralKOVAL->cdsAux, so whatever AbreTabela_RelacionaUniOrcam last opened
    // there is what it shows and what Grava stores.
    m_model = std::make_unique<DataSetTableModel>(dmGeralKOVAL->cdsAux, std::move(columns));
    MappingGrid::setUp(*ui->DBGrid1, *m_model);
}

void TFrmRelacionaUniOrcam::connectSignals()
{
    connect(ui->CheckVazios, &QCheckBox::clicked, this, &TFrmRelacionaUniOrcam::CheckVaziosClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TFrmRelacionaUniOrcam::BtnOKClick);
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmRelacionaUniOrcam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that the program asks for reload the rows; a restore from the window system does
    // not.
    if (!event->spontaneous())
        FormShow();
}

void TFrmRelacionaUniOrcam::FormShow()
{
    // The first load follows the current state of CheckVazios.
    CheckVaziosClick();
}

void TFrmRelacionaUniOrcam::CheckVaziosClick()
{
    dmGeralKOVAL->AbreTabela_RelacionaUniOrcam(
            ui->CheckVazios->isChecked() ? MappingRows::UnfilledOnly : MappingRows::All);
    showRows();
}

void TFrmRelacionaUniOrcam::BtnOKClick()
{
    // Grava posts, applies and shows its own success or error message. Its result is not used, and
    // the grid is redrawn either way.
    dmGeralKOVAL->Grava();
    showRows();
}

void TFrmRelacionaUniOrcam::showRows()
{
    m_model->refresh();
    DataSetGrid::showCurrentRecord(*ui->DBGrid1, *m_model);
}
