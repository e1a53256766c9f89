/*
 * Checks and converts the values given on a headless run's command line. Each rejected value is
 * reported in Portuguese on the error output through sayWrong, and the caller gets nothing back
 * (std::nullopt or false) so it can stop.
 */
#include "CommandLineValue.h"

#include "platform/text/IntegerText.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace CommandLineValue {

void sayWrong(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

QString valueOr(const QCommandLineParser &parser, const char *name, const char *byDefault)
{
    // An option given with an empty value counts as not given and gets the default.
    const QString value = parser.value(QString::fromLatin1(name));
    return value.isEmpty() ? QString::fromLatin1(byDefault) : value;
}

std::optional<int> month(const QString &text, const QString &option)
{
    const std::optional<int> number = IntegerText::parse(text);
    // Both bounds are inclusive: "12" passes, while "0", "13" or "x" print the message and give
    // nothing.
    if (number && *number >= 1 && *number <= 12)
        return number;
    sayWrong(QStringLiteral("O mês (--%1) deve ser um número de 1 a 12: \"%2\" não é.")
                     .arg(option, text));
    return std::nullopt;
}

std::optional<QStringList> names(const QString &option, const QString &list,
                                 const QStringList &accepted)
{
    QStringList found;
    // Empty items are skipped, so "a,,b" reads as two names and an empty list gives an empty
    // result rather than a failure. Duplicates are kept.
    for (const QString &given : list.split(u',', Qt::SkipEmptyParts)) {
        const auto match
                = std::find_if(accepted.begin(), accepted.end(), [&given](const QString &name) {
                      return name.compare(given.trimmed(), Qt::CaseInsensitive) == 0;
                  });
        if (match == accepted.end()) {
            sayWrong(QStringLiteral("Arquivo desconhecido em --%1: \"%2\". Aceitos: %3 ou all.")
                             .arg(option, given.trimmed(), accepted.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        found.append(*match);
    }
    return found;
}

bool present(const QStringList &missing)
{
    if (missing.isEmpty())
        return true;
    sayWrong(QStringLiteral("Faltam opções obrigatórias: %1.")
                     .arg(missing.join(QStringLiteral(", "))));
    return false;
}

} // namespace CommandLineValue
