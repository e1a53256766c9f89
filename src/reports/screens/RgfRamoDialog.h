#pragma once

#include "reports/RgfRamo.h"

#include <QDialog>

class GradientTitle;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class RgfModulo;

// The options dialog of an RGF annex printed for one branch of government: the caption, the
// title strip, the radio group "Filtro Entidade" and the buttons "&Imprimir" and "Fechar"
// (also Esc). "&Imprimir" runs the module's queries under the wait form, which is gone before
// the preview opens and also when they fail (the error goes on to the global handler and the
// dialog stays open). A subclass supplies the annex's module.
class RgfRamoDialog : public QDialog
{
    Q_OBJECT

public:
    RgfRamoDialog(const QString &caption, const QString &titulo, QWidget *parent);
    ~RgfRamoDialog() override;

    GradientTitle *PnTitulo = nullptr;
    QGroupBox *RgFiltroEntidade = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnFechar = nullptr;

    // The radio group's position: 0 "Poder Executivo", 1 "Poder Legislativo", 2 "RPPS".
    int posicao() const;
    void setPosicao(int posicao);

    void BtnImprimirClick();

protected:
    // The module of the print under way; it lives at least until the next print.
    virtual RgfModulo &modulo(RgfRamo ramo) = 0;

private:
    QGroupBox *filtroEntidade();

    QButtonGroup *m_ramos = nullptr;
};
