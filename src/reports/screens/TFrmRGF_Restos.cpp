/*
 * The Anexo VII dialog base gets its single owned module from modulo whatever branch is asked, so
 * every print reuses the module built with the dialog.
 */
#include "reports/screens/TFrmRGF_Restos.h"

#include "reports/TdmRGF_Restos.h"

TFrmRGF_Restos::TFrmRGF_Restos(Tdm &dm, QWidget *parent)
    : RgfRamoDialog(QStringLiteral("Anexo VII"), QStringLiteral("Demonstrativo dos Restos a Pagar"),
                    parent)
    , m_modulo(std::make_unique<TdmRGF_Restos>(dm))
{
    setObjectName(QStringLiteral("TFrmRGF_Restos"));
}

TFrmRGF_Restos::~TFrmRGF_Restos() = default;

RgfModulo &TFrmRGF_Restos::modulo(RgfRamo)
{
    return *m_modulo;
}
