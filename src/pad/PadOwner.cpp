#include "PadOwner.h"

#include "PadRunSettings.h"

#include "platform/text/IntegerText.h"

PadOwner PadOwner::of(const PadRunSettings &settings)
{
    if (settings.isGroup())
        return {QStringLiteral("G"), IntegerText::toInt(settings.edgrupo)};
    return {QStringLiteral("E"), IntegerText::toInt(settings.edEmpresa)};
}
