/*
 * Builds the month-column names and the labels of the twelve-month window that counts back from
 * the reference month.
 */
#include "LineTableMonths.h"

namespace LineTableMonths {

std::array<qint64, 12> labels(int referenceMonth, int year)
{
    std::array<qint64, 12> result {};
    int month = referenceMonth;
    for (int column = 12; column >= 1; --column) {
        // Crossing January wraps to December of the year before. Reference 2/2020 gives MES11
        // 12020 and MES10 122019.
        if (month <= 0) {
            month = 12;
            --year;
        }
        result[column - 1] = (QString::number(month) + QString::number(year)).toLongLong();
        --month;
    }
    return result;
}

QString column(int number)
{
    return QStringLiteral("MES") + QString::number(number);
}

} // namespace LineTableMonths
