/*
 * Reads the first KOVAL_PARAM row into LicitaconParameters, keeping the defaults for any value
 * that is missing or unusable, and moves the contract-number expression to another alias.
 */
#include "LicitaconParameters.h"

#include "platform/db/Query.h"
#include "platform/text/Delphi.h"

#include <QRegularExpression>

QString LicitaconParameters::contractNumberAs(const QString &alias) const
{
    // Every "a." is replaced, so "SUBSTRING(a.CODIGO FROM 1 FOR 4)" under alias "e" becomes
    // "SUBSTRING(e.CODIGO FROM 1 FOR 4)".
    return QString(vCampoContratoLic).replace(QStringLiteral("a."), alias + u'.');
}

LicitaconParameters LicitaconParameters::read(Connection &connection)
{
    LicitaconParameters parameters;
    Query row(connection, QStringLiteral("select LICANO, CONTRATO_PAD from KOVAL_PARAM"));
    row.execute();
    // With no parameter row, every default stands.
    if (!row.next())
        return parameters;
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString licAno = Delphi::Trim(row.value(u"LICANO").toString());
    // " 2019" trims to "2019" and is taken; "19" or "2019a" keeps 1899.
    if (fourDigits.match(licAno).hasMatch())
        parameters.vLicAno = licAno.toInt();
    if (Delphi::Trim(row.value(u"CONTRATO_PAD").toString()) == u"C")
        parameters.vCampoContratoLic = QStringLiteral("SUBSTRING(a.CODIGO FROM 1 FOR 4)");
    row.close();
    return parameters;
}
