#include "FixtureDatabase.h"
#include "googletest.h"

#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "platform/dataset/ClientDataSet.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using LineBuilder
        = std::function<QString(const ClientDataSet &row, const ExpenditureSettings &settings,
                                const PadFindingSink &findings)>;

// A golden line from its fields as the layout lists them; a field of the wrong width is a
// mistake in the expectation itself.
QString layout(const std::vector<std::pair<QString, int>> &fields)
{
    QString line;
    for (const auto &[text, width] : fields) {
        EXPECT_EQ(text.size(), width) << "field " << text.toStdString();
        line += text;
    }
    return line;
}

QString blanks(int n)
{
    return QString(n, u' ');
}

QString zeros(int n)
{
    return QString(n, u'0');
}

QString padded(const QString &text, int width)
{
    return text + blanks(width - int(text.size()));
}

const QString historyOf42 = padded("AQUISICAO DE MATERIAL  ESCRITORIO SEGUNDA LINHA", 400);
const QString historyOf50 = "PAVIMENTACAO " + QString(387, u'A');
const QString nothingTold = padded("NADA INFORMADO", 400);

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

class ExpenditureFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(QStringList {"basic.sql", "expenditure.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    static void open(ClientDataSet &dataSet, const PadQuery &query)
    {
        dataSet.SetConnection(&database->connection());
        dataSet.SetCommandText(query.sql);
        for (const auto &[name, value] : query.params)
            dataSet.SetParam(name, value);
        dataSet.Open();
    }

    QStringList lines(const PadQuery &query, const LineBuilder &line,
                      const ExpenditureSettings &settings)
    {
        ClientDataSet dataSet;
        open(dataSet, query);
        QStringList written;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            written << line(dataSet, settings, [this](const PadFinding &f) { findings << f.id; });
        return written;
    }

    static void expectLines(const QStringList &written, const QStringList &expected)
    {
        ASSERT_EQ(written.size(), expected.size()) << written.join('\n').toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(written.at(i).size(), expected.at(i).size()) << "line " << i + 1;
            EXPECT_EQ(written.at(i), expected.at(i)) << "line " << i + 1;
        }
    }

    bool typeOne(const ExpenditureSettings &settings)
    {
        ClientDataSet dataSet;
        open(dataSet, PagamentFile::entityTypeQuery(settings));
        return !dataSet.IsEmpty() && dataSet.FieldByName(u"TIPO").AsString() == u"1";
    }

    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

QString empenhoLine(const std::vector<std::pair<QString, int>> &classification,
                    const std::vector<std::pair<QString, int>> &commitment,
                    const std::vector<std::pair<QString, int>> &tail)
{
    return layout(classification) + layout(commitment) + layout(tail);
}

TEST_F(ExpenditureFilesTest, EmpenhoListsTheYearUpToTheEndOfThePeriod)
{
    const ExpenditureSettings settings = marchOfEntityOne();
    const QString contractTender = zeros(18) + "12";
    const QStringList expected = {
            // 7: carried over from 2018, old classification, exempt tender, creditor type 02.
            empenhoLine({{"03", 2},
                         {"02", 2},
                         {"01", 2},
                         {"032", 3},
                         {"0005", 4},
                         {"000", 3},
                         {"02010", 5},
                         {"031909400000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002018000007", 13},
                         {"02012019", 8},
                         {"0000000080000", 13},
                         {"+", 1},
                         {"0000000011", 10},
                         {blanks(165), 165},
                         {"000", 3},
                         {blanks(2), 2},
                         {"N", 1},
                         {blanks(20), 20},
                         {zeros(20), 20},
                         {"0000", 4}},
                        {{nothingTold, 400},
                         {"DPV", 3},
                         {"00", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 42: contract, price-registry tender.
            empenhoLine({{"02", 2},
                         {"01", 2},
                         {"04", 2},
                         {"122", 3},
                         {"0001", 4},
                         {"000", 3},
                         {"02001", 5},
                         {"033903972010203", 15},
                         {"1040", 4},
                         {"0000", 4}},
                        {{"0002019000042", 13},
                         {"15012019", 8},
                         {"0000000150000", 13},
                         {"+", 1},
                         {"0000000010", 10},
                         {blanks(165), 165},
                         {"000", 3},
                         {blanks(2), 2},
                         {"S", 1},
                         {blanks(20), 20},
                         {contractTender, 20},
                         {"2018", 4}},
                        {{historyOf42, 400},
                         {"PRE", 3},
                         {"01", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 42 annulled in part: minus sign, the commitment's own history.
            empenhoLine({{"02", 2},
                         {"01", 2},
                         {"04", 2},
                         {"122", 3},
                         {"0001", 4},
                         {"000", 3},
                         {"02001", 5},
                         {"033903972010203", 15},
                         {"1040", 4},
                         {"0000", 4}},
                        {{"0002019000042", 13},
                         {"10022019", 8},
                         {"0000000030000", 13},
                         {"-", 1},
                         {"0000000010", 10},
                         {blanks(165), 165},
                         {"000", 3},
                         {blanks(2), 2},
                         {"S", 1},
                         {blanks(20), 20},
                         {contractTender, 20},
                         {"2018", 4}},
                        {{historyOf42, 400},
                         {"PRE", 3},
                         {"01", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 50: agreement with an empty contract text, capital expense, long history.
            empenhoLine({{"04", 2},
                         {"01", 2},
                         {"15", 2},
                         {"451", 3},
                         {"0003", 4},
                         {"000", 3},
                         {"01003", 5},
                         {"044905100000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002019000050", 13},
                         {"05032019", 8},
                         {"0000000200000", 13},
                         {"+", 1},
                         {"0000000010", 10},
                         {blanks(165), 165},
                         {"001", 3},
                         {blanks(2), 2},
                         {"N", 1},
                         {blanks(20), 20},
                         {zeros(20), 20},
                         {"0000", 4}},
                        {{historyOf50, 400},
                         {"NSA", 3},
                         {"03", 2},
                         {"X", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
            // 70: extra-budgetary allocation of ledger 3212.
            empenhoLine({{"02", 2},
                         {"01", 2},
                         {"04", 2},
                         {"122", 3},
                         {"0001", 4},
                         {"000", 3},
                         {"02001", 5},
                         {"033903941000000", 15},
                         {"1001", 4},
                         {"0000", 4}},
                        {{"0002019000070", 13},
                         {"20022019", 8},
                         {"0000000010000", 13},
                         {"+", 1},
                         {"0000000010", 10},
                         {blanks(165), 165},
                         {"000", 3},
                         {blanks(2), 2},
                         {"N", 1},
                         {blanks(20), 20},
                         {zeros(20), 20},
                         {"0000", 4}},
                        {{padded("RETENCAO", 400), 400},
                         {"NSA", 3},
                         {"00", 2},
                         {"I", 1},
                         {"X", 1},
                         {zeros(14), 14}}),
    };
    for (const QString &line : expected)
        EXPECT_EQ(line.size(), 725);
    expectLines(lines(EmpenhoFile::query(settings), EmpenhoFile::line, settings), expected);
    EXPECT_TRUE(findings.isEmpty());
}

TEST_F(ExpenditureFilesTest, LiquidacLeavesOutTheExtraBudgetarySettlement)
{
    const ExpenditureSettings settings = marchOfEntityOne();
    const QString settlementOne = zeros(19) + "1";
    const QStringList expected = {
            // 7: no contract, personnel expense: "X".
            layout({{"0002018000007", 13},
                    {settlementOne, 20},
                    {"10012019", 8},
                    {"0000000080000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {nothingTold, 400},
                    {"X", 1},
                    {zeros(20), 20},
                    {blanks(20), 20},
                    {"0000", 4},
                    {"N", 1},
                    {zeros(9), 9},
                    {blanks(3), 3},
                    {"X", 1}}),
            // 42: contract 0015/2018 and invoice 123 A.
            layout({{"0002019000042", 13},
                    {settlementOne, 20},
                    {"20012019", 8},
                    {"0000000100000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {padded("LIQUIDACAO NF 123", 400), 400},
                    {"S", 1},
                    {zeros(12) + "00152018", 20},
                    {padded("0015/2018", 20), 20},
                    {"2018", 4},
                    {"S", 1},
                    {"000000123", 9},
                    {"A  ", 3},
                    {"C", 1}}),
            // 50: agreement CV9, contract column empty text.
            layout({{"0002019000050", 13},
                    {settlementOne, 20},
                    {"10032019", 8},
                    {"0000000200000", 13},
                    {"+", 1},
                    {blanks(165), 165},
                    {zeros(30), 30},
                    {padded("MEDICAO 1", 400), 400},
                    {"S", 1},
                    {zeros(19) + "9", 20},
                    {padded("0009/2019", 20), 20},
                    {"2019", 4},
                    {"N", 1},
                    {zeros(9), 9},
                    {blanks(3), 3},
                    {"X", 1}}),
    };
    for (const QString &line : expected)
        EXPECT_EQ(line.size(), 709);
    expectLines(lines(LiquidacFile::query(settings), LiquidacFile::line, settings), expected);
}

TEST_F(ExpenditureFilesTest, PagamentOfATypeOneEntityLeavesOutTheLegislatureUnit)
{
    const ExpenditureSettings settings = marchOfEntityOne();
    ASSERT_TRUE(typeOne(settings));
    auto payment = [](const QString &number, const QString &sequence, const QString &date,
                      const QString &amount, const QString &sign, const QString &debit,
                      const QString &unit, const QString &credit, const QString &history,
                      const QString &settlement) {
        return layout({{number, 13},
                       {zeros(19) + sequence, 20},
                       {date, 8},
                       {amount, 13},
                       {sign, 1},
                       {blanks(120), 120},
                       {blanks(30), 30},
                       {debit, 20},
                       {unit, 4},
                       {credit, 20},
                       {unit, 4},
                       {history, 400},
                       {zeros(19) + settlement, 20}});
    };
    const QString ownDebit = zeros(11) + "213110101";
    const QString standardDebit = zeros(11) + "213110100";
    const QString firstBank = zeros(11) + "111111901";
    const QStringList expected = {
            // 42, one payment shared between two bank accounts.
            payment("0002019000042", "1", "25012019", "0000000060000", "+", ownDebit, "0201",
                    firstBank, historyOf42, "1"),
            payment("0002019000042", "1", "25012019", "0000000040000", "+", ownDebit, "0201",
                    zeros(11) + "111111902", historyOf42, "1"),
            // 50: a reversal without a settlement header (settlement 1), then the payment of
            // settlement 3; the unit has no court code and stays.
            payment("0002019000050", "2", "20032019", "0000000005000", "-", standardDebit, "0401",
                    firstBank, historyOf50, "1"),
            payment("0002019000050", "1", "15032019", "0000000200000", "+", standardDebit, "0401",
                    firstBank, historyOf50, "3"),
            // 70: extra-budgetary 3212, paid.
            payment("0002019000070", "1", "22022019", "0000000010000", "+", standardDebit, "0201",
                    firstBank, padded("RETENCAO", 400), "1"),
    };
    for (const QString &line : expected)
        EXPECT_EQ(line.size(), 673);
    expectLines(lines(PagamentFile::query(settings, true), PagamentFile::line, settings), expected);
}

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
    const ExpenditureSettings settings = marchOfEntityOne();
    const QStringList written
            = lines(PagamentFile::query(settings, false), PagamentFile::line, settings);
    ASSERT_EQ(written.size(), 6);
    EXPECT_TRUE(written.at(0).startsWith("0002018000007" + zeros(19) + "1" + "12012019"));
}

TEST_F(ExpenditureFilesTest, EntityCodeFormOfTheCommitmentNumber)
{
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vMunicipio = "VALDORA";
    const QStringList empenho = lines(EmpenhoFile::query(settings), EmpenhoFile::line, settings);
    QStringList numbers;
    for (const QString &line : empenho)
        numbers << line.mid(44, 13);
    EXPECT_EQ(numbers, QStringList({"0002018100007", "0002019100042", "0002019100042",
                                    "0002019100050", "0002019100070"}));
    const QStringList liquidac = lines(LiquidacFile::query(settings), LiquidacFile::line, settings);
    ASSERT_EQ(liquidac.size(), 3);
    EXPECT_EQ(liquidac.at(1).left(13), "0002019100042");
    EXPECT_EQ(liquidac.at(1).size(), 709);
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
    const QStringList written = lines(EmpenhoFile::query(settings), EmpenhoFile::line, settings);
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
    const QStringList written = lines(EmpenhoFile::query(settings), EmpenhoFile::line, settings);
    QStringList resources;
    for (const QString &line : written)
        resources << line.mid(36, 4);
    // The commitment's own source for 7, else the allocation's.
    EXPECT_EQ(resources, QStringList({"0002", "0001", "0001", "0001", "1000"}));
}

TEST_F(ExpenditureFilesTest, ContractCodeSetting)
{
    ExpenditureSettings settings = marchOfEntityOne();
    settings.vCampoContrato = "SUBSTRING(CTR.CODIGO FROM 1 FOR 4)";
    const QStringList written = lines(LiquidacFile::query(settings), LiquidacFile::line, settings);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(1).mid(651, 40), zeros(19) + "1" + padded("CT1", 20));
}

TEST_F(ExpenditureFilesTest, MissingContractIsTheSameWhetherNullOrEmpty)
{
    const ExpenditureSettings settings = marchOfEntityOne();
    for (const QString contract : {QStringLiteral("NULL"), QStringLiteral("''")}) {
        SCOPED_TRACE(contract.toStdString());
        database->run("UPDATE DESPES SET CONTRATO = " + contract + " WHERE PKEMP = 4");
        const QStringList empenho
                = lines(EmpenhoFile::query(settings), EmpenhoFile::line, settings);
        const QStringList liquidac
                = lines(LiquidacFile::query(settings), LiquidacFile::line, settings);
        ASSERT_EQ(empenho.size(), 5);
        ASSERT_EQ(liquidac.size(), 3);
        // Commitment 50 has agreement CV9 (law 03) and no contract.
        EXPECT_EQ(empenho.at(3).mid(707, 2), "03");
        EXPECT_EQ(liquidac.at(2).mid(650, 1), "S");
        EXPECT_EQ(liquidac.at(2).mid(651, 20), zeros(19) + "9");
    }
}

} // namespace
