#include "googletest.h"

#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "platform/text/DeferredSyncFolder.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(DeferredSyncFolder, ReplacesOlderFilesWholeAndKeepsTheirPermissions)
{
    const QString folder = TestEnvironment::newFolder();
    const QString older = folder + QStringLiteral("/ata.pdf");
    writeBytes(older, QByteArray(100, 'x'));
    QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray content("%PDF-1.4\r\n\x00\xFF", 12);

    DeferredSyncFolder files(folder);
    QString reason;
    ASSERT_TRUE(files.writeWhole(older, content, &reason)) << qPrintable(reason);
    ASSERT_TRUE(files.writeWhole(folder + QStringLiteral("/edital.pdf"), "edital", &reason));
    EXPECT_TRUE(files.makeDurable(&reason)) << qPrintable(reason);

    EXPECT_EQ(fileBytes(older), content);
    EXPECT_EQ(QFile::permissions(older),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/edital.pdf")), QByteArray("edital"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({QStringLiteral("ata.pdf"), QStringLiteral("edital.pdf")}))
            << "no temporary file is left";
}

// A disk that refuses the bytes: the older file stays as it was, nothing else is left.
TEST(DeferredSyncFolder, AWriteThatFailsKeepsTheOlderFile)
{
    const QString folder = TestEnvironment::newFolder();
    const QString older = folder + QStringLiteral("/ata.pdf");
    writeBytes(older, "older file");
    DeferredSyncFolder files(folder);
    QString reason;
    {
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(files.writeWhole(older, QByteArray(4096, 'y'), &reason));
    }
    EXPECT_EQ(reason, QStringLiteral("o arquivo excede o tamanho permitido"));
    EXPECT_EQ(fileBytes(older), QByteArray("older file"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList(QStringLiteral("ata.pdf")));
}

// The folder went away (a share that was disconnected) after the files were written: they
// cannot be made durable, and the caller learns why.
TEST(DeferredSyncFolder, AFolderGoneBeforeTheSyncIsAFailure)
{
    const QString folder = TestEnvironment::newFolder();
    DeferredSyncFolder files(folder);
    QString reason;
    ASSERT_TRUE(files.writeWhole(folder + QStringLiteral("/ata.pdf"), "ata", &reason));
    ASSERT_TRUE(QDir(folder).removeRecursively());

    EXPECT_FALSE(files.makeDurable(&reason));
    EXPECT_EQ(reason, QStringLiteral("a pasta não existe"));
}
