/*
 * Gives the Anexo VI dialog base the module it owns from construction; the branch passed to modulo
 * is unused, so each print goes through that same module.
 */
#include "reports/screens/TFrmRGF_OperCredito.h"

#include "reports/TdmRGF_OperCredito.h"

TFrmRGF_OperCredito::TFrmRGF_OperCredito(Tdm &dm, QWidget *parent)
    : RgfRamoDialog(QStringLiteral("Anexo VI"),
                    QStringLiteral("Demonstrativo das Operações de Crédito"), parent)
    , m_modulo(std::make_unique<TdmRGF_OperCredito>(dm))
{
    setObjectName(QStringLiteral("TFrmRGF_OperCredito"));
}

TFrmRGF_OperCredito::~TFrmRGF_OperCredito() = default;

RgfModulo &TFrmRGF_OperCredito::modulo(RgfRamo)
{
    return *m_modulo;
}
