#include "googletest.h"

#include "TestEnvironment.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/RetornaCaminho.h"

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
    // The town hall's eleven revenue lines and two of every other entity, one collection per
    // entity and month, every analytic code of the chart in use.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECDIS")).toInt(), 25);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECEIT")).toInt(), 24);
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
    // One commitment per entity and month, each settled and paid in full.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt(), 24);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B "
                                    "ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                    "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                    "AND V.VINCODIGO = A.VINCODIGO"))
                      .toInt(),
              24);
    EXPECT_EQ(single(QStringLiteral("SELECT MAX(DATAE) FROM VIEWLIQ")).toDate().month(), 3);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES D WHERE D.VADEM <> (SELECT "
                                    "SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = "
                                    "D.PKEMP)"))
                      .toInt(),
              0);
    // A decree per entity and month; the payments view holds every payment.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADDECRETO")).toInt(), 24);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG")).toInt(), 24);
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
