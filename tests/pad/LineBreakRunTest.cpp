#include "ControlCharacterPlanting.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include <QFile>

#include <map>
#include <memory>

namespace {

// Every file of the run and the width of its detail lines by its layout; CTA_OPER never has
// any.
const std::map<QString, int> detailWidths {
        {QStringLiteral("EMPENHO.txt"), 725},  {QStringLiteral("LIQUIDAC.txt"), 709},
        {QStringLiteral("PAGAMENT.txt"), 673}, {QStringLiteral("BAL_REC.txt"), 243},
        {QStringLiteral("RECEITA.txt"), 259},  {QStringLiteral("BAL_DESP.txt"), 213},
        {QStringLiteral("DECRETO.txt"), 84},   {QStringLiteral("ORGAO.TXT"), 86},
        {QStringLiteral("UNIORCAM.TXT"), 104}, {QStringLiteral("FUNCAO.TXT"), 86},
        {QStringLiteral("SUBFUNC.TXT"), 87},   {QStringLiteral("PROGRAMA.TXT"), 88},
        {QStringLiteral("PROJATIV.TXT"), 91},  {QStringLiteral("RUBRICA.txt"), 132},
        {QStringLiteral("RECURSO.txt"), 244},  {QStringLiteral("CREDOR.TXT"), 238},
        {QStringLiteral("CTA_DISP.txt"), 60},  {QStringLiteral("CTA_OPER.txt"), 0},
        {QStringLiteral("BREC_ANT.TXT"), 230}, {QStringLiteral("REC_ANT.txt"), 187},
        {QStringLiteral("BRUB_ANT.txt"), 238}, {QStringLiteral("BVER_ANT.txt"), 257},
        {QStringLiteral("BVMOVANT.TXT"), 180}, {QStringLiteral("BAL_VER.txt"), 261},
        {QStringLiteral("BVER_ENC.txt"), 261}, {QStringLiteral("RD_EXTRA.txt"), 40},
        {QStringLiteral("TCE_4111.txt"), 260}, {QStringLiteral("CADASTRO.txt"), 468},
        {QStringLiteral("LEIAME.txt"), 1024},
};

// Files whose record count the planting may change, so only their lines are checked: those whose
// source may be one of last year's PAD files (a source the planting damages is refused), and the
// monthly revenue file, whose statement matches revenue codes by their levels.
const QStringList countsThePlantingMayChange {
        QStringLiteral("BREC_ANT.TXT"), QStringLiteral("REC_ANT.txt"),
        QStringLiteral("BRUB_ANT.txt"), QStringLiteral("BVER_ANT.txt"),
        QStringLiteral("RECEITA.txt")};

int headerWidth(const QString &fileName)
{
    static const QStringList withRemittance {QStringLiteral("TCE_4111.txt"),
                                             QStringLiteral("CADASTRO.txt"),
                                             QStringLiteral("LEIAME.txt")};
    return withRemittance.contains(fileName) ? 130 : 118;
}

// A December run of entity 1 of the sample with every file checked, the previous-year files
// included, after control characters were put into every text both years' databases store
// (ControlCharacterPlanting: every text column of every table of the schema, whichever
// statement, look-up, header or previous-year file of the run reads it). Each file still has
// the clean run's number of records, one line each, of its layout's width, ended by its one
// CR LF and holding no other control character, and a trailer that counts them.
class LineBreakRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 2, .tenders = 0});
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline std::unique_ptr<SamplePadRun> sample;
};

// The lines of each file of a run.
std::map<QString, QList<QByteArray>> linesOfFiles(const QString &output)
{
    std::map<QString, QList<QByteArray>> files;
    for (const auto &[fileName, width] : detailWidths) {
        QFile file(output + fileName);
        if (file.open(QIODevice::ReadOnly))
            files[fileName] = file.readAll().split('\n');
    }
    return files;
}

TEST_F(LineBreakRunTest, EveryFileKeepsOneLineOfItsWidthPerRecord)
{
    RecordingPadObserver cleanRun;
    const std::map<QString, QList<QByteArray>> cleanFiles
            = linesOfFiles(sample->runDecemberOfEveryFile(cleanRun));

    // Each database's entity register, CNPJ included, gets its control characters too. Revenue
    // codes, and the codes that refer to them, keep their points: the statements find a code's
    // level from the points' places.
    const QStringList revenueCodes {QStringLiteral("CODRE"), QStringLiteral("CODRE_REF")};
    for (Connection *database : {&sample->connection(), sample->previousYearJournal().connection}) {
        EXPECT_TRUE(ControlCharacterPlanting::plant(*database, revenueCodes)
                            .contains(u"TABEMPRESA.CGC"));
    }
    RecordingPadObserver observer;
    const QString output = sample->runDecemberOfEveryFile(observer);
    ASSERT_FALSE(output.isEmpty());
    EXPECT_EQ(observer.rows.size(), qsizetype(detailWidths.size()));

    for (const auto &[fileName, width] : detailWidths) {
        SCOPED_TRACE(fileName.toStdString());
        QFile file(output + fileName);
        const bool refused = countsThePlantingMayChange.contains(fileName);
        // A previous-year file whose source the run refused is not written at all.
        if (refused && fileName.contains(u"_ANT") && !file.exists())
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_GE(lines.size(), width == 0 || refused ? 2 : 3);
        if (lines.size() < 2)
            continue;
        if (!refused) {
            EXPECT_EQ(lines.size(), cleanFiles.at(fileName).size());
        }
        EXPECT_EQ(lines.first().size(), headerWidth(fileName) + 1);
        const QByteArray trailer = lines.last();
        EXPECT_FALSE(trailer.contains('\r'));
        EXPECT_EQ(trailer,
                  "FINALIZADOR" + QByteArray::number(lines.size() - 2).rightJustified(10, '0'));
        for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
            const QByteArray &text = lines.at(line);
            EXPECT_TRUE(ControlCharacterPlanting::holdsOnlyItsLineEnd(text)) << line;
            if (line > 0) {
                EXPECT_EQ(text.size(), width + 1) << line;
            }
        }
    }
}

} // namespace
