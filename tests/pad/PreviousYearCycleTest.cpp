#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SamplePadRun.h"
#include "SamplePreviousYearFiles.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "pad/previous_year/PadLineReader.h"
#include "pad/previous_year/PreviousYearCounts.h"
#include "pad/previous_year/PreviousYearFolderLoad.h"
#include "pad/previous_year/PreviousYearWriters.h"

#include "platform/db/Connection.h"
#include "platform/text/AnsiTextReader.h"

#include <QDir>

#include <memory>

namespace {

const std::vector<PadItem> previousYearItems {PadItem::BREC_ANT, PadItem::REC_ANT,
                                              PadItem::BRUB_ANT, PadItem::BVER_ANT,
                                              PadItem::BVMOVANT};
const std::vector<PadItem> registerItems {PadItem::ORGAO,   PadItem::UNIORCAM, PadItem::FUNCAO,
                                          PadItem::SUBFUNC, PadItem::PROGRAMA, PadItem::PROJATIV,
                                          PadItem::RUBRICA};

// The detail lines of the file named fileName in folder, whatever the letter case of its
// name, sorted: the file and table variants order them apart.
QStringList sortedDetails(const QString &folder, const QString &fileName)
{
    const QString path = PadLineReader::findInFolder(folder, fileName);
    AnsiTextReader reader(path);
    EXPECT_TRUE(reader.open()) << path.toStdString();
    QStringList lines;
    while (const std::optional<QString> line = reader.readLine())
        lines << *line;
    EXPECT_GE(lines.size(), 2) << path.toStdString();
    lines = lines.mid(1, lines.size() - 2);
    lines.sort();
    return lines;
}

// A detail line of a previous-year file, field by field as its layout lays it out.
struct HandWrittenLine
{
    const char *file;
    QStringList fields;
};

QString padded(const char *text, int width)
{
    return QString::fromLatin1(text).leftJustified(width);
}

// Lines of entity 1's previous-year files for rows of the sample's 2018 whose sources are
// known; amounts in cents, negative ones with "-" and a digit less.
std::vector<HandWrittenLine> entityLines()
{
    const QString zero13 = QStringLiteral("0000000000000");
    const QString zero11 = QStringLiteral("00000000000");
    const QString januaryAndMarch
            = QStringLiteral("00012000000") + QStringLiteral("00008000000") + zero11.repeated(4);
    return {
            // IPTU of unit 0101 and resource 0001: forecast 1,800,000.00, collected 886,500.00.
            {"BREC_ANT.TXT",
             {"00001112500100000000", "0101", "0000180000000", "0000088650000", "0001",
              padded("IPTU - PRINCIPAL", 170), "A", "07", "000"}},
            // The first level: forecast 28,988,000.00, collected 15,707,000.99.
            {"BREC_ANT.TXT",
             {"00001000000000000000", "0000", "0002898800000", "0001570700099", "0000",
              padded("RECEITAS CORRENTES", 170), "S", "01", "000"}},
            // A negative month: April, -50.97.
            {"REC_ANT.TXT",
             {"00001121011100000000", "0101", "0000001090000", "0000000930000", "0000000980000",
              "-000000005097", zero13, zero13, zero13, zero13, zero13, "0000001020000",
              "0000001070000", "0000000910000", "000", "0001"}},
            // A deduction, negative every month it has, with its peculiar characteristic.
            {"REC_ANT.TXT",
             {"00091718012100000000", "0101", "-000021600000", "-000022800000", "-000024000000",
              "-000025200000", "-000026400000", "-000022560000", zero13, zero13, zero13, zero13,
              zero13, "-000022320000", "105", "0001"}},
            // Commitments of 120,000.00 in January and 80,000.00 in March, each settled in its
            // month, unpaid: six bimesters committed, six settled, six paid.
            {"BRUB_ANT.TXT",
             {"02", "01", "04", "122", "0001", "000", "01001", "000004490510000", "0001",
              januaryAndMarch, januaryAndMarch, zero11.repeated(6)}},
            // A bank account: opening debit 498,750.00, credits 191,651.32, closing debit
            // 307,098.68.
            {"BVER_ANT.TXT",
             {"00000001111106010000", "0201", "0000049875000", zero13, zero13, "0000019165132",
              "0000030709868", zero13, padded("BANCO DO ESTADO - MOVIMENTO", 148), "A", "07", " ",
              "S", "P", "F"}},
            // The same account's credits by bimester, which add up to its 191,651.32.
            {"BVMOVANT.TXT",
             {"00000001111106010000", "0201", zero13, "0000000609914", zero13, "0000001747326",
              zero13, "0000002662520", zero13, "0000003688822", zero13, "0000004715124", zero13,
              "0000005741426"}},
            // A first level with debits and credits in every bimester.
            {"BVMOVANT.TXT",
             {"00000002000000000000", "0000", "0000000677682", "0000000868906", "0000001941474",
              "0000002012166", "0000002958354", "0000003254188", "0000004098690", "0000004508558",
              "0000005239026", "0000005762928", "0000027673950", "0000007017298"}},
    };
}

// The sample's two years: the closed year's December files of an owner and its BVMOVANT_2018
// export, loaded into the current year's work tables and code lists, give the same
// previous-year files as the files and the closed year's database themselves.
class PreviousYearCycleTest : public testing::TestWithParam<GeraPadPor>
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 2, .entities = 3, .rowsPerMonth = 6, .tenders = 0});
    }
    static void TearDownTestSuite() { sample.reset(); }

    void SetUp() override
    {
        previousFolder = TestEnvironment::newFolder() + u'/';
        SamplePreviousYearFiles(sample->sample().databasePath(QStringLiteral("2018")),
                                QStringLiteral("2018"))
                .writeFor(GetParam(), 1, previousFolder, TestEnvironment::newFolder());
    }

    PadRunSettings januarySettings(bool fromWorkTables) const
    {
        PadRunSettings settings;
        settings.mes = 0;
        settings.edIni = QStringLiteral("01/01/2019");
        settings.edFim = QStringLiteral("31/01/2019");
        settings.geraPadPor = GetParam();
        (GetParam() == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo)
                = QStringLiteral("1");
        settings.edCaminho = TestEnvironment::newFolder();
        settings.edCaminhoAnt = previousFolder;
        for (const PadItem item : previousYearItems)
            settings.ckItens[int(item)] = true;
        settings.ImpArqAntTabela = fromWorkTables;
        return settings;
    }

    // The previous-year files of a January run; the folder they are in.
    QString writePreviousYearFiles(bool fromWorkTables)
    {
        RecordingPadObserver observer;
        return sample->run(januarySettings(fromWorkTables), observer,
                           [](PadRunController &controller) {
                               PreviousYearWriters::registerIn(controller);
                               BvmovAntWriters::registerIn(controller, [](const QString &year) {
                                   EXPECT_EQ(year, QStringLiteral("2018"));
                                   return sample->previousYearJournal();
                               });
                           });
    }

    void loadBoth()
    {
        PreviousYearFolderLoad::Request request;
        request.folderText = previousFolder;
        request.entity
                = PadEntitySelection(connection()).CarregarCNPJ(januarySettings(true)).entity;
        request.ownerCaption = QStringLiteral("SANTA CLARA");
        request.accountingYear = QStringLiteral("2019");
        for (const PadItem item : previousYearItems)
            request.ckItens[int(item)] = true;
        for (const PadItem item : registerItems)
            request.ckItens[int(item)] = true;
        RecordingMessageSink sink;
        sink.prepareAnswer(Message::Button::Yes);
        sink.prepareAnswer(Message::Button::Yes);
        RecordingPadObserver observer;
        PreviousYearFolderLoad load(connection(), observer);
        const auto registers = load.CarregaArquivosAuxiliares(request);
        EXPECT_TRUE(registers.result.ok) << registers.result.message.toStdString();
        const auto workTables = load.CarregaArquivosANT(request);
        EXPECT_TRUE(workTables.result.ok) << workTables.result.message.toStdString();
        owner = {request.entity.tipoEntidade(), request.entity.code};
    }

    int lines(const QString &fileName) const
    {
        return sortedDetails(previousFolder, fileName).size();
    }

    static Connection &connection() { return sample->connection(); }

    static inline std::unique_ptr<SamplePadRun> sample;
    QString previousFolder;
    PadOwner owner;
};

TEST_P(PreviousYearCycleTest, FilesAndLoadedTablesGiveTheSamePreviousYearFiles)
{
    const QString fromFiles = writePreviousYearFiles(false);
    loadBoth();
    const QString fromTables = writePreviousYearFiles(true);
    ASSERT_FALSE(fromFiles.isEmpty());
    ASSERT_FALSE(fromTables.isEmpty());
    for (const char *name :
         {"BREC_ANT.TXT", "REC_ANT.TXT", "BRUB_ANT.TXT", "BVER_ANT.TXT", "BVMOVANT.TXT"}) {
        const QString file = QString::fromLatin1(name);
        const QStringList expected = sortedDetails(fromFiles, file);
        EXPECT_FALSE(expected.isEmpty()) << name;
        EXPECT_EQ(sortedDetails(fromTables, file), expected) << name;
    }

    if (GetParam() == GeraPadPor::Entidade) {
        for (const HandWrittenLine &line : entityLines()) {
            const QString file = QString::fromLatin1(line.file);
            const QString expected = line.fields.join(QString());
            EXPECT_TRUE(sortedDetails(fromFiles, file).contains(expected)) << line.file;
            EXPECT_TRUE(sortedDetails(fromTables, file).contains(expected)) << line.file;
        }
    }

    const PreviousYearCounts::Counts counts
            = PreviousYearCounts::GetQtdeRegistrosAnt(connection(), owner);
    EXPECT_EQ(counts[PreviousYearCounts::BrecAnt], lines(QStringLiteral("BAL_REC.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::Orgao], lines(QStringLiteral("ORGAO.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::UnidOrcam], lines(QStringLiteral("UNIORCAM.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::Rubrica], lines(QStringLiteral("RUBRICA.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::BvmovAnt], lines(QStringLiteral("BVMOVANT_2018.TXT")));
}

INSTANTIATE_TEST_SUITE_P(EntityAndGroup, PreviousYearCycleTest,
                         testing::Values(GeraPadPor::Entidade, GeraPadPor::GrupoDeEntidade),
                         [](const testing::TestParamInfo<GeraPadPor> &info) {
                             return info.param == GeraPadPor::Entidade ? "Entity" : "Group";
                         });

} // namespace
