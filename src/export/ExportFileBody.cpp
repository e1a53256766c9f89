#include "ExportFileBody.h"

#include "ExportRunObserver.h"
#include "ExportRunStopped.h"
#include "RowStream.h"

namespace {
// A line of the widest layout fits without growing the buffer.
constexpr qsizetype lineCapacity = 1024;
// The line count is shown every this many lines, so that showing it costs nothing.
constexpr int linesPerReport = 4096;
} // namespace

ExportFileBody::ExportFileBody(Connection &connection, LineSink sink, ExportRunObserver &observer)
    : m_connection(connection)
    , m_sink(std::move(sink))
    , m_observer(observer)
{
    m_line.reserve(lineCapacity);
}

bool ExportFileBody::writeRows(const NamedStatement &statement, RowFormat &format)
{
    const bool hadRows = RowStream::write(m_connection, statement, format, m_line,
                                          [this](QStringView line) { writeLine(line); });
    m_hadRecords = m_hadRecords || hadRows;
    return hadRows;
}

void ExportFileBody::writeLine(QStringView line)
{
    if (m_observer.endRequested())
        throw ExportRunStopped();
    m_sink(line);
    ++m_lineCount;
    if (m_lineCount % linesPerReport == 0)
        m_observer.setLinesWritten(m_lineCount);
}

void ExportFileBody::setStatusTitle(const QString &title)
{
    m_observer.setStatusTitle(title);
}
