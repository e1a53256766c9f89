#include "TdmGeralKOVAL.h"

#include "shell/Tdm.h"

TdmGeralKOVAL *dmGeralKOVAL = nullptr;

TdmGeralKOVAL::TdmGeralKOVAL(QObject *parent)
    : QObject(parent)
    , cdsAux(QStringLiteral("cdsAux"))
{
    cdsAux.SetConnection(&dm->Conexao);
}
