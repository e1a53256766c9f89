#include "googletest.h"

#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/text/AnsiTextReader.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/DeferredSyncFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList readAll(const QString &fileName)
{
    AnsiTextReader reader(fileName);
    EXPECT_TRUE(reader.open());
    QStringList lines;
    while (const std::optional<QString> line = reader.readLine())
        lines << *line;
    EXPECT_FALSE(reader.hasError());
    return lines;
}

// Pieces of text with the bytes they must become, so that the expected file is built without
// the encoder under test.
struct Piece
{
    const char16_t *text;
    const char *bytes;
};

constexpr Piece Pieces[]
        = {{u"abc ", "abc "}, {u"ção", "\xE7\xE3o"}, {u"€", "\x80"},
           {u"😀", "?"},       {u"–", "\x96"},        {u"0123456789", "0123456789"}};

} // namespace

TEST(AnsiTextWriter, WritesWindows1252WithCrLfAndALastLineWithoutEnd)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/out.txt");
    writeBytes(fileName, QByteArray(100, 'x')); // an older, longer file is replaced
    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    EXPECT_TRUE(writer.writeLine(u"Ação"));
    EXPECT_TRUE(writer.writeLine(u""));
    EXPECT_TRUE(writer.write(u"último €"));
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(fileBytes(fileName), QByteArray("A\xE7\xE3o\r\n\r\n\xFAltimo \x80"));
}

// Lines of every length up to some 900 characters and one longer than a chunk, so that chunk
// ends fall inside lines, inside CR LF and between lines.
TEST(AnsiTextWriter, GathersLinesIntoLargeChunksWithoutChangingABit)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/out.txt");
    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    QByteArray expected;
    qint64 lines = 0;
    for (int line = 0; line < 2000; ++line) {
        QString text;
        const int pieces = line == 700 ? 40000 : line % 157;
        for (int piece = 0; piece < pieces; ++piece) {
            const Piece &chosen = Pieces[(line + piece * 7) % std::size(Pieces)];
            text += QString::fromUtf16(chosen.text);
            expected += chosen.bytes;
        }
        expected += "\r\n";
        ASSERT_TRUE(writer.writeLine(text));
        ++lines;
    }
    EXPECT_TRUE(writer.write(u"fim €"));
    expected += "fim \x80";
    EXPECT_FALSE(QFile::exists(fileName)) << "the file appears only when complete";
    EXPECT_EQ(writer.linesWritten(), lines);
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(fileBytes(fileName), expected);
}

// A file that may not grow past a chunk and a half: the first chunk reaches it, the second
// does not. Nothing appears under the final name and an older file stays as it was.
TEST(AnsiTextWriter, ReportsAChunkThatDidNotReachTheFileAndKeepsTheOldFile)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/out.txt");
    writeBytes(fileName, "older file");
    const FileSizeLimit limit(AnsiTextWriter::ChunkSize * 3 / 2);

    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    const QString line(1000, u'x');
    const qsizetype twoChunks = 2 * AnsiTextWriter::ChunkSize / 1000;
    int accepted = 0;
    while (accepted < twoChunks && writer.writeLine(line))
        ++accepted;
    EXPECT_LT(accepted, twoChunks) << "the failure shows once a chunk is written";
    EXPECT_EQ(writer.errorString(), QStringLiteral("o arquivo excede o tamanho permitido"));
    EXPECT_FALSE(writer.writeLine(u"after the failure")) << "a lost chunk stays an error";
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(fileBytes(fileName), QByteArray("older file"));
    EXPECT_EQ(QDir(QFileInfo(fileName).path()).entryList(QDir::Files).size(), 1)
            << "the temporary file is removed";
}

TEST(AnsiTextWriter, ReportsALastChunkThatDidNotReachTheFile)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/out.txt");
    const FileSizeLimit limit(4);
    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    EXPECT_TRUE(writer.writeLine(u"gathered"));
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST(AnsiTextWriter, AWriterDroppedBeforeCloseLeavesNoFile)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/out.txt");
    {
        AnsiTextWriter writer(fileName);
        ASSERT_TRUE(writer.open());
        EXPECT_TRUE(writer.writeLine(u"header"));
    }
    EXPECT_TRUE(QDir(QFileInfo(fileName).path()).entryList(QDir::Files).isEmpty());
}

TEST(AnsiTextWriter, ReportsAFolderThatDoesNotExist)
{
    AnsiTextWriter writer(TestEnvironment::newFolder() + QStringLiteral("/missing/out.txt"));
    EXPECT_FALSE(writer.open());
    EXPECT_FALSE(writer.errorString().isEmpty());
}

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

TEST(AnsiTextReader, AcceptsCrLfAndLfAndALastLineWithoutEnd)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/in.txt");
    writeBytes(fileName, "um\r\ndois\n\r\nA\xE7\xE3o");
    EXPECT_EQ(readAll(fileName), QStringList({QStringLiteral("um"), QStringLiteral("dois"),
                                              QString(), QStringLiteral("Ação")}));
    writeBytes(fileName, "x\r\n");
    EXPECT_EQ(readAll(fileName), QStringList({QStringLiteral("x")}));
    writeBytes(fileName, "");
    EXPECT_EQ(readAll(fileName), QStringList());
}

TEST(AnsiTextReader, ReportsAMissingFile)
{
    AnsiTextReader reader(TestEnvironment::newFolder() + QStringLiteral("/none.txt"));
    EXPECT_FALSE(reader.open());
    EXPECT_TRUE(reader.hasError());
    EXPECT_FALSE(reader.readLine().has_value());
}
