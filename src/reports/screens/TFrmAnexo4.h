#pragma once

#include "reports/AnexoModulo.h"

#include <QDialog>

#include <memory>

class AnexoFiltro;
class GradientTitle;
class QPushButton;
class Tdm;
class TdmAnexo4;

// The options dialog of RREO annex IV: the entity and the period, "&Imprimir" and "Fechar".
// Owns its report module.
class TFrmAnexo4 : public QDialog
{
    Q_OBJECT

public:
    // impressao: how the report is printed (the house print routine in the program).
    TFrmAnexo4(Tdm &dataModule, AnexoModulo::Impressao impressao, QWidget *parent = nullptr);
    ~TFrmAnexo4() override;

    GradientTitle *PnTitulo = nullptr;
    AnexoFiltro *filtro = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnFechar = nullptr;

private:
    QLayout *buttons();
    void BtnImprimirClick();

    std::unique_ptr<TdmAnexo4> dmAnexo4;
};
