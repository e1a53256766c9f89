#include "googletest.h"

#include "TestEnvironment.h"

#include "SampleMunicipality.h"

#include "export/ExportRunObserver.h"
#include "pad/previous_year/BvmovAntBuilder.h"
#include "platform/dataset/Field.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "reports/AnexoValor.h"
#include "reports/TDMRGF_DividaConsolidada.h"
#include "reports/TDM_RGF_DispCaixa.h"
#include "reports/TdmRGF_Garantia.h"
#include "reports/TdmRGF_OperCredito.h"
#include "reports/TdmRGF_Restos.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/RetornaCaminho.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The detail lines of a PAD file: without its header and trailer.
QStringList detailLines(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    return lines.mid(1, lines.size() - 2);
}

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
    // contributions; the town hall's fourteen lines of the RS statement with one collection a
    // month; every analytic code of the chart in use. Besides, the town hall's credit
    // operation, one line collected once, and the six credit-operation lines of the RGF annexes,
    // each collected once.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECDIS")).toInt(), 51);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM RECEIT")).toInt(), 76);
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
    // retirements and pensions (3 x 2); the four capital commitments, settled, not paid; the
    // councillors' subsidy of each month (3). Besides, the three commitments with amounts
    // payable of the RGF annex VII, without a creditor, settlement or payment.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM DESPES")).toInt(), 88);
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
              11);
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

    // The closed year's expenditure files of the town hall: a quarter of its first commitment
    // annulled, and a commitment carried over from 2017, settled and paid in 2018.
    const QString previous = m_sample.previousYearFolder();
    const QStringList commitments = detailLines(previous + QStringLiteral("EMPENHO.txt"));
    EXPECT_EQ(commitments.filter(QRegularExpression(QStringLiteral("^.{44}0002018.{27}-"))).size(),
              1);
    for (const char *file : {"LIQUIDAC.txt", "PAGAMENT.txt"}) {
        const QStringList lines = detailLines(previous + QString::fromLatin1(file));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^0002017000901"))).size(), 1)
                << file;
    }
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
            // The four transfers with a FUNDEB deduction, the individual amendments and the
            // FUNDEB receipts of the RS statement.
            {"collections of transfers",
             "SELECT COUNT(DISTINCT Y.CODRE) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = "
             "Z.FICHA "
             "WHERE Y.EXTRA = 'N' AND Y.CODRE LIKE '17%' AND Z.VAREC > 0 AND "
             "EXTRACT(MONTH FROM Z.DTLAN) = ?",
             6},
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

// A sample built by an earlier builder (here: of another scale) keeps what was changed in it
// when asked to, and is built anew otherwise.
TEST_F(SampleMunicipalityTest, AnOlderBuildIsKeptWithItsChangesWhenAsked)
{
    using Result = SampleMunicipality::Result;
    using Older = SampleMunicipality::OlderBuild;
    ASSERT_TRUE(m_sample.build({.months = 1, .entities = 2, .rowsPerMonth = 0}));
    const QString change = m_sample.dataFolder() + QStringLiteral("changed by the clerk.txt");
    QFile changed(change);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.close();

    EXPECT_EQ(m_sample.build({.months = 1, .entities = 3, .rowsPerMonth = 0}, Older::Keep),
              Result::OlderKept);
    EXPECT_TRUE(QFile::exists(change));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt(), 2);

    EXPECT_EQ(m_sample.build({.months = 1, .entities = 3, .rowsPerMonth = 0}, Older::Replace),
              Result::Built);
    EXPECT_FALSE(QFile::exists(change));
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
    // Situations: the five not closed open, the two annulled, the other thirteen closed; every
    // tender names its modality.
    EXPECT_EQ(single(QStringLiteral("SELECT LIST(COMP || ':' || N, ' ') FROM (SELECT COMP, "
                                    "COUNT(*) AS N FROM CADLIC GROUP BY COMP ORDER BY COMP)"))
                      .toString(),
              QStringLiteral("1:5 3:13 4:2"));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE LICIT IS NULL OR MODLIC "
                                    "IS NULL"))
                      .toInt(),
              0);
    // Each of the three items of a tender is charged to a budget line of the tender's entity
    // with the item's expense element.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADPROLIC I INNER JOIN CADLIC L ON "
                                    "L.NUMLIC = I.NUMLIC INNER JOIN DESDIS D ON D.FICHA = "
                                    "I.FICHA AND D.EMPRESA = L.EMPRESA AND D.ELEMENTO = "
                                    "I.ELEMENTO AND D.CATEGORIA IS NOT NULL"))
                      .toInt(),
              60);
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CADPROLIC")).toInt(), 60);
}

// The RGF annexes over the sample as the program opens it. Each bank account's detail row gets,
// in month m, credits of 1,000.00 x (account + m) + 0.17 x detail and debits of 610.00 x m +
// 0.03 x account: over three months 2,999.91 x account + 2,340.00 + 0.51 x detail.
TEST_F(SampleMunicipalityTest, TheRgfAnnexesPrintTheSampleFigures)
{
    ASSERT_TRUE(m_sample.build({.months = 3, .entities = 5, .rowsPerMonth = 1}));
    ProgramFolder::setPath(m_folder);
    Tdm dm;
    TDM_RGF_DispCaixa caixa(dm);
    const auto cash = [&caixa](RgfRamo ramo) {
        caixa.abre(ramo);
        return AnexoValor::soma(caixa.CdsDisp, u"TOTAL");
    };
    // The council's accounts 21 and 22.
    EXPECT_EQ(cash(RgfRamo::Legislativo), Decimal(13367715, 2));
    EXPECT_EQ(caixa.CdsDisp.RecordCount(), 2);
    // The institute's account 7 on 1111106...; its accounts 51 and 52 are not of the scheme.
    EXPECT_EQ(cash(RgfRamo::Rpps), Decimal(2333988, 2));
    // Accounts 1 (two details: a bank and an investment), 2, 3, 4, 31, 32, 41 and 42; account
    // 5 is not cash.
    EXPECT_EQ(cash(RgfRamo::Executivo), Decimal(49205097, 2));
    EXPECT_EQ(caixa.CdsDisp.RecordCount(), 9);

    TDMRGF_DividaConsolidada divida(dm);
    divida.Combo = QStringLiteral("1");
    divida.abre();
    // The January loan less the repayments of February and March; the March court order among
    // the journal's other obligations.
    EXPECT_EQ(divida.totais().FTotalGrupo1, Decimal(177495000, 2));
    ASSERT_TRUE(divida.CdsDiv.Locate(QStringLiteral("BALCO"), {QStringLiteral("2188104010000")}));
    EXPECT_EQ(divida.CdsDiv.FieldByName(u"SALDO").AsDecimal(), Decimal(4567890, 2));

    TdmRGF_Garantia garantia(dm);
    garantia.abre(RgfRamo::Executivo);
    EXPECT_EQ(AnexoValor::soma(garantia.cdsGarantia, u"VALOR"), Decimal(17000000, 2));
    EXPECT_EQ(AnexoValor::soma(garantia.cdsContrGar, u"VALOR"), Decimal(5000000, 2));
    garantia.abre(RgfRamo::Rpps);
    EXPECT_EQ(AnexoValor::soma(garantia.cdsGarantia, u"VALOR"), Decimal(100000, 2));
}

// The city hall's credit operations of February and its amounts payable at the year's end.
TEST_F(SampleMunicipalityTest, TheRgfAnnexesVIAndVIIPrintTheSampleFigures)
{
    ASSERT_TRUE(m_sample.build({.months = 3, .entities = 5, .rowsPerMonth = 1}));
    ProgramFolder::setPath(m_folder);
    Tdm dm;
    TdmRGF_OperCredito operacoes(dm);
    operacoes.abre(RgfRamo::Executivo);
    // I: 250.000 - 40.000 - 3.500 (deducted) - 15.000 (deduction) + 120.000 - 6.000 (deduction);
    // II: ARO 30.000 and contracts 75.000; V 9.000; VI the instalments 3.500.
    const TdmRGF_OperCredito::Totais &totais = operacoes.totais();
    EXPECT_EQ(totais.totalOperCred, Decimal(30550000, 2));
    EXPECT_EQ(totais.limite(), Decimal(41050000, 2));
    EXPECT_EQ(totais.totalARO, Decimal(3000000, 2));
    EXPECT_EQ(totais.outrasOperacoes(), Decimal(1250000, 2));

    TdmRGF_Restos restos(dm);
    restos.abre(RgfRamo::Executivo);
    EXPECT_EQ(AnexoValor::soma(restos.cdsRepasse, u"VALOR"), Decimal(3580100, 2));
    // Carried 45.600, of the year 18.750 processed and 6.500 + 22.000 not processed; the
    // payable dated after the year stays out.
    EXPECT_EQ(AnexoValor::soma(restos.cdsRestos, u"EXERCICIO_ANT"), Decimal(4560000, 2));
    EXPECT_EQ(AnexoValor::soma(restos.cdsRestos, u"EXERCICIO_ATU"), Decimal(4725000, 2));
    EXPECT_EQ(restos.cdsRestos.RecordCount(), 3);
    EXPECT_EQ(AnexoValor::soma(restos.cdsDisp, u"TOTAL"), Decimal(49205097, 2));
}

} // namespace

namespace {

// The closed year's export and its trial balances: the table built from the trial balances
// holds, for every analytic account and unit, the movements the export wrote.
TEST_F(SampleMunicipalityTest, TheBuilderFromTheTrialBalancesMatchesTheExport)
{
    ASSERT_TRUE(m_sample.build({.months = 1, .entities = 2, .rowsPerMonth = 3}));
    const QString folder = m_sample.previousYearFolder();
    QFile exported(folder + QStringLiteral("BVMOVANT_2018.TXT"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(exported.readAll()).split(QStringLiteral("\r\n"));
    const QString cnpj = lines.takeFirst().left(14);
    lines.removeLast();
    QStringList paths;
    for (int month = 2; month <= 10; month += 2)
        paths << folder
                         + QStringLiteral("BALANCETES/BAL_VER_%1.TXT")
                                   .arg(month, 2, 10, QChar(u'0'));
    paths << folder + QStringLiteral("BALANCETES/BVER_ENC_12.TXT");

    Connection connection(
            AccountingDatabase::parameters(m_sample.databasePath(QStringLiteral("2019"))));
    ExportRunObserver progress;
    BvmovAntBuilder builder(connection, {QStringLiteral("E"), 1},
                            {paths, BvmovAntPeriods::Mode::Bimestral, cnpj, QStringLiteral("2019")},
                            progress);
    const PreviousYearResult built = builder.CriaArquivoBVMOVANT();
    ASSERT_TRUE(built.ok) << built.message.toStdString();
    int analytic = 0;
    for (const QString &line : lines) {
        if (line.mid(20, 4) == u"0000")
            continue;
        ++analytic;
        const auto row = builder.rows().find({line.left(20), line.mid(20, 4)});
        ASSERT_NE(row, builder.rows().end()) << line.toStdString();
        QString amounts;
        for (int bimester = 0; bimester < 6; ++bimester) {
            for (int side : {bimester, 6 + bimester}) {
                amounts += QString::number(row->second.at(side)
                                                   .value_or(Decimal())
                                                   .rescaled(2)
                                                   .scaledValue())
                                   .rightJustified(13, u'0');
            }
        }
        EXPECT_EQ(amounts, line.mid(24)) << line.left(24).toStdString();
    }
    EXPECT_GT(analytic, 0);
}

} // namespace
