#include "TFLocalizaEmpGrupo.h"

#include "ui_TFLocalizaEmpGrupo.h"

#include "shell/Tdm.h"

#include <QKeyEvent>

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget *parent)
    : TFLocalizaEmpGrupo(dm->Conexao, parent)
{ }

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(Connection &Conexao, QWidget *parent)
    : PickerDialog(parent)
    , cdsLocGrupo(QStringLiteral("cdsLocGrupo"))
    , ui(std::make_unique<Ui::TFLocalizaEmpGrupo>())
{
    ui->setupUi(this);
    cdsLocGrupo.SetConnection(&Conexao);
    cdsLocGrupo.SetCommandText(QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO\r\n"
                                              "order by GRUPO"));
    setUpGrid(ui->gridpesquisa, cdsLocGrupo,
              {{.fieldName = QStringLiteral("GRUPO"), .title = QStringLiteral("GRUPO")},
               {.fieldName = QStringLiteral("DESCRICAO"),
                .title = QStringLiteral("DESCRICAO"),
                .width = 270}});
    connect(ui->btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btncancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->gridpesquisa, &QAbstractItemView::doubleClicked, this,
            &TFLocalizaEmpGrupo::gridpesquisaDblClick);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo()
{
    FormDestroy();
}

std::optional<PickerChoice> TFLocalizaEmpGrupo::escolhe(QWidget *parent)
{
    return escolhe(dm->Conexao, parent);
}

std::optional<PickerChoice> TFLocalizaEmpGrupo::escolhe(Connection &Conexao, QWidget *parent)
{
    TFLocalizaEmpGrupo picker(Conexao, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.choice();
}

PickerChoice TFLocalizaEmpGrupo::choice() const
{
    return currentChoice(QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO"));
}

void TFLocalizaEmpGrupo::FormShow()
{
    cdsLocGrupo.Close();
    // Empty while the list is read, and still empty when reading it fails.
    reloadGrid();
    cdsLocGrupo.Open();
    reloadGrid();
}

void TFLocalizaEmpGrupo::FormDestroy()
{
    cdsLocGrupo.Close();
}

void TFLocalizaEmpGrupo::gridpesquisaDblClick()
{
    ui->btnok->click();
}

void TFLocalizaEmpGrupo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    PickerDialog::keyPressEvent(event);
}
