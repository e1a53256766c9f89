#pragma once

#include "reports/screens/RgfRamoDialog.h"

#include <memory>

class Tdm;
class TdmRGF_OperCredito;

// "Anexo VI": the credit operations of the chosen branch over the accounting year. The module lives
// as long as the dialog; each print reopens its lists.
class TFrmRGF_OperCredito : public RgfRamoDialog
{
    Q_OBJECT

public:
    explicit TFrmRGF_OperCredito(Tdm &dm, QWidget *parent = nullptr);
    ~TFrmRGF_OperCredito() override;

    TdmRGF_OperCredito &dmRGF_OperCredito() { return *m_modulo; }

protected:
    RgfModulo &modulo(RgfRamo ramo) override;

private:
    std::unique_ptr<TdmRGF_OperCredito> m_modulo;
};
