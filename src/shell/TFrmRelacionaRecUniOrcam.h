#pragma once

#include "shell/BudgetUnitList.h"

#include "platform/dataset/ClientDataSet.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class DataSetTableModel;

namespace Ui {
class TFrmRelacionaRecUniOrcam;
}

// The revenue accounts (fichas) of RECDIS with the budget unit TIPO_TCE each belongs to, the
// revenue names looked up in TdmPAD's revenue code list and the budget units listed beside them.
// A unit of the organ level ("00" as its third and fourth characters) or not in the list is
// refused; a new unit may be replicated at once to every revenue of the same entity. "&OK" stores
// the changes in one transaction, "&Voltar" closes. Holds its own datasets; opened by the main
// window over the background form.
class TFrmRelacionaRecUniOrcam : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRelacionaRecUniOrcam(QWidget *parent = nullptr);
    ~TFrmRelacionaRecUniOrcam() override;

    void FormShow();
    void CheckVaziosClick();
    void BtnOKClick();

    // EMPRESA, FICHA (the key of updates), CODRE, NOMRE (looked up), TIPO_TCE.
    ClientDataSet CdsGrid;
    // The budget units (CODIGO, NOME).
    ClientDataSet cdsRelaciona;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Replication
    {
        QString code;
        int empresa = 0;
    };
    struct PendingCode
    {
        int ficha = 0;
        Value tipoTce;
    };

    void setUpDataSet();
    void setUpGrid();
    void connectSignals();
    void AbreTabela();
    FieldChange CdsGridTIPO_TCEChange(Field &field);
    void CdsGridAfterPost();
    void replicate(const Replication &replication);
    QList<PendingCode> pendingCodesOutside(int empresa);
    void restorePendingCodes(const QList<PendingCode> &codes);
    void showRows();

    std::unique_ptr<Ui::TFrmRelacionaRecUniOrcam> ui;
    std::unique_ptr<DataSetTableModel> m_model;
    // The extra WHERE clause of the grid: a blank or the unfilled-only condition.
    QString vFiltroVazios = QStringLiteral(" ");
    // Asked for by the change of a unit; carried out once the row is posted.
    std::optional<Replication> m_replication;
    // While pending codes are put back after a reload, no question is asked.
    bool m_restoring = false;
    // The units a revenue may be given, as listed beside the grid.
    BudgetUnitList m_budgetUnits;
};
