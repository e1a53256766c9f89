#include "PadFileBody.h"

#include "PadRowFormat.h"
#include "PadRunObserver.h"
#include "PadWriteError.h"

#include "platform/db/RowCursor.h"
#include "platform/text/AnsiTextWriter.h"

namespace {
// A line of the widest PAD layout fits without growing the buffer.
constexpr qsizetype lineCapacity = 1024;
// The line count is shown every this many lines, so that showing it costs nothing.
constexpr int linesPerReport = 4096;
} // namespace

PadFileBody::PadFileBody(Connection &connection, AnsiTextWriter &file, const QString &path,
                         PadRunObserver &observer)
    : m_connection(connection)
    , m_file(file)
    , m_path(path)
    , m_observer(observer)
{
    m_line.reserve(lineCapacity);
}

bool PadFileBody::writeRows(const NamedStatement &statement, PadRowFormat &format)
{
    RowCursor cursor(m_connection, statement);
    cursor.open();
    format.prepare(cursor);
    bool hadRows = false;
    while (cursor.next()) {
        hadRows = true;
        if (!format.accepts(cursor))
            continue;
        m_line.truncate(0);
        format.format(cursor, m_line);
        writeLine(m_line);
    }
    m_hadRecords = m_hadRecords || hadRows;
    return hadRows;
}

void PadFileBody::writeLine(QStringView line)
{
    if (!m_file.writeLine(line))
        throw padWriteError(m_path, m_file.errorString());
    ++m_lineCount;
    if (m_lineCount % linesPerReport == 0)
        m_observer.setLinesWritten(m_lineCount);
}

void PadFileBody::setStatusTitle(const QString &title)
{
    m_observer.setStatusTitle(title);
}
