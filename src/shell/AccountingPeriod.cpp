#include "AccountingPeriod.h"

namespace AccountingPeriod {

namespace {

bool inYear(const QDate &date, const QString &year)
{
    return year.size() != 4 || QString::number(date.year()) == year;
}

} // namespace

std::optional<QString> periodRefusal(const QDate &start, const QDate &end, const QString &year)
{
    if (start.isValid() && end.isValid() && start <= end && inYear(start, year)
        && inYear(end, year))
        return std::nullopt;
    return QStringLiteral("Período Inválido! Informe datas do Exercício (%1) com a data inicial "
                          "menor ou igual à final.")
            .arg(year);
}

std::optional<QString> endDateRefusal(const QDate &end, const QString &year)
{
    if (end.isValid() && inYear(end, year))
        return std::nullopt;
    return QStringLiteral("Data Final Inválida! Informe uma data do Exercício (%1).").arg(year);
}

} // namespace AccountingPeriod
