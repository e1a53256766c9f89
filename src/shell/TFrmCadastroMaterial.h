#pragma once

#include "shell/TdmGeralKOVAL.h"

#include <QDialog>

#include <memory>

class DataSetTableModel;

namespace Ui {
class TFrmCadastroMaterial;
}

// "Cadastro de Unidade de Medida": the units of measure of CADUNIMEDIDA, filtered by
// description or abbreviation, with the court's abbreviation SIGLA_TCE chosen from the court's
// codes; "Gravar" stores it, "Fechar" closes. Works on TdmGeralKOVAL's cdsAux; opened by the
// main window over the background form.
class TFrmCadastroMaterial : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCadastroMaterial(QWidget *parent = nullptr);
    ~TFrmCadastroMaterial() override;

    void FormShow();
    void BtFiltrarClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrid();
    void connectSignals();
    UnitFilter filter() const;
    void showUnits();

    std::unique_ptr<Ui::TFrmCadastroMaterial> ui;
    std::unique_ptr<DataSetTableModel> m_model;
};
