#include "PadParameterSettings.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Delphi.h"

QString vCampoConta;
QString vSIAPC;
QString vCadRelacFicha;
QString vRubZeros;
QString vMunicipio;
QString vCampoContrato;

void PadParameterSettings::load(ClientDataSet &cdsParam)
{
    setDefaults();
    cdsParam.Close();
    cdsParam.Open();
    if (!cdsParam.IsEmpty())
        readRow(cdsParam);
    cdsParam.Close();
}

void PadParameterSettings::setDefaults()
{
    vCampoConta = QStringLiteral("a.CONTA,");
    vSIAPC = QStringLiteral("V");
    vCadRelacFicha = QStringLiteral("N");
    vRubZeros = QStringLiteral("0");
}

void PadParameterSettings::readRow(const ClientDataSet &cdsParam)
{
    const auto text = [&cdsParam](QStringView name) {
        return cdsParam.FieldByName(name).AsString();
    };
    vCampoConta = text(u"CTA_DISP") == u"R" ? QStringLiteral("a.CONTA, ")
                                            : QStringLiteral("a.CONTAC as CONTA, ");
    if (text(u"SIAPC") == u"F")
        vSIAPC = QStringLiteral("F");
    if (text(u"CAD_RELAC_FICHA") == u"S")
        vCadRelacFicha = QStringLiteral("S");
    vRubZeros = text(u"RUBZEROS");
    vMunicipio = text(u"MUNICIPIO");
    vCampoContrato = Delphi::Trim(text(u"CONTRATO_PAD")) == u"C"
                             ? QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)")
                             : QStringLiteral("CTR.CONTRATONUM");
}
