#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class FieldChecks;
class GradientTitle;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class Tdm;
class TDMRGF_DividaConsolidada;

// "Demonstrativo da Dívida Consolidada": the user picks four-month periods or half-years and the
// period; "&Imprimir" computes the annex up to the period's last month under the wait form and
// shows its preview. The modules of the prints stay with the dialog until it closes.
class TFrmRGF_DividaConsolidada : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRGF_DividaConsolidada(Tdm &dm, QWidget *parent = nullptr);
    ~TFrmRGF_DividaConsolidada() override;

    GradientTitle *PnTitulo = nullptr;
    QGroupBox *RgReferencia = nullptr;
    QLabel *LblPeriodo = nullptr;
    QComboBox *CbPeriodo = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnFechar = nullptr;

    int _Ano = 0;
    // "S" when the last print was by half-years, else "N".
    QString SEMESTRAL;
    // The module of the last print, or none.
    TDMRGF_DividaConsolidada *_DMRGF_Div() const;

    // 0 "Quadrimestre", 1 "Semestre".
    int referencia() const;
    void setReferencia(int referencia);

    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *referenciaGroup();
    void declareChecks();
    void FormShow();
    void RgReferenciaChanging(int nova);
    void preenchePeriodos(const QStringList &itens);

    Tdm &m_dm;
    FieldChecks *m_checks = nullptr;
    QButtonGroup *m_referencias = nullptr;
    std::vector<std::unique_ptr<TDMRGF_DividaConsolidada>> m_modulos;
};
