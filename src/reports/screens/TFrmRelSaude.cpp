#include "reports/screens/TFrmRelSaude.h"

#include "platform/report/ImprimeRelatorio.h"
#include "reports/TdmRelSaude.h"
#include "shell/Tdm.h"

TFrmRelSaude *FrmRelSaude = nullptr;

TFrmRelSaude::TFrmRelSaude(QWidget *parent)
    : AnexoTela(QStringLiteral("Anexos - Saúde"),
                {QStringLiteral("ANEXO III - ÍNDICES CONSTITUCIONAIS REFERENTES À SAÚDE (ASPS)")},
                dm->Conexao, parent)
    , dmRelSaude(std::make_unique<TdmRelSaude>(*dm, ImprimeRelatorio))
{
    setObjectName(QStringLiteral("FrmRelSaude"));
    FrmRelSaude = this;
}

TFrmRelSaude::~TFrmRelSaude()
{
    if (FrmRelSaude == this)
        FrmRelSaude = nullptr;
}

AnexoModulo &TFrmRelSaude::modulo()
{
    return *dmRelSaude;
}

void TFrmRelSaude::imprime(int row)
{
    if (row == 0)
        dmRelSaude->imprimeAnexo3();
}
