#pragma once

#include "reports/screens/RgfRamoDialog.h"

#include <memory>

class Tdm;
class TdmRGF_Restos;

// "Anexo VII": the unpaid commitments, pension transfers and cash of the chosen branch. The module
// lives as long as the dialog; each print reopens its lists.
class TFrmRGF_Restos : public RgfRamoDialog
{
    Q_OBJECT

public:
    explicit TFrmRGF_Restos(Tdm &dm, QWidget *parent = nullptr);
    ~TFrmRGF_Restos() override;

    TdmRGF_Restos &dmRGF_Restos() { return *m_modulo; }

protected:
    RgfModulo &modulo(RgfRamo ramo) override;

private:
    std::unique_ptr<TdmRGF_Restos> m_modulo;
};
