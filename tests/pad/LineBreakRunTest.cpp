#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"
#include "pad/PadRunSettings.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/journal/JournalWriters.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "pad/previous_year/PreviousYearWriters.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/TrialBalanceWriters.h"

#include "platform/db/Query.h"

#include <QFile>

#include <map>
#include <memory>

namespace {

// A text column a PAD file copies, and the line break put into its stored values.
struct BrokenText
{
    const char *table;
    const char *column;
    const char *lineBreak;
};

const char *const CR = "ascii_char(13)";
const char *const LF = "ascii_char(10)";
const char *const CRLF = "ascii_char(13) || ascii_char(10)";

// The names, titles, histories and notes that the files of a December run copy; every one gets
// a CR, an LF or a CR LF in place of its second character (the header's entity name too).
const BrokenText brokenTexts[] = {
        {"TABEMPRESA", "NOME", CRLF},
        {"TABORGAO", "NOME", CR},
        {"TABUNIDADE", "NOME", LF},
        {"TABFUNCAO", "NOME", CRLF},
        {"TABSUBFUNCAO", "NOME", CR},
        {"TABPROGRAMA", "NOME", LF},
        {"TABPROJATIV", "NOME", CRLF},
        {"TABCATEC", "NOME", CR},
        {"FONCODIGO", "FONCODIGODESC", LF},
        {"VINCODIGO", "VINCODIGONOME", CRLF},
        {"DESFOR", "NOME", CRLF},
        {"DESFOR", "ENDER", CR},
        {"DESFOR", "CEPCI", LF},
        {"DESFOR", "CARGO", CRLF},
        {"KOVAL_CADASTRO", "OBS", CRLF},
        {"KOVAL_CADASTRO", "OBS30", LF},
        {"RECTAB", "NOMRE", CRLF},
        {"CONPLA_TCE", "TITCO", CR},
        {"CADDECRETO", "LEI", CRLF},
        {"CONDIA_TCE", "DISCRI", LF},
        {"DESPES", "PRODU", CRLF},
        {"VIEWLIQ", "PRODU", CR},
};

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

int headerWidth(const QString &fileName)
{
    static const QStringList withRemittance {QStringLiteral("TCE_4111.txt"),
                                             QStringLiteral("CADASTRO.txt"),
                                             QStringLiteral("LEIAME.txt")};
    return withRemittance.contains(fileName) ? 130 : 118;
}

// A December run of entity 1 of the sample with every file checked, after line breaks were put
// into the texts the files copy: each file still has one line per record, each line of its
// layout's width and ended by CR LF, and a trailer that counts them.
class LineBreakRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 2, .tenders = 0});
    }
    static void TearDownTestSuite() { sample.reset(); }

    // Puts the line breaks into the stored texts; the columns that had no text to change.
    QStringList breakTexts()
    {
        QStringList unchanged;
        for (const BrokenText &text : brokenTexts) {
            const QString column = QString::fromLatin1(text.column);
            Query update(sample->connection(),
                         QStringLiteral("update %1 set %2 = overlay(%2 placing %3 from 2) "
                                        "where char_length(%2) >= 3")
                                 .arg(QString::fromLatin1(text.table), column,
                                      QString::fromLatin1(text.lineBreak)));
            update.execute();
            if (update.rowsAffected() == 0)
                unchanged << QString::fromLatin1(text.table) + u'.' + column;
        }
        return unchanged;
    }

    PadRunSettings decemberSettings() const
    {
        PadRunSettings settings;
        settings.mes = 11;
        settings.edIni = QStringLiteral("01/12/2019");
        settings.edFim = QStringLiteral("31/12/2019");
        settings.geraPadPor = GeraPadPor::Entidade;
        settings.edEmpresa = QStringLiteral("1");
        settings.edCaminho = TestEnvironment::newFolder();
        settings.edCaminhoAnt = sample->sample().previousYearFolder();
        settings.ckItens.fill(true);
        return settings;
    }

    static inline std::unique_ptr<SamplePadRun> sample;
    RecordingPadObserver observer;
};

TEST_F(LineBreakRunTest, EveryFileKeepsOneLineOfItsWidthPerRecord)
{
    ASSERT_EQ(breakTexts(), QStringList());
    const QString output
            = sample->run(decemberSettings(), observer, [](PadRunController &controller) {
                  ExpenditureWriters::registerIn(controller);
                  BalanceWriters::registerIn(controller);
                  RevenueWriters::registerIn(controller);
                  RegisterWriters::registerIn(controller);
                  JournalWriters::registerIn(controller);
                  TrialBalanceWriters::registerIn(controller);
                  PreviousYearWriters::registerIn(controller);
                  BvmovAntWriters::registerIn(controller, [](const QString &) {
                      return sample->previousYearJournal();
                  });
              });
    ASSERT_FALSE(output.isEmpty());
    EXPECT_EQ(observer.rows.size(), qsizetype(detailWidths.size()));

    for (const auto &[fileName, width] : detailWidths) {
        SCOPED_TRACE(fileName.toStdString());
        QFile file(output + fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GE(lines.size(), width == 0 ? 2 : 3);
        EXPECT_EQ(lines.first().size(), headerWidth(fileName) + 1);
        const QByteArray trailer = lines.last();
        EXPECT_FALSE(trailer.contains('\r'));
        EXPECT_EQ(trailer,
                  "FINALIZADOR" + QByteArray::number(lines.size() - 2).rightJustified(10, '0'));
        for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
            const QByteArray &text = lines.at(line);
            EXPECT_TRUE(text.endsWith('\r') && text.count('\r') == 1) << line;
            if (line > 0) {
                EXPECT_EQ(text.size(), width + 1) << line;
            }
        }
    }
}

} // namespace
