#include "EntityCodeArgument.h"

#include "platform/text/IntegerText.h"

#include <cstdio>

namespace EntityCodeArgument {

bool isNumber(const QString &optionName, const QString &code)
{
    if (IntegerText::parse(code))
        return true;
    const QString what = optionName == u"group" ? QStringLiteral("do grupo de entidades")
                                                : QStringLiteral("da entidade");
    std::fprintf(stderr, "%s\n",
                 qPrintable(QStringLiteral("O código %1 (--%2) deve ser um número inteiro: "
                                           "\"%3\" não é.")
                                    .arg(what, optionName, code)));
    return false;
}

} // namespace EntityCodeArgument
