#include "ParameterRowDefaults.h"

#include "funcoes.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"

#include <QDate>
#include <QScopeGuard>

void ParameterRowDefaults::ensure(ClientDataSet &cdsParam, ClientDataSet &cdsAux,
                                  const QDate &Today)
{
    const auto closeDataSets = qScopeGuard([&cdsParam, &cdsAux] {
        cdsAux.Close();
        cdsParam.Close();
    });
    cdsParam.Close();
    cdsParam.Open();
    if (cdsParam.IsEmpty())
        insertDefaults(cdsParam, cdsAux, Today);
    else
        repairSiapc(cdsParam);
}

void ParameterRowDefaults::insertDefaults(ClientDataSet &cdsParam, ClientDataSet &cdsAux,
                                          const QDate &Today)
{
    const QString currentYear = Today.toString(QStringLiteral("yyyy"));
    cdsAux.Close();
    cdsAux.SetCommandText(QStringLiteral("SELECT FIRST 1 UPPER(CID) AS CID FROM CADCLI"));
    cdsAux.Open();
    cdsParam.Insert();
    cdsParam.FieldByName(u"SIAPC").SetAsString(QStringLiteral("F"));
    cdsParam.FieldByName(u"CTA_DISP").SetAsString(QStringLiteral("C"));
    cdsParam.FieldByName(u"CAD_RELAC_FICHA").SetAsString(QStringLiteral("S"));
    cdsParam.FieldByName(u"RUBZEROS").SetAsString(QStringLiteral("000"));
    cdsParam.FieldByName(u"LICANO").SetAsString(currentYear);
    cdsParam.FieldByName(u"CONTRATO_PAD").SetAsString(QStringLiteral("C"));
    if (!cdsAux.IsEmpty()) {
        cdsParam.FieldByName(u"MUNICIPIO")
                .SetAsString(RemoveAcentos(cdsAux.FieldByName(u"CID").AsString()));
    }
    cdsParam.Post();
    cdsParam.ApplyUpdates(-1);
}

// A CHAR(1) blank may come back trimmed, so an empty text counts as the blank.
void ParameterRowDefaults::repairSiapc(ClientDataSet &cdsParam)
{
    const Field &siapc = cdsParam.FieldByName(u"SIAPC");
    const QString value = siapc.AsString();
    if (!siapc.IsNull() && value != QLatin1String(" ") && !value.isEmpty())
        return;
    cdsParam.Edit();
    cdsParam.FieldByName(u"SIAPC").SetAsString(QStringLiteral("F"));
    cdsParam.Post();
    cdsParam.ApplyUpdates(-1);
}
