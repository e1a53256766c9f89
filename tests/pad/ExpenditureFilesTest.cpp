#include "ExpenditureGolden.h"
#include "FixtureDatabase.h"
#include "PadRunHarness.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/PadParameterSettings.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "platform/dataset/ClientDataSet.h"

#include <QFile>
#include <QStringList>

#include <memory>

namespace {

QString zeros(int n)
{
    return QString(n, u'0');
}

QString expenditureScript()
{
    QFile file(TestEnvironment::fixturesFolder() + QStringLiteral("/expenditure.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Entity 1 (type 1) of the fixture, a run for March 2019.
ExpenditureSettings marchOfEntityOne()
{
    ExpenditureSettings settings;
    settings.dtFim = QDate(2019, 3, 31);
    settings.FILTRO_EMPRESA = " AND (TABEMPRESA.EMPRESA = '1') ";
    settings.vSIAPC = "V";
    settings.vMunicipio = "TORVIA";
    settings.vCampoContrato = "CTR.CONTRATONUM";
    settings.empresa = 1;
    return settings;
}

void expectLines(const QStringList &written, const QStringList &expected)
{
    ASSERT_EQ(written.size(), expected.size()) << written.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written.at(i), expected.at(i)) << "line " << i + 1;
}

// The writers' lines straight from their queries, on one fixture database for the suite.
class ExpenditureFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(QStringList {"basic.sql", "expenditure.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.id;
        };
    }

    template<typename Writer>
    QStringList lines(Writer &writer, const PadQuery &query)
    {
        ClientDataSet dataSet;
        dataSet.SetConnection(&database->connection());
        query.openIn(dataSet);
        QStringList written;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            written << writer.line(dataSet);
        return written;
    }

    QStringList empenho(const ExpenditureSettings &settings)
    {
        EmpenhoFile writer(settings, recordFindings());
        return lines(writer, writer.query());
    }

    QStringList liquidac(const ExpenditureSettings &settings)
    {
        LiquidacFile writer(settings, recordFindings());
        return lines(writer, writer.query());
    }

    QStringList pagament(const ExpenditureSettings &settings, bool typeOneEntity)
    {
        ClientDataSet lookUp;
        PagamentFile writer(settings, lookUp, recordFindings());
        return lines(writer, writer.query(typeOneEntity));
    }

    bool typeOne(const ExpenditureSettings &settings)
    {
        ClientDataSet lookUp;
        lookUp.SetConnection(&database->connection());
        return PagamentFile(settings, lookUp).typeOneEntity();
    }

    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

TEST_F(ExpenditureFilesTest, EntityTypeLookUp)
{
    ExpenditureSettings settings = marchOfEntityOne();
    EXPECT_TRUE(typeOne(settings));
    settings.empresa = 2;
    EXPECT_FALSE(typeOne(settings));
    settings.porGrupo = true;
    settings.FILTRO_EMPRESA = " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)";
    EXPECT_TRUE(typeOne(settings));
    settings.FILTRO_EMPRESA = " AND (TABEMPRESA.EMPRESA=2)";
    EXPECT_FALSE(typeOne(settings));
}

TEST_F(ExpenditureFilesTest, PagamentOfOtherEntitiesKeepsEveryUnit)
{
    const QStringList written = pagament(marchOfEntityOne(), false);
    QStringList expected = ExpenditureGolden::pagament();
    // The payment of commitment 7 in the legislature's unit comes first.
    ASSERT_EQ(written.size(), expected.size() + 1);
    EXPECT_TRUE(written.at(0).startsWith("0002018000007" + zeros(19) + "1" + "12012019"));
    expectLines(written.mid(1), expected);
}

TEST_F(ExpenditureFilesTest, EntityCodeFormOfTheCommitmentNumber)
{
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vMunicipio = "VALDORA";
    QStringList numbers;
    for (const QString &line : empenho(settings)) {
        numbers << line.mid(44, 13);
        EXPECT_EQ(line.size(), 725);
    }
    EXPECT_EQ(numbers, QStringList({"0002018100007", "0002019100042", "0002019100042",
                                    "0002019100050", "0002019100070"}));
    const QStringList settlements = liquidac(settings);
    ASSERT_EQ(settlements.size(), 3);
    EXPECT_EQ(settlements.at(1).left(13), "0002019100042");
    EXPECT_EQ(settlements.at(1).size(), 709);
    const QStringList payments = pagament(settings, true);
    ASSERT_EQ(payments.size(), 5);
    EXPECT_EQ(payments.at(4).left(13), "0002019100070");
    EXPECT_EQ(payments.at(4).size(), 673);
    EXPECT_TRUE(findings.isEmpty());
}

TEST_F(ExpenditureFilesTest, NumberOfATwoDigitEntityThatDoesNotFitIsCutAndReported)
{
    database->run("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (12, 'AUTARQUIA', 3);"
                  "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, CATEGORIA, GRUPO, "
                  "MODALIDADE, ELEMENTO, EXTRA) VALUES (12, 12, '05', '01', '3', '3', '90', "
                  "'30', 'N');"
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO) "
                  "VALUES (120, 12345, 12, '2019-03-01', 1.00, 10, '00');"
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO) "
                  "VALUES (121, 345, 12, '2019-03-02', 2.00, 10, '00');");
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vMunicipio = "CANTAREL";
    settings.FILTRO_EMPRESA = " AND (TABEMPRESA.EMPRESA = '12') ";
    const QStringList written = empenho(settings);
    database->run("DELETE FROM DESPES WHERE FICHA = 12; DELETE FROM DESDIS WHERE FICHA = 12;"
                  "DELETE FROM TABEMPRESA WHERE EMPRESA = 12;");
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(0).mid(44, 13), "0002019120345");
    EXPECT_EQ(written.at(1).mid(44, 13), "0002019122345");
    for (const QString &line : written)
        EXPECT_EQ(line.size(), 725);
    EXPECT_EQ(findings, QStringList({"12/2019/12345"}));
}

TEST_F(ExpenditureFilesTest, SourceCodeWhenTheSettingIsF)
{
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vSIAPC = "F";
    QStringList resources;
    for (const QString &line : empenho(settings))
        resources << line.mid(36, 4);
    // The commitment's own source for 7, else the allocation's.
    EXPECT_EQ(resources, QStringList({"0002", "0001", "0001", "0001", "1000"}));
}

TEST_F(ExpenditureFilesTest, ContractCodeSetting)
{
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vCampoContrato = "SUBSTRING(CTR.CODIGO FROM 1 FOR 4)";
    const QStringList written = liquidac(settings);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(1).mid(651, 40), zeros(19) + "1" + QString("CT1").leftJustified(20));
}

TEST_F(ExpenditureFilesTest, MissingContractIsTheSameWhetherNullOrEmpty)
{
    const ExpenditureSettings settings = marchOfEntityOne();
    for (const QString &contract : {QStringLiteral("NULL"), QStringLiteral("''")}) {
        SCOPED_TRACE(contract.toStdString());
        database->run("UPDATE DESPES SET CONTRATO = " + contract + " WHERE PKEMP = 4");
        const QStringList commitments = empenho(settings);
        const QStringList settlements = liquidac(settings);
        ASSERT_EQ(commitments.size(), 5);
        ASSERT_EQ(settlements.size(), 3);
        // Commitment 50 has agreement CV9 (law 03) and no contract.
        EXPECT_EQ(commitments.at(3).mid(707, 2), "03");
        EXPECT_EQ(settlements.at(2).mid(650, 1), "S");
        EXPECT_EQ(settlements.at(2).mid(651, 20), zeros(19) + "9");
    }
}

// Whole runs through the run controller and the file frame.
class ExpenditureRunTest : public testing::Test
{
protected:
    ExpenditureRunTest()
    {
        run.database.run(expenditureScript());
        run.cdsAux2.SetConnection(&run.database.connection());
        run.settings.mes = 2;
        run.settings.edIni = QStringLiteral("01/03/2019");
        run.settings.edFim = QStringLiteral("31/03/2019");
        run.settings.dataIni = QDate(2019, 3, 1);
        run.settings.dataFim = QDate(2019, 3, 31);
        vSIAPC = QStringLiteral("V");
        vMunicipio = QStringLiteral("TORVIA");
        vCampoContrato = QStringLiteral("CTR.CONTRATONUM");
        ExpenditureWriters::registerIn(run.controller, {run.state, run.settings, run.frame,
                                                        run.cdsAux2, run.cdsXML_Erros});
    }

    void generate()
    {
        ASSERT_FALSE(run.controller.TEM_ERRO()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD();
    }

    static QByteArray file(const QStringList &lines)
    {
        const QString header = QStringLiteral("87612826000190010120193103201931032019")
                               + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);
        QString text = header + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("FINALIZADOR")
                + QString::number(lines.size()).rightJustified(10, u'0');
        return text.toLatin1();
    }

    struct Harness : PadRunHarness
    {
        ClientDataSet cdsAux2 {QStringLiteral("cdsAux2")};
    } run;
};

TEST_F(ExpenditureRunTest, MarchRunWritesTheThreeCumulativeFiles)
{
    generate();
    EXPECT_EQ(run.outputBytes("EMPENHO.txt"), file(ExpenditureGolden::empenho()));
    EXPECT_EQ(run.outputBytes("LIQUIDAC.txt"), file(ExpenditureGolden::liquidac()));
    EXPECT_EQ(run.outputBytes("PAGAMENT.txt"), file(ExpenditureGolden::pagament()));
    const QStringList written = run.observer.fileNames();
    ASSERT_GE(written.size(), 3);
    EXPECT_EQ(written.mid(0, 3), QStringList({"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt"}));
    EXPECT_FALSE(run.state.TemErroXML);
}

TEST_F(ExpenditureRunTest, NumberThatDoesNotFitGoesToTheErrorLog)
{
    run.database.run("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO) "
                     "VALUES (100, 123456, 1, '2019-03-30', 5.00, 10, '00')");
    vMunicipio = QStringLiteral("VALDORA");
    generate();
    EXPECT_TRUE(run.state.TemErroXML);
    ASSERT_EQ(run.cdsXML_Erros.RecordCount(), 1);
    EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed(), "1/2019/123456");
    const QByteArray empenho = run.outputBytes("EMPENHO.txt");
    EXPECT_TRUE(empenho.contains("0002019123456"));
    EXPECT_TRUE(empenho.endsWith("FINALIZADOR0000000006"));
}

} // namespace
