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
    const QString vinculo = u"(Y.VINGRUPO||Y.VINCODIGO)  "_s;
    std::vector<Anexo3Settings> settings;
    Anexo3Settings base;
    base.vAno = ano;
    base.MES = u"03"_s;
    base.vLayoutStn = u"N"_s;
    for (const QString &uf : {u"SP"_s, u"RS"_s, u"GO"_s}) {
        base.vUF = uf;
        settings.push_back(base);
    }
    base.vUF = u"RS"_s;
    base.vLayoutStn = u"S"_s;
    settings.push_back(base);
    base.vLayoutStn = u"N"_s;
    for (const QString &contas : {u"0101;0202"_s, QString()}) {
        base.vUF = u"PI"_s;
        base.vFiltroPiNovo = AccountCondition::build(vinculo, contas);
        base.vFiltroPiAntigo = base.vFiltroPiNovo;
        settings.push_back(base);
        base.vUF = u"RO"_s;
        base.vFiltroPacs2018 = base.vFiltroPiNovo;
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
    std::set<QString> run;
    for (const int ano : {2019, 2020}) {
        for (const Anexo3Settings &settings : everySetting(ano)) {
            ASSERT_TRUE(TDmMontaAnexo3::layout(settings).has_value());
            for (int codigo = 1; codigo <= 60; ++codigo) {
                for (const bool atual : {true, false}) {
                    const QString sql = TDmMontaAnexo3::GetFiltro(settings, codigo, atual,
                                                                  atual ? u"<="_s : u">="_s,
                                                                  atual ? u"03"_s : u"4"_s);
                    if (sql.isEmpty() || !run.insert(sql).second)
                        continue;
                    SCOPED_TRACE(sql.toStdString());
                    Query query((atual ? current : previous).connection(), sql);
                    ASSERT_NO_THROW(query.execute());
                    EXPECT_GE(query.columnIndex(u"MES"), 0);
                    EXPECT_GE(query.columnIndex(u"VALOR"), 0);
                    while (query.next()) { }
                }
            }
        }
    }
    std::cout << "[          ] " << run.size() << " distinct statements run\n";
    EXPECT_GT(run.size(), 150u);
}

} // namespace
