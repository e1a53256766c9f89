#pragma once

#include "platform/ui/StoreAction.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLineEdit;
class QTableView;
class SentListModel;

namespace Ui {
class TFrmSelecaoLicit;
}

// "Lista de Licitações/Contratos Encerrados e já Enviados ao TCE": the tenders and contracts that
// LicitaCon runs marked as sent, of the entities of _empresa, searched on the tabs "Licitação"
// and "Contrato"; "Desbloquear" in a grid's pop-up menu releases the row for the next run. The
// lists and their search filters live in dmGeralKOVAL. The LicitaCon screen creates it, sets
// _empresa, shows it modally over the background and frees it.
class TFrmSelecaoLicit : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelecaoLicit(QWidget *parent = nullptr);
    ~TFrmSelecaoLicit() override;

    void FormShow();
    void btnPesquisarLicClick();
    void btnPesquisarConClick();
    void DesbloquearLicitacaoClick();
    void DesbloquearContratoClick();
    // The tender number typed in the edit as number "000000" / year "00".
    void edLicitacaoExit(QLineEdit &edit);
    // The contract number typed as number "0000" / year "00".
    void edContratoExit();

    // The entities whose sent rows are listed.
    QList<int> _empresa;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrids();
    void connectSignals();
    void installKeyMoves();
    void showLists();
    void giveBackTheKeys(QWidget &list, bool released);
    void showPopup(QTableView &grid, StoreAction::Kind store, void (TFrmSelecaoLicit::*release)(),
                   const QPoint &at);
    bool moveFocusOnKey(QObject *watched, QKeyEvent *event);

    std::unique_ptr<Ui::TFrmSelecaoLicit> ui;
    std::unique_ptr<SentListModel> m_tenders;
    std::unique_ptr<SentListModel> m_contracts;
};
