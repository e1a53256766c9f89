#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"
#include "SamplePreviousYearFiles.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/previous_year/PadLineReader.h"
#include "pad/previous_year/PreviousYearCounts.h"
#include "pad/previous_year/PreviousYearFolderLoad.h"
#include "pad/previous_year/PreviousYearWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/text/AnsiTextReader.h"

#include <QDir>

#include <memory>

namespace {

const std::vector<PadItem> previousYearItems {PadItem::BREC_ANT, PadItem::REC_ANT,
                                              PadItem::BRUB_ANT, PadItem::BVER_ANT};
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

// The sample's two years: the closed year's December files of an owner, loaded into the
// current year's work tables and code lists, give the same previous-year files as the files
// themselves.
class PreviousYearCycleTest : public testing::TestWithParam<GeraPadPor>
{
protected:
    static void SetUpTestSuite()
    {
        folder = TestEnvironment::newFolder();
        sample = std::make_unique<SampleMunicipality>(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                      QStringLiteral(ZOBRIA_DEMO_DIR));
        sample->build({.months = 2, .entities = 3, .rowsPerMonth = 6, .tenders = 0});
    }
    static void TearDownTestSuite() { sample.reset(); }

    void SetUp() override
    {
        connection = std::make_unique<Connection>(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
        previousFolder = TestEnvironment::newFolder() + u'/';
        SamplePreviousYearFiles(sample->databasePath(QStringLiteral("2018")),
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
        const PadRunSettings settings = januarySettings(fromWorkTables);
        RecordingPadObserver observer;
        const PadValidation validation = PadRunValidation(*connection, observer).TEM_ERRO(settings);
        EXPECT_FALSE(validation.hasError()) << observer.errors.join(u'\n').toStdString();
        if (validation.hasError())
            return {};
        ClientDataSet errorLog;
        ClientDataSet lockDates;
        lockDates.SetConnection(connection.get());
        lockDates.SetCommandText(QStringLiteral(
                "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
        PadRunController controller(
                {*connection, observer, errorLog, lockDates, TestEnvironment::newFolder()});
        PreviousYearWriters::registerIn(controller);
        controller.GERA_PAD(*validation.run);
        return validation.run->outputFolder;
    }

    void loadBoth()
    {
        PreviousYearFolderLoad::Request request;
        request.folderText = previousFolder;
        request.entity = PadEntitySelection(*connection).CarregarCNPJ(januarySettings(true)).entity;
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
        PreviousYearFolderLoad load(*connection, observer);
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

    static inline QString folder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    std::unique_ptr<Connection> connection;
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
    for (const char *name : {"BREC_ANT.TXT", "REC_ANT.TXT", "BRUB_ANT.TXT", "BVER_ANT.TXT"}) {
        const QString file = QString::fromLatin1(name);
        const QStringList expected = sortedDetails(fromFiles, file);
        EXPECT_FALSE(expected.isEmpty()) << name;
        EXPECT_EQ(sortedDetails(fromTables, file), expected) << name;
    }

    const PreviousYearCounts::Counts counts
            = PreviousYearCounts::GetQtdeRegistrosAnt(*connection, owner);
    EXPECT_EQ(counts[PreviousYearCounts::BrecAnt], lines(QStringLiteral("BAL_REC.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::Orgao], lines(QStringLiteral("ORGAO.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::UnidOrcam], lines(QStringLiteral("UNIORCAM.TXT")));
    EXPECT_EQ(counts[PreviousYearCounts::Rubrica], lines(QStringLiteral("RUBRICA.TXT")));
}

INSTANTIATE_TEST_SUITE_P(EntityAndGroup, PreviousYearCycleTest,
                         testing::Values(GeraPadPor::Entidade, GeraPadPor::GrupoDeEntidade),
                         [](const testing::TestParamInfo<GeraPadPor> &info) {
                             return info.param == GeraPadPor::Entidade ? "Entity" : "Group";
                         });

} // namespace
