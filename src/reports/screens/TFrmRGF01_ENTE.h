#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <QDialog>
#include <QList>

#include <functional>

class FieldChecks;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Tdm;
class TDM_RGF_ANEXO1;

// "Despesa com Pessoal": the user picks the reference month (or, for a municipality in a public
// consortium, a four-month or six-month period) and the entity scope; the personnel-expense
// statement of the state's layout is computed in memory (nothing stored) and printed as one
// column: the expense lines, the RCL line, the expense total and the limits.
class TFrmRGF01_ENTE : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRGF01_ENTE(Tdm &dataModule, QWidget *parent = nullptr);
    ~TFrmRGF01_ENTE() override;

    QLabel *PnTitulo = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Panel1 = nullptr;
    QComboBox *cbref = nullptr;
    QGroupBox *grunid = nullptr;
    QList<QRadioButton *> grunidItems;
    QCheckBox *ImpNota = nullptr;
    QCheckBox *ImpErrata = nullptr;
    QCheckBox *cbDetalhado = nullptr;
    QCheckBox *cbPrefConsorcioPublico = nullptr;
    QGroupBox *OP = nullptr;
    QLabel *Panel7 = nullptr;
    QList<QRadioButton *> OPItems;
    QGroupBox *GroupBox4 = nullptr;
    QLabel *Panel4 = nullptr;
    QComboBox *combomes = nullptr;
    QGroupBox *rbEntidade = nullptr;
    QList<QRadioButton *> rbEntidadeItems;
    QComboBox *EdtEntidade = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;
    QPushButton *btnParametro = nullptr;

    // The copies of the last print: expense lines, the RCL line, the expense total and limits.
    ClientDataSet CDSRel;
    ClientDataSet CDSRCL;
    ClientDataSet CdsLimites;

    // Runs the calculation of a print; the default computes in memory. False prints nothing.
    std::function<bool(TDM_RGF_ANEXO1 &)> calcula;

    // The header texts of the last print.
    QString entidadeImpressa() const { return m_entidade; }
    QString periodoImpresso() const { return m_periodo; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void fitContents();
    QWidget *criaReferencia();
    QWidget *criaPeriodo();
    QWidget *criaUnidade();
    QWidget *criaEntidade();
    QWidget *criaBotoes();
    void connectSignals();
    void FormShow();
    void rbEntidadeClick();
    void cbPrefConsorcioPublicoClick();
    void OPClick();
    void BtnImprimirClick();
    void declareChecks();
    QString escopo() const;
    QString nomeEntidade(const QString &tipoEntidade, const QString &entidade);
    void mesDoPeriodo();
    void imprime();

    Tdm &m_dm;
    FieldChecks *m_checks = nullptr;
    ClientDataSetPipeline PipeRel;
    ClientDataSetPipeline PipeRCL;
    ClientDataSetPipeline PipeLimites;
    QString m_entidade;
    QString m_periodo;
    // Handed to the module as its deletion flag; nothing sets it.
    bool APAGA = false;
};
