#include "RecordNames.h"

#include "platform/text/Delphi.h"

QString RecordNames::tender(const QString &processNumber)
{
    return QStringLiteral("licitação ") + Delphi::Trim(processNumber);
}

QString RecordNames::contract(const QString &number)
{
    return QStringLiteral("contrato ") + Delphi::Trim(number);
}
