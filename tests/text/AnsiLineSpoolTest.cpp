#include "googletest.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/text/AnsiLineSpool.h"
#include "platform/text/AnsiTextWriter.h"

#include <QFile>

namespace {

// Lines held back and written after a first line, across several of the spool's chunks.
TEST(AnsiLineSpool, AppendsItsLinesAfterWhatTheWriterHolds)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/SPOOL.txt");
    AnsiLineSpool spool;
    ASSERT_TRUE(spool.open());
    QByteArray expectedRecords;
    const int lines = 3 * AnsiTextWriter::ChunkSize / 10;
    for (int line = 0; line < lines; ++line) {
        ASSERT_TRUE(spool.writeLine(QStringLiteral("Ação %1").arg(line, 4, 10, QLatin1Char('0'))));
        expectedRecords += "A\xE7\xE3o " + QByteArray::number(line).rightJustified(4, '0') + "\r\n";
    }
    EXPECT_EQ(spool.lineCount(), lines);

    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.writeLine(QStringLiteral("CABEÇALHO|%1").arg(lines + 1)));
    ASSERT_TRUE(spool.appendTo(writer));
    ASSERT_TRUE(writer.close());

    EXPECT_EQ(fileBytes(fileName), "CABE\xC7"
                                   "ALHO|" + QByteArray::number(lines + 1)
                                           + "\r\n" + expectedRecords);
}

TEST(AnsiLineSpool, NothingWrittenAppendsNothing)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/EMPTY.txt");
    AnsiLineSpool spool;
    ASSERT_TRUE(spool.open());
    AnsiTextWriter writer(fileName);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.writeLine(QStringLiteral("X|1")));
    ASSERT_TRUE(spool.appendTo(writer));
    ASSERT_TRUE(writer.close());

    EXPECT_EQ(fileBytes(fileName), QByteArray("X|1\r\n"));
}

} // namespace
