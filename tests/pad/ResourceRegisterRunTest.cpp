#include "RecordingPadObserver.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "platform/db/Query.h"

#include <QFile>
#include <QSet>

#include <vector>

namespace {

// A file that writes a resource on its lines, where on the line, and the code of its finding.
struct ResourceField
{
    const char *fileName;
    const char *code;
    int position;
};

// The resource register RECURSO lists (by the setting SIAPC) without one resource of the sample:
// RECURSO no longer lists it, and every line of another file that writes it is written as before
// and reported, the file ending as incorrect.
struct ResourceCase
{
    const char *name;
    // Sets SIAPC and removes the resource from its register.
    const char *damage;
    // The resource as the lines write it.
    const char *resource;
};

const std::vector<ResourceField> resourceFields = {{"EMPENHO.txt", "EMP_06", 36},
                                                   {"BAL_DESP.txt", "BAL_02", 27},
                                                   {"CTA_DISP.txt", "CTA_03", 24}};

class ResourceRegisterRunTest : public testing::TestWithParam<ResourceCase>
{
protected:
    static QStringList linesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        return lines.mid(1, lines.size() - 2);
    }

    // "SEQ|ID" of the run's findings of the code.
    QSet<QString> findingsOf(const QString &code) const
    {
        QSet<QString> found;
        for (const QString &finding : sample.findings()) {
            if (finding.startsWith(code + u'|'))
                found.insert(finding);
        }
        return found;
    }

    // The commitment of an EMPENHO line of entity 1, as its findings name it.
    static QString commitmentOf(const QString &line)
    {
        return QStringLiteral("EMPENHO: 1/%1/%2").arg(line.mid(47, 4)).arg(line.mid(51, 6).toInt());
    }

    SamplePadRun sample {{.months = 12, .entities = 2, .rowsPerMonth = 1, .tenders = 0}};
};

TEST_P(ResourceRegisterRunTest, EveryLineOfTheResourceIsWrittenAndReported)
{
    const ResourceCase &damage = GetParam();
    const QString resource = QString::fromLatin1(damage.resource);
    Query(sample.connection(), QString::fromLatin1(damage.damage).section(u';', 0, 0)).execute();
    RecordingPadObserver cleanRun;
    const QString clean = sample.runDecemberOfEveryFile(cleanRun);
    ASSERT_FALSE(clean.isEmpty());
    for (const ResourceField &field : resourceFields)
        EXPECT_TRUE(findingsOf(QString::fromLatin1(field.code)).isEmpty()) << field.fileName;

    Query(sample.connection(), QString::fromLatin1(damage.damage).section(u';', 1)).execute();
    RecordingPadObserver observer;
    const QString damaged = sample.runDecemberOfEveryFile(observer);
    ASSERT_FALSE(damaged.isEmpty());

    EXPECT_EQ(linesOf(damaged + "RECURSO.txt").size(), linesOf(clean + "RECURSO.txt").size() - 1);
    for (const ResourceField &field : resourceFields) {
        const QString fileName = QString::fromLatin1(field.fileName);
        SCOPED_TRACE(fileName.toStdString());
        const QStringList lines = linesOf(clean + fileName);
        EXPECT_EQ(linesOf(damaged + fileName), lines);
        QStringList withResource = lines;
        withResource.removeIf(
                [&](const QString &line) { return line.mid(field.position, 4) != resource; });
        ASSERT_FALSE(withResource.isEmpty());
        const QString code = QString::fromLatin1(field.code);
        if (code == u"EMP_06") {
            QSet<QString> expected;
            for (const QString &line : withResource)
                expected.insert(code + u'|' + commitmentOf(line) + QStringLiteral(", RECURSO: ")
                                + resource);
            EXPECT_EQ(findingsOf(code), expected);
        } else {
            EXPECT_EQ(findingsOf(code).size(), withResource.size());
        }
        for (const RecordingPadObserver::Row &row : observer.rows) {
            if (row.fileName == fileName) {
                EXPECT_EQ(row.state, PadFileState::Incorrect);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Settings, ResourceRegisterRunTest,
        testing::Values(ResourceCase {"SourceCodes",
                                      "UPDATE KOVAL_PARAM SET SIAPC = 'F';"
                                      "DELETE FROM FONCODIGO WHERE FONCODIGO = '0001'",
                                      "0001"},
                        ResourceCase {"ResourceCodes",
                                      "UPDATE KOVAL_PARAM SET SIAPC = 'V';"
                                      "DELETE FROM VINCODIGO WHERE VINGRUPO = '001' AND "
                                      "VINCODIGO = '001'",
                                      "1001"}),
        [](const testing::TestParamInfo<ResourceCase> &info) { return info.param.name; });

} // namespace
