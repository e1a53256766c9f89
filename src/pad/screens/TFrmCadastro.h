#pragma once

#include <QDialog>

#include <memory>

class ClientDataSet;
class DataSetTableModel;
class FieldChecks;
class FieldLinks;
class QPushButton;

namespace Ui {
class TFrmCadastro;
}

// The responsible persons of each entity ("   Cadastro de Arquivos Suplementares"): a list of
// the rows of KOVAL_CADASTRO and the fields of the current one, in browse mode until "&Inserir"
// or "&Alterar" put the form in edit mode; "&Confirmar" stores the row, "Cancela&r" drops the
// edit. The entity is typed or picked, the seven persons are chosen from the creditors with the
// creditor search. Works on TdmPAD's cdsCadastro and its two lookup lists; opened by the main
// window as a modal dialog and closed with "Sair (Esc)". Closing the form drops what was not
// stored.
class TFrmCadastro : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCadastro(QWidget *parent = nullptr);
    ~TFrmCadastro() override;

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnSairClick();
    void btnEntidadeClick();
    void edEmpresaExit();
    void btnPesq1Click();
    void btnPesq2Click();
    void btnPesq3Click();
    void btnPesq4Click();
    void btnPesq5Click();
    void btnPesq6Click();
    void btnPesq7Click();

    void reject() override;

    // The columns Confirmar requires, in the order it checks them, each with the message that
    // names it and the object name of the control the focus then goes to.
    struct RequiredInput
    {
        QString column;
        QString message;
        QString input;
    };
    static QList<RequiredInput> requiredInputs();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrid();
    void linkFields();
    void connectSignals();
    void browseMode();
    void editMode();
    void reopen();
    void showRecord();
    void editRow();
    void setUpRequiredChecks();
    void choosePerson(const QString &column, QWidget *next);
    void discardChanges();

    ClientDataSet &cdsCadastro;
    std::unique_ptr<Ui::TFrmCadastro> ui;
    std::unique_ptr<DataSetTableModel> m_model;
    FieldLinks *m_links;
    FieldChecks *m_requiredChecks = nullptr;
};
