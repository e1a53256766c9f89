/*
 * Gives the Anexo V dialog base the module it owns from construction; the branch argument is
 * ignored, so every print uses that same module.
 */
#include "reports/screens/TFrmRGF_Garantia.h"

#include "reports/TdmRGF_Garantia.h"

TFrmRGF_Garantia::TFrmRGF_Garantia(Tdm &dm, QWidget *parent)
    : RgfRamoDialog(QStringLiteral("Anexo V"),
                    QStringLiteral("Demonstrativo da Garantia e Contragarantia de Valores"), parent)
    , m_modulo(std::make_unique<TdmRGF_Garantia>(dm))
{
    setObjectName(QStringLiteral("TFrmRGF_Garantia"));
}

TFrmRGF_Garantia::~TFrmRGF_Garantia() = default;

RgfModulo &TFrmRGF_Garantia::modulo(RgfRamo)
{
    return *m_modulo;
}
