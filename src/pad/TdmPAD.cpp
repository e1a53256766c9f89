#include "TdmPAD.h"

#include "pad/PadEntitySelection.h"
#include "shell/Tdm.h"

#include "platform/text/IntegerText.h"

TdmPAD *dmPAD = nullptr;

TdmPAD::TdmPAD(QObject *parent)
    : QObject(parent)
    , cdsParam(QStringLiteral("cdsParam"))
    , cdsAux(QStringLiteral("cdsAux"))
    , cdsRecTab(QStringLiteral("cdsRecTab"))
{
    for (ClientDataSet *dataSet : {&cdsParam, &cdsAux, &cdsRecTab})
        dataSet->SetConnection(&dm->Conexao);
    cdsParam.SetCommandText(QStringLiteral("select * from KOVAL_PARAM"));
    DataModuleCreate();
}

void TdmPAD::DataModuleCreate()
{
    ImpArqAntTabela = false;
}

QString TdmPAD::ACHA_GRUPO(const QString &TABELA, const QString &GRUPO)
{
    return PadEntitySelection::ACHA_GRUPO(dm->Conexao, TABELA, IntegerText::toInt(GRUPO));
}
