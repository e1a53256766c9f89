#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QRegularExpression>

#include <memory>

// The status rows the headless PAD run prints, one a file: a file written with findings says how
// many it logged, a clean one says nothing of findings.
namespace {

class PadRunRowsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { sample = buildOneMonthSample(programFolder); }
    static void TearDownTestSuite() { sample.reset(); }

    static Connection database()
    {
        return Connection(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
    }

    // The row the run printed for the file, empty when it printed none.
    static QString rowOf(const QString &console, const QString &fileName)
    {
        for (const QString &line : console.split(u'\n')) {
            if (line.startsWith(fileName + u' '))
                return line.trimmed();
        }
        return {};
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// An account of entity 1's January journal is taken out of the court chart: the journal file
// leaves its lines out, each a finding, and its row counts them; the commitments' row, written
// clean, has no count.
TEST_F(PadRunRowsTest, AFileWrittenWithFindingsCountsThemOnItsRow)
{
    {
        Connection connection = database();
        Query pick(connection,
                   QStringLiteral("SELECT FIRST 1 A.BALCO FROM CONDIA_TCE A WHERE A.UG = 1 AND "
                                  "A.SEQ_SAGRES IS NOT NULL AND A.IE >= 2 AND A.IE <= 30 AND "
                                  "A.DEBIT > 0 AND NOT EXISTS (SELECT 1 FROM DESCON_DETALHE D "
                                  "WHERE D.BALCO_TCE = A.BALCO) ORDER BY A.BALCO"));
        pick.execute();
        ASSERT_TRUE(pick.next()) << "the sample has no journal account to take out";
        Query damage(connection, QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = ?"));
        damage.bind(0, pick.value(0));
        damage.execute();
    }

    HeadlessRunProcess run(QStringLiteral(ZOBRIA_PAD_RUN),
                           {"--folder", programFolder, "--entity", "1", "--month", "1", "--files",
                            "LIQUIDAC,TCE_4111"},
                           TestEnvironment::newFolder());
    ASSERT_TRUE(run.finish());
    const QString said = run.said();
    EXPECT_FALSE(run.crashed()) << said.toStdString();

    const QRegularExpression withFindings(
            QStringLiteral("^\\S+\\s+\\d+ lines \\((\\d+) finding\\(s\\)\\)"));
    const QRegularExpressionMatch journal
            = withFindings.match(rowOf(said, QStringLiteral("TCE_4111.txt")));
    ASSERT_TRUE(journal.hasMatch()) << said.toStdString();
    EXPECT_GE(journal.captured(1).toInt(), 1);
    const QString settlements = rowOf(said, QStringLiteral("LIQUIDAC.txt"));
    EXPECT_TRUE(settlements.contains(QRegularExpression(QStringLiteral("\\d+ lines"))))
            << said.toStdString();
    EXPECT_FALSE(settlements.contains(u"finding")) << said.toStdString();
}

} // namespace
