#include "TFrmCadastroMaterial.h"

#include "ui_TFrmCadastroMaterial.h"

#include "shell/MappingGrid.h"
#include "shell/UnitOfMeasureCodes.h"
#include "shell/UpperCaseValidator.h"

#include "platform/dataset/DataSetGrid.h"
#include "platform/ui/StoreAction.h"

#include <QKeyEvent>
#include <QShowEvent>

TFrmCadastroMaterial::TFrmCadastroMaterial(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmCadastroMaterial>())
{
    ui->setupUi(this);
    ui->EdFiltro->setValidator(new UpperCaseValidator(ui->EdFiltro));
    ui->Memo1->setPlainText(UnitOfMeasureCodes::helpLines().join(u'\n'));
    setUpGrid();
    connectSignals();
}

TFrmCadastroMaterial::~TFrmCadastroMaterial() = default;

// Only the court's abbreviation is written; the unit's own abbreviation and description are
// the accounting product's.
void TFrmCadastroMaterial::setUpGrid()
{
    std::vector<DataSetColumn> columns {
            {.fieldName = QStringLiteral("SIGLA"),
             .title = QStringLiteral("Unid. Medida"),
             .width = 70,
             .readOnly = true},
            {.fieldName = QStringLiteral("DESCRICAO"),
             .title = QStringLiteral("Descrição"),
             .width = 293,
             .readOnly = true},
            {.fieldName = QStringLiteral("SIGLA_TCE"),
             .title = QStringLiteral("Unid. Medida TCE"),
             .width = 95,
             .pickList = UnitOfMeasureCodes::pickList(),
             .cellColour =
                     [](const Value &) {
                         return std::optional(QColor(255, 128, 0));
                     }},
    };
    m_model = std::make_unique<DataSetTableModel>(dmGeralKOVAL->cdsAux, std::move(columns));
    MappingGrid::setUp(*ui->Dbxml, *m_model);
}

void TFrmCadastroMaterial::connectSignals()
{
    connect(ui->BtFiltrar, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtFiltrarClick);
    StoreAction::bind(ui->BtnConfirma, &QPushButton::clicked, this, StoreAction::UnitsOfMeasure,
                      [this] { BtnConfirmaClick(); });
    connect(ui->BtnFechar, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtnFecharClick);
    ui->EdFiltro->installEventFilter(this);
}

// Enter in the filter box filters: the edit leaves the key to the dialog, whose default button
// ("Gravar") would store the grid instead.
bool TFrmCadastroMaterial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->EdFiltro && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtFiltrarClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCadastroMaterial::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmCadastroMaterial::FormShow()
{
    BtFiltrarClick();
}

void TFrmCadastroMaterial::BtFiltrarClick()
{
    dmGeralKOVAL->AbreTabela_CadastroMaterial(filter());
    showUnits();
}

void TFrmCadastroMaterial::BtnConfirmaClick()
{
    const bool stored = dmGeralKOVAL->Grava_CadastroMaterial(filter());
    if (stored) {
        ui->BtnFechar->setEnabled(true);
        ui->BtnFechar->setText(QStringLiteral("Fechar"));
    }
    showUnits();
}

void TFrmCadastroMaterial::BtnFecharClick()
{
    close();
}

UnitFilter TFrmCadastroMaterial::filter() const
{
    return {ui->CbFiltro->currentIndex() == 1 ? UnitFilterColumn::Sigla
                                              : UnitFilterColumn::Descricao,
            ui->EdFiltro->text()};
}

void TFrmCadastroMaterial::showUnits()
{
    m_model->refresh();
    DataSetGrid::showCurrentRecord(*ui->Dbxml, *m_model);
}
