#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

std::unique_ptr<QTemporaryDir> TestEnvironment::s_runFolder;

QString TestEnvironment::runFolder()
{
    if (!s_runFolder)
        setUp();
    return s_runFolder->path();
}

QString TestEnvironment::newFolder()
{
    static int counter = 0;
    const QString path = runFolder() + QStringLiteral("/t%1").arg(++counter);
    QDir().mkpath(path);
    return path;
}

QString TestEnvironment::fixturesFolder()
{
    return QStringLiteral(ZOBRIA_FIXTURES_DIR);
}

void TestEnvironment::setUp()
{
    if (!s_runFolder)
        s_runFolder = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                      + QStringLiteral("/zobria-test-XXXXXX"));
}

void TestEnvironment::tearDown()
{
    s_runFolder.reset();
}
