#pragma once

#include "reports/screens/RgfRamoDialog.h"

#include <memory>

class Tdm;
class TDM_RGF_DispCaixa;

// "Anexo III": the cash availability of the chosen branch. Each print creates its own module.
class TFrmRGFDispCaixa : public RgfRamoDialog
{
    Q_OBJECT

public:
    explicit TFrmRGFDispCaixa(Tdm &dm, QWidget *parent = nullptr);
    ~TFrmRGFDispCaixa() override;

    // The letter of the branch of the last print: "E", "L" or "R".
    QString TIPO_ENTIDADE;
    // The module of the last print, or none.
    TDM_RGF_DispCaixa *ultimoModulo() const { return _DMDispCaixa.get(); }

protected:
    RgfModulo &modulo(RgfRamo ramo) override;

private:
    Tdm &m_dm;
    std::unique_ptr<TDM_RGF_DispCaixa> _DMDispCaixa;
};
