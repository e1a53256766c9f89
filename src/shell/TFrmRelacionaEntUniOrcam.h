#pragma once

#include <QDialog>

#include <memory>

class DataSetTableModel;

namespace Ui {
class TFrmRelacionaEntUniOrcam;
}

// The entities of TABEMPRESA with the budget unit TIPO_TCE4 each belongs to, the budget units
// listed beside them; "&OK" stores the changes, "&Voltar" closes. Works on TdmGeralKOVAL's cdsAux
// and cdsRelaciona; opened by the main window over the background form.
class TFrmRelacionaEntUniOrcam : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRelacionaEntUniOrcam(QWidget *parent = nullptr);
    ~TFrmRelacionaEntUniOrcam() override;

    void FormShow();
    void CheckVaziosClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpGrid();
    void connectSignals();
    void showRows();

    std::unique_ptr<Ui::TFrmRelacionaEntUniOrcam> ui;
    std::unique_ptr<DataSetTableModel> m_model;
};
