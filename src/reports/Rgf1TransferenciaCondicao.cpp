/*
 * Builds the SQL fragments that pick out transfer revenues, each testing both the collection line
 * R and the deducted line T. In 2019 both sides use code 1718.08; in 2020 only the previous-year
 * side still does; later years use group 171 with kind 3110 on both.
 */
#include "Rgf1TransferenciaCondicao.h"

namespace {

const QString individuais2019
        = QStringLiteral(" ((R.CODRE LIKE '1718.08%') OR (T.CODRE LIKE '1718.08%')) ");
const QString individuaisDesde2020 = QStringLiteral(
        "(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3110%')) OR ((T.CODRE LIKE '171%') AND "
        "(T.COMPFR_STN LIKE '3110%'))) ");
const QString bancadaCondicao = QStringLiteral(
        "(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3120%')) OR ((T.CODRE LIKE '171%') AND "
        "(T.COMPFR_STN LIKE '3120%'))) ");

} // namespace

Rgf1TransferenciaCondicao Rgf1TransferenciaCondicao::individuais(int ano)
{
    return {ano == 2019 ? individuais2019 : individuaisDesde2020,
            ano == 2019 || ano == 2020 ? individuais2019 : u' ' + individuaisDesde2020};
}

Rgf1TransferenciaCondicao Rgf1TransferenciaCondicao::bancada()
{
    return {bancadaCondicao, bancadaCondicao};
}
