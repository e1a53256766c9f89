/*
 * Builds the Anexo III module for each print: the dialog base asks for the module of the chosen
 * branch and gets a new one each time.
 */
#include "reports/screens/TFrmRGFDispCaixa.h"

#include "reports/TDM_RGF_DispCaixa.h"

TFrmRGFDispCaixa::TFrmRGFDispCaixa(Tdm &dm, QWidget *parent)
    : RgfRamoDialog(QStringLiteral("Anexo III"),
                    QStringLiteral("Demonstrativo da Disponibilidade de Caixa"), parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("TFrmRGFDispCaixa"));
}

TFrmRGFDispCaixa::~TFrmRGFDispCaixa() = default;

RgfModulo &TFrmRGFDispCaixa::modulo(RgfRamo ramo)
{
    static const QString letras[] = {QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("R")};
    // Branch index 0, 1 and 2 give "E", "L" and "R"; assigning the new module below destroys the
    // previous print's module.
    TIPO_ENTIDADE = letras[int(ramo)];
    _DMDispCaixa = std::make_unique<TDM_RGF_DispCaixa>(m_dm);
    _DMDispCaixa->FTipoEntidade = ramo;
    return *_DMDispCaixa;
}
