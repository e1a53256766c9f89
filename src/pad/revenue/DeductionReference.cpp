/*
 * Builds the SQL CASE that turns a deduction's reference code into its three-character reference,
 * one WHEN per prefix in the table.
 */
#include "DeductionReference.h"

namespace {

struct Reference
{
    const char *prefix;
    const char *code;
};

const Reference references[] = {{"91", "101"}, {"92", "102"}, {"93", "103"}, {"95", "105"},
                                {"96", "106"}, {"98", "108"}, {"991", "109"}};

} // namespace

QString DeductionReference::sqlCase(const QString &tipo, const QString &reference)
{
    QString sql = QStringLiteral("CASE");
    for (const Reference &r : references) {
        // The CASE takes the first WHEN that matches, but no prefix begins another, so the table's
        // order does not change the result.
        sql += QStringLiteral(" WHEN %1 = 'A' AND %2 LIKE '%3%' THEN '%4'")
                       .arg(tipo, reference, QLatin1String(r.prefix), QLatin1String(r.code));
    }
    return sql + QStringLiteral(" ELSE '000' END");
}
