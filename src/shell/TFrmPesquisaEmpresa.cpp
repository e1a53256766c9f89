#include "TFrmPesquisaEmpresa.h"

#include "ui_TFrmPesquisaEmpresa.h"

#include "shell/Tdm.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : TFrmPesquisaEmpresa(dm->Conexao, parent)
{ }

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Connection &Conexao, QWidget *parent)
    : PickerDialog(parent)
    , cdsLocEmpresa(QStringLiteral("cdsLocEmpresa"))
    , ui(std::make_unique<Ui::TFrmPesquisaEmpresa>())
{
    ui->setupUi(this);
    cdsLocEmpresa.SetConnection(&Conexao);
    cdsLocEmpresa.SetCommandText(QStringLiteral("SELECT E.EMPRESA, E.NOME, E.CODMUNTCE\r\n"
                                                "FROM TABEMPRESA E\r\n"
                                                "ORDER BY E.EMPRESA"));
    setUpGrid(
            ui->gridpesquisa, cdsLocEmpresa,
            {{.fieldName = QStringLiteral("EMPRESA"), .title = QStringLiteral("ENTIDADE")},
             {.fieldName = QStringLiteral("NOME"), .title = QStringLiteral("NOME"), .width = 343}});
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->gridpesquisa, &QAbstractItemView::doubleClicked, this,
            &TFrmPesquisaEmpresa::gridpesquisaDblClick);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    FormDestroy();
}

std::optional<PickerChoice> TFrmPesquisaEmpresa::escolhe(QWidget *parent)
{
    return escolhe(dm->Conexao, parent);
}

std::optional<PickerChoice> TFrmPesquisaEmpresa::escolhe(Connection &Conexao, QWidget *parent)
{
    TFrmPesquisaEmpresa picker(Conexao, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.choice();
}

PickerChoice TFrmPesquisaEmpresa::choice() const
{
    return currentChoice(QStringLiteral("EMPRESA"), QStringLiteral("NOME"));
}

void TFrmPesquisaEmpresa::FormShow()
{
    if (!cdsLocEmpresa.Active())
        cdsLocEmpresa.Open();
    reloadGrid();
}

void TFrmPesquisaEmpresa::FormDestroy()
{
    cdsLocEmpresa.Close();
}

void TFrmPesquisaEmpresa::gridpesquisaDblClick()
{
    ui->btnOk->click();
}
