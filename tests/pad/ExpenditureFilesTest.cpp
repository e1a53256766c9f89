#include "ExpenditureGolden.h"
#include "FixtureDatabase.h"
#include "GoldenLayout.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "googletest.h"

#include "pad/PadRun.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/RowCursor.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using GoldenLayout::zeros;

QString expenditureScript()
{
    QFile file(TestEnvironment::fixturesFolder() + QStringLiteral("/expenditure.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Entity 1 (type 1) of the fixture, a run for March 2019.
PadRun marchOfEntityOne()
{
    PadRun run;
    run.year = "2019";
    run.start = QDate(2019, 3, 1);
    run.end = QDate(2019, 3, 31);
    run.entity.code = 1;
    run.entity.filter = " AND (TABEMPRESA.EMPRESA = '1') ";
    run.parameters.vSIAPC = "V";
    run.parameters.vMunicipio = "TORVIA";
    run.parameters.vCampoContrato = "CTR.CONTRATONUM";
    return run;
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

    static QStringList lines(PadRowFormat &format, const NamedStatement &statement)
    {
        return WriterLines::of(database->connection(), format, statement);
    }

    QStringList empenho(const PadRun &run)
    {
        EmpenhoFile writer(run, recordFindings());
        return lines(writer, writer.statement());
    }

    QStringList liquidac(const PadRun &run)
    {
        LiquidacFile writer(run, recordFindings());
        return lines(writer, writer.statement());
    }

    QStringList pagament(const PadRun &run, bool typeOneEntity)
    {
        PagamentFile writer(run, database->connection(), recordFindings());
        return lines(writer, writer.statement(typeOneEntity));
    }

    static bool typeOne(const PadRun &run)
    {
        return PagamentFile(run, database->connection()).typeOneEntity();
    }

    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

TEST_F(ExpenditureFilesTest, EntityTypeLookUp)
{
    PadRun run = marchOfEntityOne();
    EXPECT_TRUE(typeOne(run));
    run.entity.code = 2;
    EXPECT_FALSE(typeOne(run));
    run.entity.setGroup(1);
    EXPECT_TRUE(typeOne(run));
    run.entity.setGroup(5);
    EXPECT_FALSE(typeOne(run));
}

TEST_F(ExpenditureFilesTest, PagamentOfOtherEntitiesKeepsEveryUnit)
{
    const QStringList written = pagament(marchOfEntityOne(), false);
    QStringList expected = ExpenditureGolden::pagament();
    // The payment of commitment 7 in the legislature's unit comes first.
    ASSERT_EQ(written.size(), expected.size() + 1);
    EXPECT_TRUE(written.at(0).startsWith("0002018000007" + zeros(19) + "1" + "12012019"));
    WriterLines::expectEqual(written.mid(1), expected);
}

struct UnitCase
{
    const char *name;
    // The court code of unit 010401 (commitment 50's), or none: the unit row missing.
    const char *update;
    bool listed;
};

class PagamentUnitTest : public ExpenditureFilesTest, public testing::WithParamInterface<UnitCase>
{ };

// A type-1 entity's file lists the payments of units with a court code other than "02" only;
// those of a unit without one, or not registered, are findings (below, as the run logs them).
TEST_P(PagamentUnitTest, TypeOneEntityListsUnitsWithAnotherCourtCodeOnly)
{
    database->run(QString::fromLatin1(GetParam().update));
    const QStringList written = pagament(marchOfEntityOne(), true);
    database->run("DELETE FROM TABUNIDADE WHERE CODLO = '010401';"
                  "INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE) "
                  "VALUES ('010401', 'SECRETARIA DE OBRAS', '01')");
    QStringList numbers;
    for (const QString &line : written)
        numbers << line.left(13);
    EXPECT_EQ(numbers.contains("0002019000050"), GetParam().listed)
            << numbers.join(' ').toStdString();
    EXPECT_TRUE(numbers.contains("0002019000042"));
}

INSTANTIATE_TEST_SUITE_P(
        CourtCodes, PagamentUnitTest,
        testing::Values(UnitCase {"Null",
                                  "UPDATE TABUNIDADE SET CODTCE = NULL WHERE CODLO = '010401'",
                                  false},
                        UnitCase {"Empty",
                                  "UPDATE TABUNIDADE SET CODTCE = '' WHERE CODLO = '010401'",
                                  false},
                        UnitCase {"UnitNotRegistered",
                                  "DELETE FROM TABUNIDADE WHERE CODLO = '010401'", false},
                        UnitCase {"Legislature",
                                  "UPDATE TABUNIDADE SET CODTCE = '02' WHERE CODLO = "
                                  "'010401'",
                                  false},
                        UnitCase {"Executive",
                                  "UPDATE TABUNIDADE SET CODTCE = '01' WHERE CODLO = "
                                  "'010401'",
                                  true}),
        [](const testing::TestParamInfo<UnitCase> &info) { return info.param.name; });

TEST_F(ExpenditureFilesTest, EntityCodeFormOfTheCommitmentNumber)
{
    PadRun settings = marchOfEntityOne();
    settings.parameters.vMunicipio = "VALDORA";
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
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                  "VINGRUPO, VINCODIGO) VALUES (120, 12345, 12, '2019-03-01', 1.00, 10, '00', "
                  "'001', '001');"
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                  "VINGRUPO, VINCODIGO) VALUES (121, 345, 12, '2019-03-02', 2.00, 10, '00', "
                  "'001', '001');");
    PadRun settings = marchOfEntityOne();
    settings.parameters.vMunicipio = "CANTAREL";
    settings.entity.filter = " AND (TABEMPRESA.EMPRESA = '12') ";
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
    PadRun settings = marchOfEntityOne();
    settings.parameters.vSIAPC = "F";
    QStringList resources;
    for (const QString &line : empenho(settings))
        resources << line.mid(36, 4);
    // The commitment's own source for 7, else the allocation's.
    EXPECT_EQ(resources, QStringList({"0002", "0001", "0001", "0001", "1000"}));
}

TEST_F(ExpenditureFilesTest, ContractCodeSetting)
{
    PadRun settings = marchOfEntityOne();
    settings.parameters.vCampoContrato = "SUBSTRING(CTR.CODIGO FROM 1 FOR 4)";
    const QStringList written = liquidac(settings);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(1).mid(651, 40), zeros(19) + "1" + QString("CT1").leftJustified(20));
}

TEST_F(ExpenditureFilesTest, MissingContractIsTheSameWhetherNullOrEmpty)
{
    const PadRun settings = marchOfEntityOne();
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

// A history as the three files write it (from position 305, 251 and 254), whatever its length
// and however much of it the cleaning removes: the statements hand over the history's first
// characters as text, and the history is read whole only when those cannot fill the field.
struct HistoryCase
{
    const char *name;
    // The history as an SQL expression.
    const char *history;
    QString field;

    friend void PrintTo(const HistoryCase &historyCase, std::ostream *os)
    {
        *os << historyCase.name;
    }
};

class HistoryFieldTest : public ExpenditureFilesTest,
                         public testing::WithParamInterface<HistoryCase>
{
protected:
    // Commitment 80 of March, settled and paid, with the case's history on each.
    void insertCommitment()
    {
        const QString history = QString::fromLatin1(GetParam().history);
        database->run("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, PRODU, "
                      "DESDOBRO, CATEC) VALUES (200, 80, 1, '2019-03-01', 1.00, 10, "
                      + history
                      + ", '00', '3.3.90.30.00');"
                        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) "
                        "VALUES (200, 1, '2019-03-02', 1.00, "
                      + history
                      + ");"
                        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (200, 1, 1);"
                        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPGSEQ, CONTA, NEMPG, "
                        "DTLAN, VALOR) VALUES (200, 1, 1, 100, 80, '2019-03-03', 1.00);");
    }

    void TearDown() override
    {
        database->run("DELETE FROM RATEIO_PAGAMENTO WHERE PKEMP = 200;"
                      "DELETE FROM DESSUB WHERE PKEMP = 200;"
                      "DELETE FROM VIEWLIQ WHERE PKEMP = 200;"
                      "DELETE FROM DESPES WHERE PKEMP = 200;");
    }

    // The history field of the line of commitment 80, whose number starts at `numberAt`.
    static QString historyOf80(const QStringList &lines, int numberAt, int historyAt)
    {
        for (const QString &line : lines) {
            if (line.mid(numberAt, 13) == u"0002019000080")
                return line.mid(historyAt, 400);
        }
        return QStringLiteral("no line of commitment 80");
    }
};

TEST_P(HistoryFieldTest, SameFieldInTheThreeFiles)
{
    insertCommitment();
    const PadRun run = marchOfEntityOne();
    EXPECT_EQ(historyOf80(empenho(run), 44, 304), GetParam().field);
    EXPECT_EQ(historyOf80(liquidac(run), 0, 250), GetParam().field);
    EXPECT_EQ(historyOf80(pagament(run, true), 0, 253), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
        Histories, HistoryFieldTest,
        testing::Values(HistoryCase {"Null", "NULL", QString("NADA INFORMADO").leftJustified(400)},
                        // Long, and its first 4,000 characters are dots: read whole.
                        HistoryCase {"LongAndMostlyRemoved",
                                     "'Reforma' || LPAD('', 4100, '.') || ' da escola ' || "
                                     "LPAD('', 500, 'b')",
                                     "REFORMA DA ESCOLA " + QString(382, u'B')},
                        // Long, and its first characters fill the field once cleaned.
                        HistoryCase {"LongAndFillingTheField", "LPAD('', 6000, 'ab. ')",
                                     QString("AB ").repeated(134).left(400)},
                        // Exactly as long as the prefix, all of it removed: what follows decides.
                        HistoryCase {"RemovedUpToThePrefixWidth", "LPAD('', 4000, '_') || 'fim'",
                                     QString("FIM").leftJustified(400)},
                        HistoryCase {"LongAndAllRemoved", "LPAD('', 4500, '-')",
                                     QString("NADA INFORMADO").leftJustified(400)},
                        // Line breaks are removed, the other control characters become blanks.
                        HistoryCase {"LineBreakJoinsTheLines",
                                     "'HIST' || ASCII_CHAR(7) || 'ORICO' || ASCII_CHAR(10) || "
                                     "'LINHA2'",
                                     QString("HIST ORICOLINHA2").leftJustified(400)},
                        HistoryCase {"CarriageReturnAndLineFeed",
                                     "'Linha 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha 2'",
                                     QString("LINHA 1LINHA 2").leftJustified(400)},
                        // Read whole from the history itself.
                        HistoryCase {"LongWithALineBreak",
                                     "LPAD('', 4100, '.') || 'fim' || ASCII_CHAR(10) || 'da obra'",
                                     QString("FIMDA OBRA").leftJustified(400)}),
        [](const testing::TestParamInfo<HistoryCase> &info) { return info.param.name; });

// Whole runs through the run controller and the file frame.
class ExpenditureRunTest : public testing::Test
{
protected:
    ExpenditureRunTest()
    {
        run.database.run(expenditureScript());
        setCustomerKey("TORVIA");
        run.settings.mes = 2;
        run.settings.edIni = QStringLiteral("01/03/2019");
        run.settings.edFim = QStringLiteral("31/03/2019");
        ExpenditureWriters::registerIn(run.controller);
    }

    void setCustomerKey(const QString &key)
    {
        run.database.run("DELETE FROM KOVAL_PARAM;"
                         "INSERT INTO KOVAL_PARAM (SIAPC, MUNICIPIO) VALUES ('V', '"
                         + key + "')");
    }

    void generate()
    {
        const PadValidation validation = run.validate();
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD(*validation.run);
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

    PadRunHarness run;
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
    EXPECT_EQ(run.cdsXML_Erros.RecordCount(), 0);
    EXPECT_EQ(run.observer.errorLogShown, 0);
}

TEST_F(ExpenditureRunTest, NumberThatDoesNotFitGoesToTheErrorLog)
{
    run.database.run("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                     "VINGRUPO, VINCODIGO) "
                     "VALUES (100, 123456, 1, '2019-03-30', 5.00, 10, '00', '001', '040')");
    setCustomerKey("VALDORA");
    generate();
    EXPECT_EQ(run.observer.errorLogShown, 1);
    ASSERT_EQ(run.cdsXML_Erros.RecordCount(), 1);
    EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed(), "1/2019/123456");
    const QByteArray empenho = run.outputBytes("EMPENHO.txt");
    EXPECT_TRUE(empenho.contains("0002019123456"));
    EXPECT_TRUE(empenho.endsWith("FINALIZADOR0000000006"));
}

// Carried-over commitments whose year of origin is four digits, empty and two digits: an empty
// year takes the commitment's date, as a missing one does; a short year is written as the
// formatters write it and logged once for the commitment.
TEST_F(ExpenditureRunTest, CarriedOverYearsEmptyOrShort)
{
    for (const auto &[commitment, year] : {std::pair {81, "'2017'"}, {82, "''"}, {83, "'18'"}}) {
        run.database.run(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, "
                                        "CODIF, PRODU, ANO_RESTO, "
                                        "DESDOBRO, CATEC, VINGRUPO, VINCODIGO) VALUES (%1, %1, 1, "
                                        "'2019-01-05', 10.00, 10, "
                                        "'RESTO', %2, '00', '3.3.90.39.00', '001', '040');"
                                        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) "
                                        "VALUES (%1, 1, '2019-01-06', 10.00, 'RESTO');"
                                        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPGSEQ, "
                                        "CONTA, NEMPG, DTLAN, VALOR) "
                                        "VALUES (%1, 1, 1, 100, %1, '2019-01-07', 10.00)")
                                 .arg(commitment)
                                 .arg(QString::fromLatin1(year)));
    }
    generate();

    const QStringList expected {"0002017000081", "0002019000082", "0001800000083"};
    const auto numbersIn = [this](const QString &fileName, int position) {
        QStringList numbers;
        for (const QString &line : QString::fromLatin1(run.outputBytes(fileName)).split("\r\n")) {
            const QString number = line.mid(position, 13);
            if (number.endsWith("00081") || number.endsWith("00082") || number.endsWith("00083"))
                numbers << number;
        }
        return numbers;
    };
    EXPECT_EQ(numbersIn("EMPENHO.txt", 44), expected);
    EXPECT_EQ(numbersIn("LIQUIDAC.txt", 0), expected);
    EXPECT_EQ(numbersIn("PAGAMENT.txt", 0), expected);
    ASSERT_EQ(run.cdsXML_Erros.RecordCount(), 1);
    EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"SEQ").AsString().trimmed(), "EMP_01");
    EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed(), "1/18/83");
    EXPECT_EQ(run.cdsXML_Erros.FieldByName(u"ERRO").AsString().trimmed(),
              "O ano de origem do empenho 83 não tem quatro dígitos: \"18\"");
}

// A value wider than its field, and an old budget unit that is not registered: the line is
// written at its width, the file ends Incorrect and the run with findings, one per commitment
// and file, naming the field.
struct CutCase
{
    const char *name;
    // Run on the fixture before the run.
    const char *rows;
    const char *siapc;
    const char *fileName;
    int width;
    int position;
    QString written;
    // "SEQ|ID|the field named in ERRO".
    QStringList finding;
};

class ExpenditureCutRunTest : public ExpenditureRunTest, public testing::WithParamInterface<CutCase>
{
protected:
    // "SEQ|ID" of each record of the error log, and whether its ERRO names `field`.
    bool logged(const QStringList &finding)
    {
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next()) {
            if (log.FieldByName(u"SEQ").AsString().trimmed() == finding.at(0)
                && log.FieldByName(u"ID").AsString().trimmed() == finding.at(1)
                && log.FieldByName(u"ERRO").AsString().contains(finding.at(2)))
                return true;
        }
        return false;
    }

    RecordingMessageSink sink;
};

TEST_P(ExpenditureCutRunTest, LineKeepsItsWidthAndTheFieldIsReported)
{
    const CutCase &cut = GetParam();
    run.database.run(QString::fromLatin1(cut.rows));
    run.database.run(QStringLiteral("UPDATE KOVAL_PARAM SET SIAPC = '%1'").arg(cut.siapc));
    generate();

    const QString fileName = QString::fromLatin1(cut.fileName);
    QStringList lines = QString::fromLatin1(run.outputBytes(fileName)).split("\r\n");
    ASSERT_GT(lines.size(), 2);
    lines = lines.mid(1, lines.size() - 2);
    int cutLines = 0;
    for (const QString &line : lines) {
        EXPECT_EQ(line.size(), cut.width);
        if (line.mid(cut.position, cut.written.size()) == cut.written)
            ++cutLines;
    }
    EXPECT_EQ(cutLines, 1) << lines.join('\n').toStdString();
    for (const RecordingPadObserver::Row &row : run.observer.rows) {
        if (row.fileName == fileName) {
            EXPECT_EQ(row.state, PadFileState::Incorrect);
        }
    }
    EXPECT_TRUE(logged(cut.finding)) << cut.finding.join('|').toStdString();
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
}

const QString wideAmount = QStringLiteral("3456789012345");

INSTANTIATE_TEST_SUITE_P(
        Fields, ExpenditureCutRunTest,
        testing::Values(
                // 1,234,567,890,123.45 is 15 digits of cents; the last 13 are kept, as BAL_DESP
                // keeps them.
                CutCase {"EmpenhoAmount",
                         "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, DESDOBRO, "
                         "VINGRUPO, VINCODIGO) "
                         "VALUES (100, 90, 1, '2019-03-30', 1234567890123.45, 10, '00', '001', "
                         "'001')",
                         "V",
                         "EMPENHO.txt",
                         725,
                         65,
                         wideAmount,
                         {"EMP_02", "EMPENHO: 1/2019/90", "VADEM (1234567890123.45"}},
                CutCase {"LiquidacAmount",
                         "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) "
                         "VALUES (1, 5, '2019-03-20', 1234567890123.45, 'GRANDE')",
                         "V",
                         "LIQUIDAC.txt",
                         709,
                         41,
                         wideAmount,
                         {"LIQ_01", "EMPENHO: 1/2019/42, LIQUIDAÇÃO: 5", "VAPAG"}},
                CutCase {"PagamentAmount",
                         "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPGSEQ, CONTA, NEMPG, "
                         "DTLAN, VALOR) VALUES (1, 1, 3, 100, 42, '2019-03-21', "
                         "1234567890123.45)",
                         "V",
                         "PAGAMENT.txt",
                         673,
                         41,
                         wideAmount,
                         {"PAG_01", "EMPENHO: 1/2019/42, PAGAMENTO: 3", "VALOR"}},
                // Twelve digits of an invoice in nine.
                CutCase {"LiquidacInvoice",
                         "UPDATE NOTA SET NOTA = '123456789012' WHERE PKEMP = 1",
                         "V",
                         "LIQUIDAC.txt",
                         709,
                         696,
                         "456789012",
                         {"LIQ_01", "EMPENHO: 1/2019/42, LIQUIDAÇÃO: 1", "NOTA (123456789012"}},
                // The commitment's own source of six digits in four.
                CutCase {"EmpenhoSource",
                         "UPDATE DESPES SET FRC = '123456' WHERE PKEMP = 4",
                         "F",
                         "EMPENHO.txt",
                         725,
                         36,
                         "3456",
                         {"EMP_02", "EMPENHO: 1/2019/50", "RECURSO (123456"}},
                // A sub-breakdown of eight digits: the element keeps its first 14 digits, as
                // RUBRICA writes it.
                CutCase {"EmpenhoSubBreakdown",
                         "UPDATE DESPES SET SUBDESDOBRO = '990203.04' WHERE PKEMP = 1",
                         "V",
                         "EMPENHO.txt",
                         725,
                         21,
                         "033903972990203",
                         {"EMP_02", "EMPENHO: 1/2019/42", "RUBRICA (3390397299020304"}},
                // Organ 99 and unit 99, which no register holds.
                CutCase {"EmpenhoUnknownUnit",
                         "UPDATE DESPES SET CODLO_ANT = '999999' WHERE PKEMP = 3",
                         "V",
                         "EMPENHO.txt",
                         725,
                         0,
                         "9999",
                         {"EMP_03", "EMPENHO: 1/2018/7, UNIDADE: 999999", "999999"}}),
        [](const testing::TestParamInfo<CutCase> &info) { return info.param.name; });

// A register row that a line needs and that is missing, or a null amount, date or kind of
// allocation: the row gets
// no line, and every file that leaves it out logs a finding naming the row and the missing key or
// the empty column; a settlement or payment of a commitment EMPENHO leaves out is left out with
// it. A resource that is not registered leaves the commitment's line as it is, with a finding.
// Every other line of the three files is the clean run's; a file with a finding is incorrect.
struct LeftOut
{
    const char *fileName;
    // The lines of the clean run that are left out: those holding text at position.
    int position;
    const char *text;
};

struct RegisterCase
{
    const char *name;
    const char *damage;
    std::vector<LeftOut> leftOut;
    // "SEQ|ID" of each finding.
    QStringList findings;
};

class ExpenditureRegisterRunTest : public ExpenditureRunTest,
                                   public testing::WithParamInterface<RegisterCase>
{
protected:
    QStringList loggedFindings()
    {
        QStringList logged;
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next())
            logged << log.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                              + log.FieldByName(u"ID").AsString().trimmed();
        return logged;
    }

    RecordingMessageSink sink;
};

TEST_P(ExpenditureRegisterRunTest, ARowLeftOutIsAFindingOfEachFileThatLeavesItOut)
{
    const RegisterCase &damage = GetParam();
    run.database.run(QString::fromLatin1(damage.damage));
    generate();

    // Each file with the clean run's lines and the code prefix of its findings.
    const std::tuple<QString, QStringList, QString> files[]
            = {{"EMPENHO.txt", ExpenditureGolden::empenho(), "EMP_"},
               {"LIQUIDAC.txt", ExpenditureGolden::liquidac(), "LIQ_"},
               {"PAGAMENT.txt", ExpenditureGolden::pagament(), "PAG_"}};
    for (const auto &[fileName, clean, codes] : files) {
        SCOPED_TRACE(fileName.toStdString());
        QStringList expected = clean;
        const bool reported = !damage.findings.filter(QRegularExpression(u'^' + codes)).isEmpty();
        for (const LeftOut &left : damage.leftOut) {
            if (fileName != QLatin1String(left.fileName))
                continue;
            const QString text = QString::fromLatin1(left.text);
            const qsizetype before = expected.size();
            expected.removeIf([&](const QString &line) {
                return line.mid(left.position, text.size()) == text;
            });
            EXPECT_LT(expected.size(), before);
            EXPECT_TRUE(reported);
        }
        EXPECT_EQ(run.outputBytes(fileName), file(expected));
        for (const RecordingPadObserver::Row &row : run.observer.rows) {
            if (row.fileName == fileName) {
                EXPECT_EQ(row.state, reported ? PadFileState::Incorrect : PadFileState::Written);
            }
        }
    }
    EXPECT_EQ(loggedFindings(), damage.findings);
    EXPECT_EQ(sink.texts(),
              QStringList {"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"});
}

INSTANTIATE_TEST_SUITE_P(
        Registers, ExpenditureRegisterRunTest,
        testing::Values(
                // A budget unit no register holds: a type-1 entity's payments cannot be told
                // apart from the legislature's.
                RegisterCase {"UnitOfTheAllocation",
                              "UPDATE DESDIS SET CODLO = '018801' WHERE FICHA = 1",
                              {{"PAGAMENT.txt", 0, "0002019000042"}},
                              {"PAG_02|EMPENHO: 1/2019/42, UNIDADE: 018801"}},
                RegisterCase {"BankAccount",
                              "DELETE FROM DESCON WHERE CONTA = 101",
                              {{"PAGAMENT.txt", 240, "111111902"}},
                              {"PAG_02|EMPENHO: 1/2019/42, CONTA: 101"}},
                RegisterCase {"Creditor",
                              "DELETE FROM DESFOR WHERE CODIF = 11",
                              {{"EMPENHO.txt", 44, "0002018000007"},
                               {"LIQUIDAC.txt", 0, "0002018000007"}},
                              {"EMP_04|EMPENHO: 1/2018/7, CREDOR: 11",
                               "LIQ_02|EMPENHO: 1/2018/7, CREDOR: 11"}},
                // The paid commitments' payments go with them: PAGAMENT lists no payment of a
                // commitment EMPENHO does not (the two shares of 42 are one finding). LIQUIDAC
                // has no settlement of the extra-budgetary 70 (ledger 3212).
                RegisterCase {"CreditorOfPaidCommitments",
                              "DELETE FROM DESFOR WHERE CODIF = 10",
                              {{"EMPENHO.txt", 44, "0002019000042"},
                               {"EMPENHO.txt", 44, "0002019000050"},
                               {"EMPENHO.txt", 44, "0002019000070"},
                               {"LIQUIDAC.txt", 0, "0002019000042"},
                               {"LIQUIDAC.txt", 0, "0002019000050"},
                               {"PAGAMENT.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000050"},
                               {"PAGAMENT.txt", 0, "0002019000070"}},
                              {"EMP_04|EMPENHO: 1/2019/42, CREDOR: 10",
                               "EMP_04|EMPENHO: 1/2019/50, CREDOR: 10",
                               "EMP_04|EMPENHO: 1/2019/70, CREDOR: 10",
                               "LIQ_02|EMPENHO: 1/2019/42, CREDOR: 10",
                               "LIQ_02|EMPENHO: 1/2019/50, CREDOR: 10",
                               "PAG_02|EMPENHO: 1/2019/42, CREDOR: 10",
                               "PAG_02|EMPENHO: 1/2019/50, CREDOR: 10",
                               "PAG_02|EMPENHO: 1/2019/70, CREDOR: 10"}},
                // The settlement joins the allocation's resource; the commitment writes its own,
                // which RECURSO no longer lists either: written, and reported once for both of
                // its rows.
                // PAGAMENT leaves out the payments of the settlements LIQUIDAC leaves out.
                RegisterCase {"ResourceOfTheAllocation",
                              "DELETE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '040'",
                              {{"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"EMP_06|EMPENHO: 1/2019/42, RECURSO: 1040",
                               "LIQ_02|EMPENHO: 1/2019/42, RECURSO: 001/040",
                               "PAG_02|EMPENHO: 1/2019/42, RECURSO: 001/040"}},
                // The resource of three allocations: the carried-over 7 (whose payment a type-1
                // entity's file does not list), 50 (two payments, one finding) and the
                // extra-budgetary 70 of ledger 3212, which LIQUIDAC does not list whatever its
                // resource.
                RegisterCase {"ResourceOfPaidAllocations",
                              "DELETE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '001'",
                              {{"LIQUIDAC.txt", 0, "0002018000007"},
                               {"LIQUIDAC.txt", 0, "0002019000050"},
                               {"PAGAMENT.txt", 0, "0002019000050"},
                               {"PAGAMENT.txt", 0, "0002019000070"}},
                              {"EMP_06|EMPENHO: 1/2018/7, RECURSO: 1001",
                               "EMP_06|EMPENHO: 1/2019/50, RECURSO: 1001",
                               "EMP_06|EMPENHO: 1/2019/70, RECURSO: 1001",
                               "LIQ_02|EMPENHO: 1/2018/7, RECURSO: 001/001",
                               "LIQ_02|EMPENHO: 1/2019/50, RECURSO: 001/001",
                               "PAG_02|EMPENHO: 1/2019/50, RECURSO: 001/001",
                               "PAG_02|EMPENHO: 1/2019/70, RECURSO: 001/001"}},
                // A unit without a court code: a type-1 entity's file cannot tell whether its
                // payments are the legislature's. Its reversal (settlement 1) comes first.
                RegisterCase {"CourtCodeOfTheUnit",
                              "UPDATE TABUNIDADE SET CODTCE = NULL WHERE CODLO = '010401'",
                              {{"PAGAMENT.txt", 0, "0002019000050"}},
                              {"PAG_03|EMPENHO: 1/2019/50, PAGAMENTO: 2, CODTCE da UNIDADE 010401",
                               "PAG_03|EMPENHO: 1/2019/50, PAGAMENTO: 1, CODTCE da UNIDADE "
                               "010401"}}),
        [](const testing::TestParamInfo<RegisterCase> &info) { return info.param.name; });

// Commitment 42 has two rows, the commitment of January (written 15012019) and its annulment,
// one settlement up to March and one payment shared between two bank accounts; a type-1 entity's
// file has no payment of the carried-over 7, of the legislature's unit.
INSTANTIATE_TEST_SUITE_P(
        NullValues, ExpenditureRegisterRunTest,
        testing::Values(
                RegisterCase {"CommitmentAmount",
                              "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = 1",
                              {{"EMPENHO.txt", 44, "000201900004215012019"},
                               {"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"EMP_05|EMPENHO: 1/2019/42, DESPES.VADEM",
                               "LIQ_03|EMPENHO: 1/2019/42, LIQUIDAÇÃO: 1, DESPES.VADEM",
                               "PAG_03|EMPENHO: 1/2019/42, PAGAMENTO: 1, DESPES.VADEM"}},
                // Without a date the commitment has no year: no line of any file makes one up.
                RegisterCase {"CommitmentDate",
                              "UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 1",
                              {{"EMPENHO.txt", 44, "000201900004215012019"},
                               {"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"EMP_05|EMPENHO: 1//42, DESPES.DATAE",
                               "LIQ_03|EMPENHO: 1//42, LIQUIDAÇÃO: 1, DESPES.DATAE",
                               "PAG_03|EMPENHO: 1//42, PAGAMENTO: 1, DESPES.DATAE"}},
                // A carried-over commitment keeps its year of origin, and is left out all the
                // same: a date is needed to tell whether it is of the period.
                RegisterCase {"CarriedOverCommitmentDate",
                              "UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 3",
                              {{"EMPENHO.txt", 44, "0002018000007"},
                               {"LIQUIDAC.txt", 0, "0002018000007"}},
                              {"EMP_05|EMPENHO: 1/2018/7, DESPES.DATAE",
                               "LIQ_03|EMPENHO: 1/2018/7, LIQUIDAÇÃO: 1, DESPES.DATAE"}},
                // The settlement and its payments: the commitment stays.
                RegisterCase {"SettlementAmount",
                              "UPDATE VIEWLIQ SET VADEM = NULL WHERE PKEMP = 1 AND NUMSUB = 1",
                              {{"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"LIQ_03|EMPENHO: 1/2019/42, LIQUIDAÇÃO: 1, VIEWLIQ.VADEM",
                               "PAG_03|EMPENHO: 1/2019/42, PAGAMENTO: 1, VIEWLIQ.VADEM (NUMSUB "
                               "1)"}},
                RegisterCase {"SettlementDate",
                              "UPDATE VIEWLIQ SET DATAE = NULL WHERE PKEMP = 1 AND NUMSUB = 1",
                              {{"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"LIQ_03|EMPENHO: 1/2019/42, LIQUIDAÇÃO: 1, VIEWLIQ.DATAE",
                               "PAG_03|EMPENHO: 1/2019/42, PAGAMENTO: 1, VIEWLIQ.DATAE (NUMSUB "
                               "1)"}},
                // Commitment 50's payment of settlement 1 goes with it; its payment of a
                // settlement LIQUIDAC does not have (9) stays, as in the clean run.
                RegisterCase {"SettlementDateOfOneOfTwoPayments",
                              "UPDATE VIEWLIQ SET DATAE = NULL WHERE PKEMP = 4",
                              {{"LIQUIDAC.txt", 0, "0002019000050"},
                               {"PAGAMENT.txt", 0, "000201900005000000000000000000001"}},
                              {"LIQ_03|EMPENHO: 1/2019/50, LIQUIDAÇÃO: 1, VIEWLIQ.DATAE",
                               "PAG_03|EMPENHO: 1/2019/50, PAGAMENTO: 1, VIEWLIQ.DATAE (NUMSUB "
                               "1)"}},
                // An allocation neither budgetary nor extra-budgetary: whether its rows belong
                // in the files cannot be told, so every file leaves them out and names it.
                RegisterCase {"KindOfTheAllocation",
                              "UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 1",
                              {{"EMPENHO.txt", 44, "0002019000042"},
                               {"LIQUIDAC.txt", 0, "0002019000042"},
                               {"PAGAMENT.txt", 0, "0002019000042"}},
                              {"EMP_05|EMPENHO: 1/2019/42, DESDIS.EXTRA (FICHA 1)",
                               "LIQ_03|EMPENHO: 1/2019/42, LIQUIDAÇÃO: 1, DESDIS.EXTRA (FICHA 1)",
                               "PAG_03|EMPENHO: 1/2019/42, PAGAMENTO: 1, DESDIS.EXTRA (FICHA 1)"}},
                // Of ledger 3212, whose settlements LIQUIDAC would leave out if it were
                // extra-budgetary and list if it were not: reported there too.
                RegisterCase {"KindOfALedgerAllocation",
                              "UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 3",
                              {{"EMPENHO.txt", 44, "0002019000070"},
                               {"PAGAMENT.txt", 0, "0002019000070"}},
                              {"EMP_05|EMPENHO: 1/2019/70, DESDIS.EXTRA (FICHA 3)",
                               "LIQ_03|EMPENHO: 1/2019/70, LIQUIDAÇÃO: 1, DESDIS.EXTRA (FICHA 3)",
                               "PAG_03|EMPENHO: 1/2019/70, PAGAMENTO: 1, DESDIS.EXTRA (FICHA 3)"}}),
        [](const testing::TestParamInfo<RegisterCase> &info) { return info.param.name; });

} // namespace
