#pragma once

#include <QDialog>

#include <memory>

class ClientDataSet;
class FieldChecks;
class FieldLinks;

namespace Ui {
class TFrmParametros;
}

// The parameter row of KOVAL_PARAM ("PARÂMETROS"): the account column of the bank-account file,
// the organ and unit registers tied to allocations, the element mask, the first tender year of
// LicitaCon, the municipality key and the contract number of the PAD files. "&Confirmar" stores
// the row and closes the form; "Cancela&r", Esc or closing drop the changes. Works on TdmPAD's
// cdsParam; opened by the main window as a modal dialog.
class TFrmParametros : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmParametros(QWidget *parent = nullptr);
    ~TFrmParametros() override;

    // Checks the tender year, stores the row; a refused row is reported and the form stays.
    void BtnOkClick();
    void BtnCancelClick();

    void reject() override;

private:
    void FormCreate();
    void linkFields();
    void declareChecks();
    void prepareRow();
    bool applyRow();

    ClientDataSet &cdsParam;
    std::unique_ptr<Ui::TFrmParametros> ui;
    FieldLinks *m_links;
    FieldChecks *m_checks = nullptr;
};
