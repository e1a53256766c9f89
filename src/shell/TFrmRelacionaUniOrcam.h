#pragma once

#include <QDialog>

#include <memory>

class DataSetTableModel;

namespace Ui {
class TFrmRelacionaUniOrcam;
}

// The budget units of TABUNIDADE below power 90 with the court's kind of body CODTCE ("01" to
// "12", listed beside them); "&OK" stores the changes, "&Voltar" closes. Works on
// TdmGeralKOVAL's cdsAux; opened by the main window over the background form.
class TFrmRelacionaUniOrcam : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRelacionaUniOrcam(QWidget *parent = nullptr);
    ~TFrmRelacionaUniOrcam() override;

    void FormShow();
    void CheckVaziosClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpGrid();
    void connectSignals();
    void showRows();

    std::unique_ptr<Ui::TFrmRelacionaUniOrcam> ui;
    std::unique_ptr<DataSetTableModel> m_model;
};
