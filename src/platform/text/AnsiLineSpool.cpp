#include "AnsiLineSpool.h"

#include "AnsiTextWriter.h"
#include "SystemErrorText.h"
#include "Windows1252.h"

#include <cerrno>

AnsiLineSpool::AnsiLineSpool() = default;

bool AnsiLineSpool::open()
{
    m_lineCount = 0;
    m_buffer.resize(0);
    m_buffer.reserve(AnsiTextWriter::ChunkSize + AnsiTextWriter::ChunkSize / 4);
    errno = 0;
    return m_file.open() || fail();
}

bool AnsiLineSpool::writeLine(QStringView line)
{
    Windows1252::appendEncoded(line, m_buffer);
    m_buffer.append("\r\n", 2);
    ++m_lineCount;
    return m_buffer.size() < AnsiTextWriter::ChunkSize || flush();
}

bool AnsiLineSpool::appendTo(AnsiTextWriter &writer)
{
    if (!flush())
        return false;
    errno = 0;
    if (!m_file.seek(0))
        return fail();
    QByteArray chunk(AnsiTextWriter::ChunkSize, Qt::Uninitialized);
    while (true) {
        const qint64 read = m_file.read(chunk.data(), chunk.size());
        if (read < 0)
            return fail();
        if (read == 0)
            return true;
        if (!writer.writeEncoded(QByteArrayView(chunk.constData(), read))) {
            m_errorString = writer.errorString();
            return false;
        }
    }
}

bool AnsiLineSpool::flush()
{
    errno = 0;
    if (m_file.write(m_buffer) != m_buffer.size())
        return fail();
    m_buffer.resize(0);
    return true;
}

// The system's reason where it left one, else Qt's.
bool AnsiLineSpool::fail()
{
    m_errorString = errno != 0 ? SystemErrorText::describe(errno) : m_file.errorString();
    return false;
}
