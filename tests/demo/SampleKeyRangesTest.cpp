/*
 * Runs the demo program and the sample builder to check how sample sizes map to key numbers. Sizes
 * that are too large must be refused before any build. The demo must exit with code 2, leave no
 * folder, and name the largest value it accepts; that value must then pass
 * `SampleKeyRanges::refusal`. A built sample's keys in three columns must fall inside the ranges
 * its scale declares, in both yearly databases. A schema that fails part way must leave no
 * database, year folder or stamp behind.
 */
#include "googletest.h"

#include "TestEnvironment.h"
#include "WaitBound.h"

#include "SampleKeyRanges.h"
#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// One refused case: `name` becomes the test's name, `arguments` follow the folder on the command
// line, and `option` is the flag the error message must name.
struct RefusedSize
{
    const char *name;
    QStringList arguments;
    const char *option;
};

// Lets googletest show the case by its name rather than as raw bytes.
void PrintTo(const RefusedSize &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedSizes : public testing::TestWithParam<RefusedSize>
{ };

// A size whose numbers would meet others' is refused before anything is built: the message
// names the option and the largest size it builds, and that size is accepted.
TEST_P(RefusedSizes, AreRefusedAtOnceWithTheLargestAccepted)
{
    const RefusedSize &c = GetParam();
    const QString folder = TestEnvironment::newFolder() + QStringLiteral("/sample");
    QProcess demo;
    QElapsedTimer clock;
    clock.start();
    // The folder is passed first and does not exist yet, so any folder found later was made by the
    // demo itself.
    demo.start(QStringLiteral(ZOBRIA_DEMO_PROGRAM), QStringList {folder} + c.arguments);
    ASSERT_TRUE(demo.waitForFinished(WaitBound::milliseconds)) << "zobria_demo did not end";
    // A bound well below `WaitBound` separates an up-front refusal from one that only comes after
    // building.
    EXPECT_LT(clock.elapsed(), 20'000) << "the refusal waited for a build";
    const QString error = QString::fromLocal8Bit(demo.readAllStandardError());
    EXPECT_EQ(demo.exitCode(), 2) << error.toStdString();
    EXPECT_FALSE(QDir(folder).exists()) << "a refused size left a folder";

    // The option is escaped to match literally; capture 1 holds the largest accepted value.
    const QRegularExpressionMatch largest
            = QRegularExpression(QRegularExpression::escape(QString::fromLatin1(c.option))
                                 + QStringLiteral(" \\d+ is more than the sample can number; the "
                                                  "largest it builds with the other sizes given "
                                                  "is (\\d+)"))
                      .match(error);
    ASSERT_TRUE(largest.hasMatch()) << error.toStdString();
    QStringList accepted = c.arguments;
    // Only the value after the refused option is replaced; for "TenThousandRowsAMonth" this turns
    // 10000 into the captured number, and the other sizes stay as given.
    accepted[accepted.indexOf(QString::fromLatin1(c.option)) + 1] = largest.captured(1);
    SampleScale scale;
    // Reads the arguments as option/value pairs; unknown options are skipped, and sizes not given
    // keep `SampleScale`'s defaults.
    for (qsizetype i = 0; i + 1 < accepted.size(); i += 2) {
        const int value = accepted.at(i + 1).toInt();
        if (accepted.at(i) == QStringLiteral("--rows-per-month"))
            scale.rowsPerMonth = value;
        else if (accepted.at(i) == QStringLiteral("--entities"))
            scale.entities = value;
        else if (accepted.at(i) == QStringLiteral("--tenders"))
            scale.tenders = value;
    }
    // An empty optional means the scale is accepted; otherwise the text explains the refusal and
    // is printed.
    const std::optional<QString> refusal = SampleKeyRanges::refusal(scale);
    EXPECT_FALSE(refusal) << refusal.value_or(QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Demo, RefusedSizes,
        testing::Values(
                // 5 entities x 10,000 commitments x 12 months reach the payroll's numbers.
                RefusedSize {"TenThousandRowsAMonth",
                             {QStringLiteral("--rows-per-month"), QStringLiteral("10000")},
                             "--rows-per-month"},
                RefusedSize {"ManyEntitiesWithFewRows",
                             {QStringLiteral("--entities"), QStringLiteral("5000"),
                              QStringLiteral("--rows-per-month"), QStringLiteral("10")},
                             "--entities"},
                RefusedSize {"TendersPastTheRenewals",
                             {QStringLiteral("--tenders"), QStringLiteral("3000000")},
                             "--tenders"}),
        [](const testing::TestParamInfo<RefusedSize> &info) { return info.param.name; });

// Linear search; a key counts only if a range for the same column holds it, with both ends
// inclusive.
bool inRange(const QList<SampleKeyRanges::Range> &ranges, const QString &column, qint64 key)
{
    for (const SampleKeyRanges::Range &range : ranges) {
        if (range.column == column && range.first <= key && key <= range.last)
            return true;
    }
    return false;
}

// Every number a built sample holds in those columns lies in a range its scale declares, in both
// years, so that ranges kept apart keep the numbers apart. The carry-overs of the year before
// are numbered in their own year.
TEST(SampleKeyRangesTest, EveryNumberTheBuilderWritesLiesInADeclaredRange)
{
    const SampleScale scale {.months = 2, .entities = 6, .rowsPerMonth = 40, .tenders = 12};
    SampleMunicipality sample(TestEnvironment::newFolder() + QStringLiteral("/sample/"),
                              QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    ASSERT_TRUE(sample.build(scale));
    // The ranges come from the same scale that was built, so they match the numbers the builder
    // used.
    const QList<SampleKeyRanges::Range> ranges = SampleKeyRanges(scale).ranges();
    // For `NEMPG`, only rows with a null `ANO_RESTO` are read.
    const struct
    {
        const char *column;
        const char *sql;
    } numbered[] = {
            {"DESPES.PKEMP", "SELECT PKEMP FROM DESPES"},
            {"DESPES.NEMPG", "SELECT NEMPG FROM DESPES WHERE ANO_RESTO IS NULL"},
            {"KOVAL_EVENTO.CODEVENTO", "SELECT CODEVENTO FROM KOVAL_EVENTO"},
    };
    // Both yearly databases of the sample are checked with the same queries.
    for (const QString &year : {QStringLiteral("2019"), QStringLiteral("2018")}) {
        Connection connection(AccountingDatabase::parameters(sample.databasePath(year)));
        for (const auto &[column, sql] : numbered) {
            Query query(connection, QString::fromLatin1(sql));
            query.execute();
            int rows = 0;
            while (query.next()) {
                ++rows;
                const qint64 key = query.value(0).toInt64();
                EXPECT_TRUE(inRange(ranges, QString::fromLatin1(column), key))
                        << year.toStdString() << ' ' << column << ' ' << key;
            }
            // Without this, an empty table would pass the range check without checking anything.
            EXPECT_GT(rows, 0) << year.toStdString() << ' ' << column;
        }
    }
}

} // namespace

// A build that fails half way (here a schema whose last statement the engine refuses) leaves no
// database behind, neither under its temporary name nor as a year of the sample.
TEST(SampleKeyRangesTest, AFailedBuildLeavesNoDatabase)
{
    // The schema and `pcasp.sql` are copied into one fresh folder, keeping them side by side as
    // they are in the original location.
    const QString schemaFolder = TestEnvironment::newFolder();
    const QString schema = schemaFolder + QStringLiteral("/schema.sql");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), schema));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT)).absolutePath()
                                    + QStringLiteral("/pcasp.sql"),
                            schemaFolder + QStringLiteral("/pcasp.sql")));
    {
        QFile file(schema);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The appended statement is invalid, so the build fails only after the earlier statements
        // have run.
        file.write("\nCREATE TABLE BROKEN (;\n");
    }
    const QString folder = TestEnvironment::newFolder() + QStringLiteral("/sample/");
    SampleMunicipality sample(folder, schema, QStringLiteral(ZOBRIA_DEMO_DIR));
    // The failure surfaces as an exception rather than a false result.
    EXPECT_THROW(sample.build({.months = 1, .entities = 2, .rowsPerMonth = 1, .tenders = 1}),
                 std::exception);
    // The temporary database, the year folder and the stamp file must all be absent.
    EXPECT_FALSE(QFile::exists(sample.dataFolder() + QStringLiteral("NEW.FDB")));
    EXPECT_FALSE(QDir(folder + QStringLiteral("VESKA_8")).exists());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("sample.stamp")));
}
