#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <QDialog>

class FieldChecks;
class QComboBox;
class QLabel;
class QPushButton;
class Tdm;

// "ANEXO I - RECEITA CORRENTE LÍQUIDA": the user picks the reference month; the statement of
// the state's layout is computed in memory (nothing stored) and printed as one column, the
// twelve-month total of each line.
class TFrmRREO_RCL_Anexo3 : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRREO_RCL_Anexo3(Tdm &dataModule, QWidget *parent = nullptr);
    ~TFrmRREO_RCL_Anexo3() override;

    QLabel *PnTitulo = nullptr;
    QComboBox *combomes = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // The rows of the last print.
    ClientDataSet CDSRCL;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void declareChecks();
    void FormShow();
    void BtnImprimirClick();
    // Computes the month into CDSRCL; false when the calculation failed (its message shown).
    bool calcula();
    void imprime(const QString &periodo);

    Tdm &m_dm;
    FieldChecks *m_checks = nullptr;
    ClientDataSetPipeline PipeRCL;
};
