#pragma once

#include "reports/TdmRelOutros.h"
#include "reports/screens/AnexoTela.h"

#include <array>
#include <memory>

class TEvNumEdit;
class QTabWidget;

namespace Ui {
class TFrmRelOutros;
}

// The screen "Outros Anexos": on tab "Anexos" the entity, the period and the list whose row
// prints annex V; on tab "Parâmetros" the population and the thirteen amounts of columns A and
// C, kept in KOVALPARAM.INI from one use of the screen to the next. Owns its report module.
class TFrmRelOutros : public AnexoTela
{
    Q_OBJECT

public:
    explicit TFrmRelOutros(QWidget *parent = nullptr);
    ~TFrmRelOutros() override;

    QTabWidget *PageControl1;
    TEvNumEdit *edHabitantes;
    // The form's edits of columns A and C, January to December then the 13th subsidy.
    std::array<TEvNumEdit *, 13> edSubsDepEstadual {};
    std::array<TEvNumEdit *, 13> edSubsFixVereador {};

protected:
    AnexoModulo &modulo() override;
    void imprime(int row) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void leParametros();
    void gravaParametros();
    int habitantes() const;

    std::unique_ptr<Ui::TFrmRelOutros> ui;
    std::unique_ptr<TdmRelOutros> dmRelOutros;
    bool m_parametrosLidos = false;
};

extern TFrmRelOutros *FrmRelOutros;
