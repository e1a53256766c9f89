/*
 * Checks the statements that build the annex III figures. One test compares the text from
 * TDmMontaAnexo3::GetFiltro, with blanks folded, against a fixed statement, and checks that a year
 * other than 2020 yields an empty one. The other runs the statement of Anexo3Template::semPrevisao
 * on a database loaded from two scripts and gathers its totals by month.
 */
#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/Anexo3Template.h"
#include "reports/TDmMontaAnexo3.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs of blanks are insignificant in the statements.
QString blanksFolded(const QString &sql)
{
    // QString::simplified trims both ends and turns each run of whitespace, line breaks included,
    // into one space, so the generated text may wrap and indent freely while the expected text
    // must use single spaces.
    return sql.simplified();
}

TEST(Anexo3StatementTest, RppsRowOf2020WithForecastAndEntityJoin)
{
    Anexo3Settings settings;
    settings.vAno = 2020;
    settings.vLayoutStn = u"S"_s;
    settings.vUF = u"RS"_s;
    settings.MES = u"03"_s;
    // PREVISAO_RECEITA is fed by three selects joined by UNION ALL: the month revenue of the
    // codes, the month revenue of the '9' codes whose deducted record (FICHADEDUZ) has those
    // codes, and the dotation per FICHA under an empty month; the outer select sums VALOR and
    // VALOR_DOTACAO per month.
    const QString expected
            = u"WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM "
              "Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z INNER "
              "JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = "
              "Y.EMPRESA WHERE Y.EXTRA = 'N' AND (Y.CODRE LIKE '1218.01%' OR Y.CODRE LIKE "
              "'1218.02%') AND (T.TIPO = 8) AND EXTRACT(MONTH FROM Z.DTLAN) <= '03' GROUP BY 1 "
              "UNION ALL SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) "
              "as VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = "
              "Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ INNER JOIN TABEMPRESA T ON "
              "T.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND (Y.CODRE LIKE '9%') AND (Y.CODRE "
              "NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') AND "
              "(X.CODRE LIKE '1218.01%' OR X.CODRE LIKE '1218.02%') AND (T.TIPO = 8) AND "
              "EXTRACT(MONTH FROM Z.DTLAN) <= '03' GROUP BY 1 UNION ALL SELECT '' AS MES, 0 AS "
              "VALOR, COALESCE(SUM(Y.TOTOR) + COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER "
              "JOIN RECDIS X ON X.FICHA = Z.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = "
              "X.EMPRESA WHERE X.EXTRA = 'N' AND (X.CODRE LIKE '1218.01%' OR X.CODRE LIKE "
              "'1218.02%') AND (T.TIPO = 8) AND EXTRACT(MONTH FROM Z.DTLAN) <= '03' AND Y.FICHA "
              "= Z.FICHA), 0), 0) as VALOR_DOTACAO FROM RECDIS Y INNER JOIN TABEMPRESA T ON "
              "T.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND (Y.CODRE LIKE '1218.01%' OR "
              "Y.CODRE LIKE '1218.02%') AND (T.TIPO = 8) GROUP BY Y.FICHA ) SELECT MES, "
              "SUM(VALOR) AS VALOR , SUM(VALOR_DOTACAO) AS VALOR_DOTACAO FROM PREVISAO_RECEITA "
              "GROUP BY 1"_s;
    // The comparison "<=" and the month "03" passed here reappear as EXTRACT(MONTH FROM Z.DTLAN)
    // <= '03' in each dated condition of the statement.
    EXPECT_EQ(blanksFolded(TDmMontaAnexo3::GetFiltro(settings, 26, true, u"<="_s, u"03"_s)),
              expected);
    // Another year, or a state layout the program does not have, gives no statement.
    settings.vAno = 2021;
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(settings, 26, true, u"<="_s, u"03"_s).isEmpty());
}

TEST(Anexo3StatementTest, WithoutForecastTheMonthsOnly)
{
    FixtureDatabase database({u"basic.sql"_s, u"anexo3.sql"_s});
    const Anexo3Condition iptu = Anexo3Condition::of(Anexo3Codes {.anyOf = {u"1118.01.1%"_s}});
    Query query(database.connection(), Anexo3Template::semPrevisao(iptu, u"<="_s, u"03"_s));
    query.execute();
    std::map<QString, double> months;
    while (query.next()) {
        // Exactly two columns, month and value: without the forecast there is no VALOR_DOTACAO
        // column.
        ASSERT_EQ(query.columnCount(), 2);
        months[query.value(0).toString()] = query.value(1).toDouble();
    }
    // The expected map has no "02" key, so February must yield no row at all rather than a row of
    // zero.
    EXPECT_EQ(months, (std::map<QString, double> {{u"01"_s, 100}, {u"03"_s, 220}}));
}

} // namespace
