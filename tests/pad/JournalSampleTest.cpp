#include "JournalReads.h"
#include "SampleConnection.h"
#include "WriterLines.h"
#include "googletest.h"

#include "pad/PadRun.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/journal/CadastroFile.h"
#include "pad/journal/Tce4111File.h"
#include "platform/db/Connection.h"

#include <QSet>

#include <memory>

namespace {

// The journal and the supplementary register over the sample municipality of the demo: two
// months, three entities, ten commitments per entity and month, each settled and paid and
// booked in the journal.
class JournalSampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        connection = SampleConnection::open({.months = 2, .entities = 3, .rowsPerMonth = 10});
    }
    static void TearDownTestSuite() { connection.reset(); }

    static PadRun februaryOf(const QString &filter)
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 2, 1);
        run.end = QDate(2019, 2, 28);
        run.entity.filter = filter;
        run.parameters.vSIAPC = QStringLiteral("F");
        run.parameters.vMunicipio = QStringLiteral("VALDORA");
        return run;
    }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static inline std::unique_ptr<Connection> connection;
    QStringList findings;
};

// Each commitment is booked in three entries: the commitment in four lines, the settlement in
// four and the payment in three (the bank and the withholding are credited apart); no two lines
// of an entry share an account and side. The commitments' lines carry the numbers of the
// commitments file.
TEST_F(JournalSampleTest, JournalOfTheExecutiveMatchesItsCommitments)
{
    const PadRun run = februaryOf(QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
    Tce4111File journal(run, recordFindings());
    const QStringList lines = WriterLines::ofWidth(*connection, journal, journal.statement(), 260);
    EXPECT_EQ(lines.size(), 20 * (4 + 4 + 3));

    EmpenhoFile empenho(run);
    QSet<QString> commitmentNumbers;
    for (const QString &line : WriterLines::of(*connection, empenho, empenho.statement()))
        commitmentNumbers.insert(line.mid(44, 13));
    int commitmentLines = 0;
    for (const QString &line : lines) {
        EXPECT_NE(line.mid(103, 150).trimmed(), QString()) << line.toStdString();
        if (line.at(253) != u'1')
            continue;
        ++commitmentLines;
        EXPECT_TRUE(commitmentNumbers.contains(line.mid(52, 13))) << line.toStdString();
    }
    EXPECT_EQ(commitmentLines, 20 * 4);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

// The entity's journal lines and their entries' histories are found through the entity and the
// control number: the lines of another entity add nothing to what the run reads.
TEST_F(JournalSampleTest, AnEntityReadsItsOwnJournalLinesOnly)
{
    const PadRun run = februaryOf(QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
    const JournalReads::Counts reads = JournalReads::of(*connection, 2, [&] {
        Tce4111File journal(run, recordFindings());
        EXPECT_EQ(WriterLines::of(*connection, journal, journal.statement()).size(), 20 * 11);
    });
    EXPECT_GT(reads.alone, 0);
    EXPECT_EQ(reads.withAnotherEntity, reads.alone);
}

TEST_F(JournalSampleTest, CadastroOfTheExecutiveAndOfTheGroup)
{
    const struct
    {
        const char *filter;
        int lines;
    } cases[] = {
            {" AND (TABEMPRESA.EMPRESA = '1') ", 1},
            {" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3)", 1},
            {" AND (TABEMPRESA.EMPRESA = '2') ", 0},
    };
    for (const auto &c : cases) {
        const PadRun run = februaryOf(QString::fromLatin1(c.filter));
        CadastroFile cadastro(run, QDate(2019, 3, 10));
        const QStringList lines
                = WriterLines::ofWidth(*connection, cadastro, cadastro.statement(), 468);
        EXPECT_EQ(lines.size(), c.lines) << c.filter;
        EXPECT_EQ(cadastro.lastNotes().isEmpty(), c.lines == 0) << c.filter;
    }
}

} // namespace
