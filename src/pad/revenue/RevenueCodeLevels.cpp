/*
 * Builds SQL text that matches a line's revenue code with the chart rows of a caller-given alias
 * by level. countsFor puts levelCodeOf's CASE behind synthetic rows and the whole code behind
 * analytic ones, and isUsable checks the code against an analytic chart row.
 */
#include "RevenueCodeLevels.h"

namespace {

// Each entry's significant characters plus its filler make 23, the mask's length; level 5 of
// 1234.56.7.8.90.12.34.56 is 1234.56.0.0.00.00.00.00.
struct Level
{
    int significant;
    const char *filler;
};

const Level levels[RevenueCodeLevels::count - 1] = {
        {1, "000.00.0.0.00.00.00.00"},
        {2, "00.00.0.0.00.00.00.00"},
        {3, "0.00.0.0.00.00.00.00"},
        {4, ".00.0.0.00.00.00.00"},
        {7, ".0.0.00.00.00.00"},
        {9, ".0.00.00.00.00"},
        {11, ".00.00.00.00"},
        {14, ".00.00.00"},
        {17, ".00.00"},
        {20, ".00"},
};

// The code from its character `from` on.
QString wholeCode(const QString &code, int from)
{
    // With from 2, as the deduction tree uses it, the expression becomes SUBSTRING(code FROM 2),
    // dropping the leading character.
    return from == 1 ? code : QStringLiteral("SUBSTRING(%1 FROM %2)").arg(code).arg(from);
}

} // namespace

QString RevenueCodeLevels::levelCodeOf(const QString &code, const QString &chartAlias, int from)
{
    const QString level = chartAlias + QStringLiteral(".NIVEL = ");
    const QString start = QString::number(from);
    QString sql = QStringLiteral("CASE");
    for (int k = 1; k < count; ++k) {
        const Level &l = levels[k - 1];
        sql += QStringLiteral(" WHEN %1%2 THEN SUBSTRING(%3 FROM %4 FOR %5) || '%6'")
                       .arg(level)
                       .arg(k)
                       .arg(code, start)
                       .arg(l.significant)
                       .arg(QLatin1String(l.filler));
    }
    // A chart NIVEL outside 1 to 11 matches no WHEN, so the CASE yields null and the synthetic row
    // takes no line.
    return sql
           + QStringLiteral(" WHEN %1%2 THEN %3 END")
                     .arg(level)
                     .arg(count)
                     .arg(wholeCode(code, from));
}

QString RevenueCodeLevels::countsFor(const QString &code, const QString &chartAlias, int from)
{
    return QStringLiteral("%1.CODRE = CASE WHEN %1.TIPO = 'A' THEN %2 ELSE %3 END")
            .arg(chartAlias, wholeCode(code, from), levelCodeOf(code, chartAlias, from));
}

QString RevenueCodeLevels::isUsable(const QString &code)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM RECTAB U WHERE U.CODRE = %1 AND U.TIPO = 'A' "
                          "AND U.NIVEL BETWEEN 1 AND %2)")
            .arg(code)
            .arg(count);
}
