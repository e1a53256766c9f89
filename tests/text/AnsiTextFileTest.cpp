#include "googletest.h"

#include "TestEnvironment.h"
#include "platform/text/AnsiTextReader.h"
#include "platform/text/AnsiTextWriter.h"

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

TEST(AnsiTextWriter, ReportsAFolderThatDoesNotExist)
{
    AnsiTextWriter writer(TestEnvironment::newFolder() + QStringLiteral("/missing/out.txt"));
    EXPECT_FALSE(writer.open());
    EXPECT_FALSE(writer.errorString().isEmpty());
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
