#include "WriterLines.h"

#include "googletest.h"

#include "pad/PadRow.h"
#include "pad/PadRowFormat.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace WriterLines {

QStringList of(Connection &connection, PadRowFormat &format, const NamedStatement &statement)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    const PadRow row(cursor);
    format.prepare(row);
    QStringList written;
    while (cursor.next()) {
        // A row the format does not accept gets no line, as in a written file.
        if (!format.accepts(row))
            continue;
        QString line;
        format.format(row, line);
        written << line;
    }
    return written;
}

QStringList ofWidth(Connection &connection, PadRowFormat &format, const NamedStatement &statement,
                    int width)
{
    const QStringList written = of(connection, format, statement);
    for (qsizetype i = 0; i < written.size(); ++i)
        EXPECT_EQ(written.at(i).size(), width) << "line " << i + 1;
    return written;
}

void expectEqual(const QStringList &written, const QStringList &expected)
{
    ASSERT_EQ(written.size(), expected.size()) << written.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written.at(i), expected.at(i)) << "line " << i + 1;
}

} // namespace WriterLines
