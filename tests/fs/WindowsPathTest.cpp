#include "googletest.h"

#include "TestEnvironment.h"

#include "platform/fs/WindowsPath.h"

#include <QDir>

namespace {

class WindowsPathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = TestEnvironment::newFolder();
        QDir(m_root).mkpath(QStringLiteral("VESKA_8/Cidades/X/ARQ2019"));
        QDir(m_root).mkpath(QStringLiteral("share/VESKA_8/QUIMEL"));
    }
    void TearDown() override { WindowsPath::clearPrefixes(); }

    QString m_root;
};

} // namespace

TEST_F(WindowsPathTest, MatchesExistingNamesWithoutRegardToCase)
{
    const QString winRoot = QString(m_root).replace(u'/', u'\\');
    EXPECT_EQ(WindowsPath::toLocal(winRoot + QStringLiteral("\\veska_8\\CIDADES\\x\\Arq2019\\")),
              m_root + QStringLiteral("/VESKA_8/Cidades/X/ARQ2019/"));
    // Missing names keep the caller's spelling, from the first missing one on.
    EXPECT_EQ(WindowsPath::toLocal(m_root + QStringLiteral("/veska_8/Novo/arq2019/KOVALPARAM.INI")),
              m_root + QStringLiteral("/VESKA_8/Novo/arq2019/KOVALPARAM.INI"));
    EXPECT_EQ(WindowsPath::toLocal(m_root + QStringLiteral("/VESKA_8")),
              m_root + QStringLiteral("/VESKA_8"));
}

TEST_F(WindowsPathTest, MapsDrivesAndShares)
{
    WindowsPath::mapPrefix(QStringLiteral("C:"), m_root);
    WindowsPath::mapPrefix(QStringLiteral("\\\\SRV\\VESKA_8"),
                           m_root + QStringLiteral("/share/VESKA_8"));
    WindowsPath::mapPrefix(QStringLiteral("\\\\SRV"), QStringLiteral("/unused"));

    struct Case
    {
        QString windowsPath;
        QString local;
    };
    const Case cases[] = {
            {QStringLiteral("c:\\veska_8\\cidades\\x\\"),
             m_root + QStringLiteral("/VESKA_8/Cidades/X/")},
            {QStringLiteral("C:"), m_root},
            // The longest registered prefix wins; prefixes compare without regard to case.
            {QStringLiteral("\\\\srv\\veska_8\\quimel\\"),
             m_root + QStringLiteral("/share/VESKA_8/QUIMEL/")},
            // A prefix matches whole names only.
            {QStringLiteral("C:x\\y"), QStringLiteral("/x/y")},
            // Unmapped drives and shares hang from the root.
            {QStringLiteral("D:\\dados\\ARQ2019\\"), QStringLiteral("/dados/ARQ2019/")},
            {QStringLiteral("\\\\NAS\\dados\\a.fdb"), QStringLiteral("/NAS/dados/a.fdb")},
            {QStringLiteral("relative\\file.txt"), QStringLiteral("relative/file.txt")},
    };
    for (const Case &row : cases)
        EXPECT_EQ(WindowsPath::toLocal(row.windowsPath), row.local)
                << row.windowsPath.toStdString();
}
