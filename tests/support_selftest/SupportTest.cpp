#include "TestEnvironment.h"
#include "googletest.h"

#include <QApplication>
#include <QDir>

TEST(TestSupport, QtApplicationExistsAndFoldersAreFresh)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    const QString first = TestEnvironment::newFolder();
    const QString second = TestEnvironment::newFolder();
    EXPECT_NE(first, second);
    EXPECT_TRUE(QDir(first).isEmpty());
}
