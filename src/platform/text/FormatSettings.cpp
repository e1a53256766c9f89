#include "FormatSettings.h"

const FormatSettings &FormatSettings::brazilian()
{
    static const FormatSettings settings {u',', u'.', u'/', QStringLiteral("dd/MM/yyyy")};
    return settings;
}
