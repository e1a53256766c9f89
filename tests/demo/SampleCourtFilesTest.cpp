#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"
#include "SamplePadRun.h"

#include "pad/PadFileItems.h"
#include "shell/AccountingDatabase.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <iterator>

namespace {

// The group the executive sends to the court: every entity but the council, which sends its own
// files.
const int executiveGroup = 2;

// The detail lines of the item's file in folder, without its header and trailer.
QStringList detailLines(const QString &folder, PadItem item)
{
    QFile file(folder + PadFileItems::file(item).fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    return lines.mid(1, lines.size() - 2);
}

// Cents of a 13-character amount, "-" and 12 digits below zero.
qint64 cents(const QString &field)
{
    return field.startsWith(u'-') ? -field.mid(1).toLongLong() : field.toLongLong();
}

// A code one file uses and the register file that must list it, at the same width.
struct Use
{
    const char *what;
    PadItem file;
    int position;
    int width;
    PadItem listedIn;
    int listedAt;
};

const Use uses[] = {
        {"organ", PadItem::EMPENHO, 0, 2, PadItem::ORGAO, 4},
        {"organ and unit", PadItem::EMPENHO, 0, 4, PadItem::UNIORCAM, 4},
        {"function", PadItem::EMPENHO, 4, 2, PadItem::FUNCAO, 4},
        {"subfunction", PadItem::EMPENHO, 6, 3, PadItem::SUBFUNC, 4},
        {"programme", PadItem::EMPENHO, 9, 4, PadItem::PROGRAMA, 4},
        {"project or activity", PadItem::EMPENHO, 16, 5, PadItem::PROJATIV, 4},
        {"element", PadItem::EMPENHO, 21, 15, PadItem::RUBRICA, 4},
        {"resource", PadItem::EMPENHO, 36, 4, PadItem::RECURSO, 0},
        {"creditor", PadItem::EMPENHO, 79, 10, PadItem::CREDOR, 0},
        {"commitment of a settlement", PadItem::LIQUIDAC, 0, 13, PadItem::EMPENHO, 44},
        {"commitment of a payment", PadItem::PAGAMENT, 0, 13, PadItem::EMPENHO, 44},
        {"organ and unit of a payment", PadItem::PAGAMENT, 225, 4, PadItem::UNIORCAM, 4},
};

// Per budget line (classification, element and resource): what EMPENHO's commitments add up to,
// and what BAL_DESP says was committed.
QMap<QString, qint64> committedByEmpenho(const QStringList &lines)
{
    QMap<QString, qint64> committed;
    for (const QString &line : lines) {
        const qint64 amount = line.mid(65, 13).toLongLong() * (line.at(78) == u'-' ? -1 : 1);
        // The element field is the element code zero-padded on the left: a sub-breakdown of
        // fewer than six digits moves the category, group, modality and element to the right.
        QString element = line.mid(21, 15);
        while (element.startsWith(u'0'))
            element.remove(0, 1);
        committed[line.left(21) + element.left(6) + line.mid(36, 4)] += amount;
    }
    // A budget line whose commitments were annulled in full has committed nothing.
    for (auto line = committed.begin(); line != committed.end();)
        line = line.value() == 0 ? committed.erase(line) : std::next(line);
    return committed;
}

QMap<QString, qint64> committedByBalDesp(const QStringList &lines)
{
    QMap<QString, qint64> committed;
    for (const QString &line : lines) {
        const qint64 amount = cents(line.mid(135, 13));
        if (amount != 0)
            committed[line.left(31)] += amount;
    }
    return committed;
}

// BAL_REC's forecast, collected and updated forecast of the analytic lines, and of the level-1
// lines, of revenue or of deductions (whose codes have a digit more, their "9" fourth).
struct RevenueSums
{
    qint64 analytic[3] = {};
    qint64 firstLevel[3] = {};
};

RevenueSums revenueSums(const QStringList &lines, bool deductions)
{
    RevenueSums sums;
    for (const QString &line : lines) {
        if ((line.at(3) == u'9') != deductions)
            continue;
        const qint64 amounts[3]
                = {cents(line.mid(24, 13)), cents(line.mid(37, 13)), cents(line.mid(230, 13))};
        const bool analytic = line.at(224) == u'A';
        const bool firstLevel = !analytic && line.mid(225, 2) == u"01";
        for (int k = 0; k < 3; ++k) {
            if (analytic)
                sums.analytic[k] += amounts[k];
            else if (firstLevel)
                sums.firstLevel[k] += amounts[k];
        }
    }
    return sums;
}

// The executive group's February, as the court receives it: every code the expenditure files
// use is in its register file, the expenditure balance commits what the commitments add up to,
// and the revenue balance's analytic lines add up to its first level; the run has no finding.
TEST(SampleCourtFilesTest, TheExecutiveGroupsFilesAgreeWithEachOther)
{
    SampleMunicipality sample(TestEnvironment::newFolder() + QStringLiteral("/sample/"),
                              QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    ASSERT_TRUE(sample.build({.months = 2, .entities = 6, .rowsPerMonth = 2, .tenders = 0}));
    const QString folder = TestEnvironment::newFolder() + u'/';
    Connection connection(AccountingDatabase::parameters(sample.databasePath("2019")));
    const QStringList findings = SamplePadRun::run(
            connection,
            SamplePadRun::settingsFor(
                    GeraPadPor::GrupoDeEntidade, executiveGroup, QStringLiteral("2019"), 2, folder,
                    {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT, PadItem::BAL_REC,
                     PadItem::BAL_DESP, PadItem::ORGAO, PadItem::UNIORCAM, PadItem::FUNCAO,
                     PadItem::SUBFUNC, PadItem::PROGRAMA, PadItem::PROJATIV, PadItem::RUBRICA,
                     PadItem::RECURSO, PadItem::CREDOR}),
            TestEnvironment::newFolder() + u'/');
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();

    for (const Use &use : uses) {
        QSet<QString> listed;
        for (const QString &line : detailLines(folder, use.listedIn))
            listed << line.mid(use.listedAt, use.width);
        const QStringList lines = detailLines(folder, use.file);
        EXPECT_FALSE(lines.isEmpty()) << use.what;
        for (const QString &line : lines) {
            EXPECT_TRUE(listed.contains(line.mid(use.position, use.width)))
                    << use.what << ' ' << line.mid(use.position, use.width).toStdString();
        }
    }

    const QMap<QString, qint64> committed
            = committedByEmpenho(detailLines(folder, PadItem::EMPENHO));
    EXPECT_EQ(committedByBalDesp(detailLines(folder, PadItem::BAL_DESP)), committed);

    const QStringList balRec = detailLines(folder, PadItem::BAL_REC);
    for (const bool deductions : {false, true}) {
        const RevenueSums sums = revenueSums(balRec, deductions);
        for (int k = 0; k < 3; ++k) {
            if (!deductions) {
                EXPECT_NE(sums.firstLevel[k], 0) << k;
            }
            EXPECT_EQ(sums.analytic[k], sums.firstLevel[k]) << deductions << ' ' << k;
        }
    }
}

} // namespace
