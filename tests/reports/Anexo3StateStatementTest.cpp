/*
 * Builds the settings of every layout and checks the SQL that TDmMontaAnexo3::GetFiltro produces
 * for them. everySetting() enumerates the configurations, and EveryStatementRuns executes each
 * distinct statement once on the current or previous fixture. The second test pins the exact text
 * of two statements after whitespace is simplified.
 */
#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/AccountCondition.h"
#include "reports/TDmMontaAnexo3.h"

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// The settings of every layout the program has: the standard layout and each state's, with
// each combination of the RO parameters and an account list or an empty one for PI and RO.
std::vector<Anexo3Settings> everySetting(int ano)
{
    // Column expression handed to AccountCondition::build; its trailing blanks are kept as given.
    const QString vinculo = u"(Y.VINGRUPO||Y.VINCODIGO)  "_s;
    std::vector<Anexo3Settings> settings;
    // A single base is mutated and pushed repeatedly, and each push_back copies it. Fields set
    // earlier carry into later settings, such as the PI conditions into the RO ones of the same
    // round.
    Anexo3Settings base;
    base.vAno = ano;
    base.MES = u"03"_s;
    base.vLayoutStn = u"N"_s;
    for (const QString &uf : {u"SP"_s, u"RS"_s, u"GO"_s}) {
        base.vUF = uf;
        settings.push_back(base);
    }
    // RS is added a second time with layout "S", then the layout goes back to "N" for PI and RO.
    base.vUF = u"RS"_s;
    base.vLayoutStn = u"S"_s;
    settings.push_back(base);
    base.vLayoutStn = u"N"_s;
    // Two rounds, the second with an empty list, so both a filled and an empty AccountCondition
    // are exercised.
    for (const QString &contas : {u"0101;0202"_s, QString()}) {
        base.vUF = u"PI"_s;
        base.vFiltroPiNovo = AccountCondition::build(vinculo, contas);
        base.vFiltroPiAntigo = base.vFiltroPiNovo;
        settings.push_back(base);
        base.vUF = u"RO"_s;
        base.vFiltroPacs2018 = base.vFiltroPiNovo;
        // 2 × 2 × 2 × 2 = 16 RO settings per round, for 3 + 1 + 2 × (1 + 16) = 38 settings per
        // year.
        for (const QString &irrf : {u"S"_s, u"N"_s})
            for (const QString &pacs : {u"S"_s, u"N"_s})
                for (const QString &reDesp : {u"R"_s, u"D"_s})
                    for (const QString &contr :
                         {QString(), u" AND (Y.CODRE NOT LIKE '1218.03%') "_s}) {
                        base.vIRRF = irrf;
                        base.vPACS = pacs;
                        base.vPacsReDesp = reDesp;
                        base.vFiltroContr = contr;
                        settings.push_back(base);
                    }
    }
    return settings;
}

// Only running a statement proves it: every statement of every layout and year, for the current
// and the previous year's database, runs on the fixture and yields months and amounts.
TEST(Anexo3StateStatementTest, EveryStatementRuns)
{
    FixtureDatabase current({u"basic.sql"_s, u"anexo3_estados.sql"_s});
    FixtureDatabase previous({u"basic.sql"_s, u"anexo3_estados_anterior.sql"_s});
    // Holds each SQL text already executed, so identical statements from different settings run
    // only once.
    std::set<QString> run;
    for (const int ano : {2019, 2020}) {
        for (const Anexo3Settings &settings : everySetting(ano)) {
            // Every generated setting must map to a layout before its statements are requested.
            ASSERT_TRUE(TDmMontaAnexo3::layout(settings).has_value());
            for (int codigo = 1; codigo <= 60; ++codigo) {
                // true asks for the current year with "<=" "03", and false for the previous year
                // with ">=" "4", each run on the matching fixture.
                for (const bool atual : {true, false}) {
                    const QString sql = TDmMontaAnexo3::GetFiltro(settings, codigo, atual,
                                                                  atual ? u"<="_s : u">="_s,
                                                                  atual ? u"03"_s : u"4"_s);
                    // An empty text means that code has no statement in this layout.
                    if (sql.isEmpty() || !run.insert(sql).second)
                        continue;
                    SCOPED_TRACE(sql.toStdString());
                    Query query((atual ? current : previous).connection(), sql);
                    ASSERT_NO_THROW(query.execute());
                    // Each statement must return columns named MES and VALOR.
                    EXPECT_GE(query.columnIndex(u"MES"), 0);
                    EXPECT_GE(query.columnIndex(u"VALOR"), 0);
                    // Fetches every row, so the whole result is read, not only the execution.
                    while (query.next()) { }
                }
            }
        }
    }
    std::cout << "[          ] " << run.size() << " distinct statements run\n";
    // Fails if the settings above yield 150 or fewer distinct statements.
    EXPECT_GT(run.size(), 150u);
}

// The statements of their own, as the layouts give them (runs of blanks are insignificant).
TEST(Anexo3StateStatementTest, TheFundebLossAndThePacsExpenditureStatements)
{
    Anexo3Settings rs;
    rs.vAno = 2020;
    rs.vLayoutStn = u"N"_s;
    rs.vUF = u"RS"_s;
    // The two halves joined by UNION ALL, so that equal rows of both count twice.
    EXPECT_EQ(TDmMontaAnexo3::GetFiltro(rs, 51, false, u">="_s, u"4"_s).simplified(),
              u"WITH RECURSIVE TAB AS ( SELECT right('00'||EXTRACT(MONTH FROM A.DTLAN),2) AS MES, "
              "SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON b.FICHA = a.ficha INNER "
              "JOIN RECTAB C ON C.CODRE = B.CODRE INNER JOIN RECTAB Z ON Z.CODRE = C.CODRE_ORIGEM "
              "WHERE EXTRACT(MONTH FROM A.DTLAN) >= '4' AND B.EXTRA = 'N' AND C.TIPO = 'A' AND "
              "(B.CODRE NOT LIKE '9%') AND (Z.CODRENUMERO LIKE '175801%') AND B.FONCODIGO = "
              "'0031' GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM A.DTLAN),2) AS "
              "MES, SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.ficha "
              "INNER JOIN RECTAB C ON C.CODRE = B.CODRE INNER JOIN RECORC_DEDUCOES D ON "
              "D.CODRE_REF = B.CODRE INNER JOIN RECDIS W ON W.FICHA = D.FICHA INNER JOIN RECTAB Y "
              "ON Y.CODRE = W.CODRE INNER JOIN RECTAB Z ON Z.CODRE = Y.CODRE_ORIGEM WHERE "
              "EXTRACT(MONTH FROM A.DTLAN) >= '4' AND B.EXTRA = 'N' AND C.TIPO = 'A' AND B.CODRE "
              "LIKE '95%' AND B.FONCODIGO = '0031' AND ( (Z.CODRENUMERO LIKE '175801%') OR "
              "(Z.CODRENUMERO LIKE '1112011%') OR (Z.CODRENUMERO LIKE '171%') OR (Z.CODRENUMERO "
              "LIKE '172%') ) GROUP BY 1 ) SELECT MES, SUM(VALOR) AS VALOR FROM TAB GROUP BY 1"_s);

    // Copies rs, so year 2020 and layout "N" carry over; only the state and the PACS parameters
    // change.
    Anexo3Settings ro = rs;
    ro.vUF = u"RO"_s;
    ro.vPACS = u"S"_s;
    ro.vPacsReDesp = u"D"_s;
    // The appropriation's alterations take the months' comparison, ">=" for the previous year.
    EXPECT_EQ(TDmMontaAnexo3::GetFiltro(ro, 30, false, u">="_s, u"4"_s).simplified(),
              u"WITH RECURSIVE PACS as ( SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) AS "
              "MES, COALESCE(SUM(A.VADEM),0) AS VALOR, 0 AS VALOR_DOTACAO FROM VIEWLIQ A INNER "
              "JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = B.FICHA WHERE "
              "(Y.EXTRA = 'N') AND (B.TPEM <> 'RD') AND (NOT EXISTS (SELECT Z.PKEMP FROM DESPES Z "
              "WHERE Z.VADEM < 0 AND EXISTS (SELECT Y.PKEMP FROM DESPES Y WHERE Y.TPEM = 'RD' AND "
              "Y.PKEMP = Z.PKEMPA) AND Z.PKEMP = A.PKEMP)) AND (EXTRACT(MONTH FROM A.DATAE) >= "
              "'4') AND (B.CATEC LIKE '3.1%') AND (Y.FONCODIGO IN ('07','27','28')) AND "
              "(Y.FONRO IN (9, 10, 11)) GROUP BY 1 UNION ALL SELECT '' AS MES, 0 AS VALOR, "
              "COALESCE(SUM(Y.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z INNER JOIN "
              "DESDIS X ON X.FICHA = Z.FICHA WHERE X.EXTRA = 'N' AND (EXTRACT(MONTH FROM "
              "Z.DTLAN) >= '4') AND (X.FONCODIGO IN ('07','27','28')) AND (X.FONRO IN (9, 10, "
              "11)) AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO FROM DESDIS Y WHERE Y.EXTRA "
              "= 'N' AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) GROUP BY "
              "Y.FICHA ) SELECT MES, SUM(VALOR) AS VALOR , SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
              "FROM PACS group by 1"_s);
}

} // namespace
