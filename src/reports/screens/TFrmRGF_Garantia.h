#pragma once

#include "reports/screens/RgfRamoDialog.h"

#include <memory>

class Tdm;
class TdmRGF_Garantia;

// "Anexo V": the guarantees and counter-guarantees of the chosen branch. The module lives as
// long as the dialog; each print reopens its lists.
class TFrmRGF_Garantia : public RgfRamoDialog
{
    Q_OBJECT

public:
    explicit TFrmRGF_Garantia(Tdm &dm, QWidget *parent = nullptr);
    ~TFrmRGF_Garantia() override;

    TdmRGF_Garantia &dmRGF_Garantia() { return *m_modulo; }

protected:
    RgfModulo &modulo(RgfRamo ramo) override;

private:
    std::unique_ptr<TdmRGF_Garantia> m_modulo;
};
