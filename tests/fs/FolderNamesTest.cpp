#include "googletest.h"

#include "TestEnvironment.h"

#include "platform/fs/FolderNames.h"

#include <QFile>

TEST(FolderNamesTest, NamesAreMatchedWithoutRegardToCaseAndRememberedOnceNamed)
{
    const QString folder = TestEnvironment::newFolder();
    for (const char *name : {"Licitacao_1_1.pdf", "a.txt", "A.TXT"}) {
        QFile file(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FolderNames names(folder);

    const struct
    {
        const char *asked, *path;
    } cases[] = {
            {"LICITACAO_1_1.PDF", "/Licitacao_1_1.pdf"},
            // An entry of the very name wins over one of another case.
            {"A.TXT", "/A.TXT"},
            {"a.txt", "/a.txt"},
            {"Contrato_2_3.pdf", "/Contrato_2_3.pdf"},
            // A name given before is an entry from then on, though not yet written.
            {"CONTRATO_2_3.PDF", "/Contrato_2_3.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names.pathOf(QString::fromLatin1(c.asked)), folder + QString::fromLatin1(c.path))
                << c.asked;
}
