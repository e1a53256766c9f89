#include "AnsiTextReader.h"

#include "Windows1252.h"

AnsiTextReader::AnsiTextReader(const QString &fileName)
    : m_file(fileName)
{ }

bool AnsiTextReader::open()
{
    if (m_file.open(QIODevice::ReadOnly))
        return true;
    setError();
    return false;
}

std::optional<QString> AnsiTextReader::readLine()
{
    const std::optional<QByteArray> line = readBytes();
    if (!line)
        return std::nullopt;
    return Windows1252::decode(*line);
}

std::optional<QByteArray> AnsiTextReader::readBytes()
{
    if (!m_file.isOpen() || m_file.atEnd())
        return std::nullopt;
    QByteArray line = m_file.readLine();
    if (m_file.error() != QFileDevice::NoError) {
        setError();
        return std::nullopt;
    }
    m_lineEnded = line.endsWith('\n');
    m_bareLineFeed = m_lineEnded && !line.endsWith("\r\n");
    if (m_lineEnded)
        line.chop(m_bareLineFeed ? 1 : 2);
    return line;
}

bool AnsiTextReader::hasError() const
{
    return !m_errorString.isEmpty();
}

QString AnsiTextReader::errorString() const
{
    return m_errorString;
}

void AnsiTextReader::setError()
{
    m_errorString = m_file.errorString();
}
