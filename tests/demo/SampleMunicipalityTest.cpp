#include "googletest.h"

#include "TestEnvironment.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/RetornaCaminho.h"
#include "shell/Tdm.h"

namespace {

class SampleMunicipalityTest : public ::testing::Test
{
protected:
    ~SampleMunicipalityTest() override { ProgramFolder::reset(); }

    Value single(const QString &sql)
    {
        Connection connection(
                AccountingDatabase::parameters(m_sample.databasePath(QStringLiteral("2019"))));
        Query query(connection, sql);
        query.execute();
        EXPECT_TRUE(query.next()) << sql.toStdString();
        return query.value(0);
    }

    const QString m_folder = TestEnvironment::newFolder() + QStringLiteral("/sample/");
    SampleMunicipality m_sample {m_folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                 QStringLiteral(ZOBRIA_DEMO_DIR)};
};

TEST_F(SampleMunicipalityTest, TinyYearPassesTheSchemaGateWithItsEntitiesAndGroups)
{
    ASSERT_TRUE(m_sample.build({.months = 3, .entities = 8, .rowsPerMonth = 1}));

    EXPECT_EQ(single(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toInt(), 12532);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt(), 8);
    // All eight in the consolidated group, all but the council in the executive's.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM TABEMPREL")).toInt(), 15);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM TABEMPREL WHERE GRUPO = 2 "
                                    "AND EMPRESA = 2"))
                      .toInt(),
              0);
    // The town hall's eleven revenue lines, its four FUNDEB deduction lines, two of every
    // other entity and the pension institute's contributions; one collection per entity and
    // month (none on a transfer in these months, so no deduction) and the institute's three
    // contributions; every analytic code of the chart in use. Besides, the town hall's credit
    // operation, one line collected once.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECDIS")).toInt(), 31);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECEIT")).toInt(), 28);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECTAB A WHERE A.TIPO = 'A' AND NOT "
                                    "EXISTS (SELECT 1 FROM RECDIS D WHERE D.CODRE = A.CODRE)"))
                      .toInt(),
              0);
    // The first quarter is closed.
    EXPECT_EQ(single(QStringLiteral("SELECT MIN(TRAVA) FROM TABEMPRESA")).toDate(),
              QDate(2019, 3, 31));
    EXPECT_EQ(single(QStringLiteral("SELECT MAX(TRAVADIARIO) FROM TABEMPRESA")).toDate(),
              QDate(2019, 3, 31));
    EXPECT_EQ(single(QStringLiteral("SELECT TABEMPRESA.NOME FROM CADCLI INNER JOIN TABEMPRESA "
                                    "ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"))
                      .toString(),
              QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO"));
    EXPECT_EQ(single(QStringLiteral("SELECT MEXER FROM CADCLI")).toString(),
              QStringLiteral("2019"));
    // One commitment per entity and month, each settled and paid in full; the payroll: per
    // entity and month salaries and employer's contributions (8 x 3 x 2), and the institute's
    // retirements and pensions (3 x 2); the four capital commitments, settled, not paid; and
    // the councillors' subsidy of each month (3).
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt(), 85);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B "
                                    "ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                    "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                    "AND V.VINCODIGO = A.VINCODIGO"))
                      .toInt(),
              85);
    EXPECT_EQ(single(QStringLiteral("SELECT MAX(DATAE) FROM VIEWLIQ")).toDate().month(), 3);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES D WHERE D.VADEM <> (SELECT "
                                    "SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = "
                                    "D.PKEMP)"))
                      .toInt(),
              0);
    // A decree per entity and month; the payments view holds every payment: the 24 purchases,
    // the salaries (24), the employer's contributions settled in February and March (16) and
    // the institute's retirements and pensions (6). March's contributions stay open.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADDECRETO")).toInt(), 24);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG")).toInt(), 70);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES D WHERE NOT EXISTS (SELECT 1 "
                                    "FROM VIEWLIQ L WHERE L.PKEMP = D.PKEMP)"))
                      .toInt(),
              8);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DOTAC IS NULL")).toInt(), 0);
    // The executive has rows in each court code list, the consolidated group in some.
    for (const char *list :
         {"FUNCAO FUNCTIPO FUNCCODENTGRP", "ORGAO ORGTIPO ORGCODENTGRP",
          "PROGRAMA PROGTIPO PROGCODENTGRP", "PROJATIV PROJTIPO PROJCODENTGRP",
          "RUBRICA RUBRTIPO RUBRCODENTGRP", "SUBFUNCAO SUBFUNCTIPO SUBFUNCENTGRP",
          "UNIORCAM UNITIPO UNICODENTGRP"}) {
        const QStringList names = QString::fromLatin1(list).split(u' ');
        EXPECT_GT(single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_%1 WHERE %2 = 'E' AND %3 = 1")
                                 .arg(names.at(0), names.at(1), names.at(2)))
                          .toInt(),
                  0)
                << list;
    }
    EXPECT_GT(
            single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_ORGAO WHERE ORGTIPO = 'G'")).toInt(),
            0);
    EXPECT_TRUE(single(QStringLiteral("SELECT LOGO FROM LOGO WHERE MOSTRA = 'S'"))
                        .toBytes()
                        .startsWith("\x89PNG"));
}

TEST_F(SampleMunicipalityTest, PrefectureHasItsResponsiblePersonsAmongTheCreditors)
{
    ASSERT_TRUE(m_sample.build({.months = 1, .entities = 2, .rowsPerMonth = 0}));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_CADASTRO K WHERE K.EMPRESA = 1 "
                                    "AND EXISTS (SELECT 1 FROM DESFOR D WHERE D.CODIF = "
                                    "K.CODIF_CONTABILISTA AND D.CRCINSC = K.CRC_CONTABILISTA)"))
                      .toInt(),
              1);
    // The seven persons are creditors.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(DISTINCT D.CODIF) FROM KOVAL_CADASTRO K "
                                    "JOIN DESFOR D ON D.CODIF IN (K.CODIF_RESPENTE, "
                                    "K.CODIF_RESPENTE_EPOCA, K.CODIF_EMPRESA_PREST, "
                                    "K.CODIF_RESPEMP_PREST, K.CODIF_RESPGERADADOS, "
                                    "K.CODIF_CONTABILISTA, K.CODIF_CONTRINT)"))
                      .toInt(),
              7);
    EXPECT_EQ(
            single(QStringLiteral("SELECT NOME_CONT FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
            QStringLiteral("LUCIANA BERTOLDI"));
}

TEST_F(SampleMunicipalityTest, ResolverFindsTheDatabaseAndDataFolders)
{
    m_sample.build({.months = 12, .entities = 2, .rowsPerMonth = 0});
    ProgramFolder::setPath(m_folder);

    const QString year = m_sample.dataFolder() + QStringLiteral("ARQ2019\\");
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), year);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("D")), year);
    const IniFile kovalParam(m_sample.yearFolder(QStringLiteral("2019"))
                             + QStringLiteral("KOVALPARAM.INI"));
    EXPECT_EQ(kovalParam.ReadString(QStringLiteral("KOVAL"), QStringLiteral("GERAPADPOR"), {}),
              QStringLiteral("ENTIDADE"));
}

// The fiscal statements read twelve months back from any month of the year, so both years are
// booked month by month: revenue on the net current revenue's codes with the FUNDEB deduction,
// each entity's settled personnel expense, the institute's retirements and pensions in its units
// of court codes 05 and 07, the consortium's balances.
TEST_F(SampleMunicipalityTest, BothYearsHaveEveryMonthBookedForTheFiscalStatements)
{
    ASSERT_TRUE(m_sample.build({.months = 12, .entities = 5, .rowsPerMonth = 11}));
    ProgramFolder::setPath(m_folder);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("BA")),
              m_sample.dataFolder() + QStringLiteral("ARQ2018\\"));
    {
        // The main data module finds the previous year and the national chart where it looks.
        Tdm data;
        Query previousYear(data.ConexaoAnt, QStringLiteral("SELECT MEXER FROM CADCLI"));
        previousYear.execute();
        ASSERT_TRUE(previousYear.next());
        EXPECT_EQ(previousYear.value(0).toString(), QStringLiteral("2018"));
        Query categories(data.ConexaoPCASP, QStringLiteral("SELECT COUNT(*) FROM TABCATEC "
                                                           "WHERE UF = 'ZZ' AND ANO = '2019'"));
        categories.execute();
        ASSERT_TRUE(categories.next());
        EXPECT_GT(categories.value(0).toInt64(), 0);
    }

    const struct
    {
        const char *what;
        const char *sql;
        int perMonth;
    } checks[] = {
            {"collections of transfers",
             "SELECT COUNT(DISTINCT Y.CODRE) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = "
             "Z.FICHA "
             "WHERE Y.EXTRA = 'N' AND Y.CODRE LIKE '17%' AND Z.VAREC > 0 AND "
             "EXTRACT(MONTH FROM Z.DTLAN) = ?",
             4},
            {"FUNDEB deductions of resource 0031",
             "SELECT COUNT(*) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN "
             "RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.CODRE LIKE '95%' AND Y.FONCODIGO = '0031' "
             "AND X.CODRE LIKE '17%' AND Z.VAREC < 0 AND EXTRACT(MONTH FROM Z.DTLAN) = ?",
             4},
            {"entities with settled salaries",
             "SELECT COUNT(DISTINCT C.EMPRESA) FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = "
             "A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE B.CATEC LIKE '3.1.90.11%' "
             "AND EXTRACT(MONTH FROM A.DATAE) = ?",
             5},
            {"retirements and pensions of the RPPS",
             "SELECT COUNT(DISTINCT TU.CODTCE) FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = "
             "A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA T ON "
             "T.EMPRESA = C.EMPRESA INNER JOIN TABUNIDADE TU ON TU.CODLO = C.CODLO WHERE "
             "T.TIPO = 8 AND TU.CODTCE IN ('05', '07') AND EXTRACT(MONTH FROM A.DATAE) = ?",
             2},
            {"contributions to the RPPS",
             "SELECT COUNT(*) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN "
             "TABEMPRESA T ON T.EMPRESA = Y.EMPRESA WHERE T.TIPO = 8 AND Y.CODRE LIKE '1218.01%' "
             "AND EXTRACT(MONTH FROM Z.DTLAN) = ?",
             1},
            {"consortium balances",
             "SELECT COUNT(*) FROM CONPLA_TCE_MES BAL INNER JOIN CONPLA_TCE CNT ON CNT.BALCO = "
             "BAL.BALCO WHERE CNT.TIPO = 'A' AND BAL.BALCO LIKE '8532402%' AND BAL.CREDI > 0 AND "
             "BAL.MES = ?",
             2},
    };
    for (const QString &year : {QStringLiteral("2018"), QStringLiteral("2019")}) {
        Connection connection(AccountingDatabase::parameters(m_sample.databasePath(year)));
        const auto value = [&connection](const QString &sql) {
            Query query(connection, sql);
            query.execute();
            EXPECT_TRUE(query.next()) << sql.toStdString();
            return query.value(0);
        };
        EXPECT_EQ(value(QStringLiteral("SELECT MEXER FROM CADCLI")).toString(), year);
        for (const auto &check : checks) {
            Query query(connection, QString::fromLatin1(check.sql));
            for (int month = 1; month <= 12; ++month) {
                query.bindAll({month});
                query.execute();
                ASSERT_TRUE(query.next());
                EXPECT_EQ(query.value(0).toInt64(), check.perMonth)
                        << year.toStdString() << ' ' << check.what << " in month " << month;
                query.close();
            }
        }
        // December's employer's contributions are still open at the end of the year.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM DESPES D WHERE D.CATEC = "
                                       "'3.1.90.13.00' AND NOT EXISTS (SELECT 1 FROM VIEWLIQ L "
                                       "WHERE L.PKEMP = D.PKEMP)"))
                          .toInt64(),
                  5);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PARAMSTN")).toInt64(), 1);
        EXPECT_EQ(
                value(QStringLiteral("SELECT ASSINA1 FROM PARAMRELATORIO WHERE ID = 1")).toString(),
                QStringLiteral("S"));
    }
}

TEST_F(SampleMunicipalityTest, AnUnchangedBuildIsKeptAndANewScaleRebuilds)
{
    EXPECT_TRUE(m_sample.build({.months = 1, .entities = 2, .rowsPerMonth = 0}));
    EXPECT_FALSE(m_sample.build({.months = 1, .entities = 2, .rowsPerMonth = 0}));
    EXPECT_TRUE(m_sample.build({.months = 1, .entities = 3, .rowsPerMonth = 0}));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt(), 3);
}

TEST_F(SampleMunicipalityTest, ProcurementYearHasSentAndOpenTendersAndContracts)
{
    ASSERT_TRUE(m_sample.build({.months = 1, .entities = 5, .rowsPerMonth = 1, .tenders = 20}));

    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADLIC")).toInt(), 20);
    // Every tender not fourth from the first closes two months after its publication; those
    // closed by June were sent on 30 June.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S' "
                                    "AND DTENVIO_TCE = '2019-06-30'"))
                      .toInt(),
              11);
    // A contract for each closed tender but the two annulled ones.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS")).toInt(), 13);
    EXPECT_EQ(
            single(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE ENVIOU_TCE = 'S'")).toInt(),
            1);
    EXPECT_EQ(
            single(QStringLiteral("SELECT COUNT(*) FROM COMISSAO WHERE PORTARIA IS NULL")).toInt(),
            0);
}

} // namespace
