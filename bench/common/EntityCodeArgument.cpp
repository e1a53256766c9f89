/*
 * Checks that an entity or group code fits an int. Otherwise it prints a Portuguese message naming
 * the option and the whole int range.
 */
#include "EntityCodeArgument.h"

#include "CommandLineValue.h"

#include "platform/text/IntegerText.h"

#include <QRegularExpression>

#include <limits>

namespace EntityCodeArgument {

// Digits that make no integer of the accepted size are out of range, not "no number".
bool isNumber(const QString &optionName, const QString &code)
{
    if (IntegerText::parse(code))
        return true;
    // Any option other than "group" is named as an entity.
    const QString what = optionName == u"group" ? QStringLiteral("do grupo de entidades")
                                                : QStringLiteral("da entidade");
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+$"));
    const QString accepted = QStringLiteral("um número inteiro de %1 a %2")
                                     .arg(std::numeric_limits<int>::min())
                                     .arg(std::numeric_limits<int>::max());
    // Plain digits with an optional sign, such as "99999999999", are out of range; anything else,
    // such as "12a", is not a number.
    const QString fault = digits.match(code).hasMatch()
                                  ? QStringLiteral("\"%1\" está fora desse intervalo").arg(code)
                                  : QStringLiteral("\"%1\" não é").arg(code);
    CommandLineValue::sayWrong(QStringLiteral("O código %1 (--%2) deve ser %3: %4.")
                                       .arg(what, optionName, accepted, fault));
    return false;
}

} // namespace EntityCodeArgument
