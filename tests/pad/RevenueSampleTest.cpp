/*
 * Writes the RECEITA and BAL_REC files for the town hall's February on a sample database that is
 * built once for the whole suite. It then checks their detail lines against sums taken straight
 * from the tables. SetUpTestSuite creates the database and the shared connection before any test
 * runs. Each test builds its run and hands a writer to lines(), which writes the file through
 * PadFileFrame and reads it back. The test then picks lines by code and compares their amount
 * fields with centsOf. Findings reported by a writer are collected per test and must stay empty.
 */
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/revenue/BalRecFile.h"
#include "pad/revenue/ReceitaFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QFile>

#include <memory>

namespace {

// The two writers over the sample municipality of the demo: two months, three entities, ten
// collections per entity and month, the town hall's transfers with their deduction.
class RevenueSampleTest : public testing::Test
{
protected:
    // Runs once before the suite's tests, so both tests share the database build and the update of
    // RECORC_DEDUCOES.
    static void SetUpTestSuite()
    {
        const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
        SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
                .create(path, {.months = 2, .entities = 3, .rowsPerMonth = 10});
        ConnectionParameters parameters;
        parameters.database = path;
        parameters.user = QStringLiteral("MXQVESKA8");
        connection = std::make_unique<Connection>(parameters);
        // What the run does before its writers.
        Query(*connection, QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = '9' || CODRE"))
                .execute();
    }
    // The static connection outlives every test and is released only here, after the last one.
    static void TearDownTestSuite() { connection.reset(); }

    static PadRun februaryOfTheTownHall()
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        // Ends on 2019-02-28, the same cut-off the two town-hall queries below use, so the file
        // and the tables cover the same days.
        run.end = QDate(2019, 2, 28);
        run.referenceMonth = 2;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
        // The trailing slash lets lines() append the item's file name directly.
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.parameters.vSIAPC = QStringLiteral("F");
        return run;
    }

    // The detail lines of the item's file; every one must have the layout's width.
    QStringList lines(PadItem item, PadFileWriter &writer, const PadRun &run, int width)
    {
        RecordingPadObserver observer;
        const PadItemFile &itemFile = PadFileItems::file(item);
        // The frame drives the writer and leaves the file in run.outputFolder under the item's
        // file name, which is where it is read back below.
        PadFileFrame(run, *connection, observer).write(itemFile, writer);
        QFile file(run.outputFolder + itemFile.fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList written = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        // Drops the first and last pieces of the split and keeps the detail lines between them; a
        // split such as [H, A, B, T] keeps [A, B].
        written = written.mid(1, written.size() - 2);
        // A line of the wrong width fails the test but is still returned, so the later checks
        // still run.
        for (const QString &line : written)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        return written;
    }

    PadFindingSink recordFindings()
    {
        // Each finding becomes "code id" in the fixture's list; gtest makes a new fixture for each
        // test, so the list starts empty every time.
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    // The line of the code (its field's text), empty when there is none.
    static QString lineOf(const QStringList &lines, const QString &code)
    {
        // Only the first line that begins with the code counts. With no such line, the empty
        // result reads as zero through cents, so a missing line shows up as a mismatch.
        for (const QString &line : lines) {
            if (line.startsWith(code))
                return line;
        }
        return QString();
    }

    // A signed 13-character amount in cents.
    static qint64 cents(const QString &field)
    {
        // A leading minus is taken off and the rest is parsed and negated, so "-000000001250"
        // gives -1250; text that does not parse gives 0.
        return field.startsWith(u'-') ? -field.mid(1).toLongLong() : field.toLongLong();
    }

    static qint64 centsOf(const QString &sql)
    {
        Query query(*connection, sql);
        query.execute();
        EXPECT_TRUE(query.next());
        // The first column of the single row is rescaled to two decimal places and taken as its
        // scaled integer, the same unit the file's fields hold.
        return query.value(0).toDecimal().rescaled(2).scaledValue();
    }

    // Static, so the one connection opened in SetUpTestSuite serves every test.
    static inline std::unique_ptr<Connection> connection;
    QStringList findings;
};

// Both codes are matched as line prefixes by lineOf.
const QString receitasCorrentesCode = QStringLiteral("00001000000000000000");
const QString deducoesCode = QStringLiteral("00090000000000000000");

// Both sums stop at the run's end date and keep to entity 1 through RECDIS, matching the run's
// entity filter.
const char *const townHallCollections
        = "SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
          "WHERE D.EMPRESA = 1 AND R.DTREC <= '2019-02-28'";
const char *const townHallDeductions
        = "SELECT SUM(E.VALOR) FROM RECDEDUCAO E INNER JOIN RECDIS D ON D.FICHA = E.FICHA "
          "WHERE D.EMPRESA = 1 AND E.TIPO = 'D' AND E.DATA <= '2019-02-28'";

TEST_F(RevenueSampleTest, ReceitaAddsUpTheTownHallsCollectionsAndDeductions)
{
    const PadRun run = februaryOfTheTownHall();
    ReceitaFile writer(run, *connection, recordFindings());
    const QStringList written = lines(PadItem::RECEITA, writer, run, 259);
    // Every code of the chart the town hall's lines reach, and the deduction tree.
    EXPECT_EQ(written.size(), 59);
    const QString correntes = lineOf(written, receitasCorrentesCode);
    const QString root = lineOf(written, deducoesCode);
    // The two 13-character amount fields at offsets 24 and 37 of the line must together equal the
    // collections summed from the tables.
    EXPECT_EQ(cents(correntes.mid(24, 13)) + cents(correntes.mid(37, 13)),
              centsOf(townHallCollections));
    EXPECT_EQ(cents(root.mid(24, 13)) + cents(root.mid(37, 13)), centsOf(townHallDeductions));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(RevenueSampleTest, BalRecAddsUpTheTownHallsCollectionsAndDeductions)
{
    const PadRun run = februaryOfTheTownHall();
    BalRecFile writer(run, *connection, recordFindings());
    const QStringList written = lines(PadItem::BAL_REC, writer, run, 243);
    EXPECT_EQ(written.size(), 59);
    // Only the amount at offset 37 is compared here, unlike the two fields compared for RECEITA.
    EXPECT_EQ(cents(lineOf(written, receitasCorrentesCode).mid(37, 13)),
              centsOf(townHallCollections));
    EXPECT_EQ(cents(lineOf(written, deducoesCode).mid(37, 13)), centsOf(townHallDeductions));
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

} // namespace
