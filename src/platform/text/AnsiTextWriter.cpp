#include "AnsiTextWriter.h"

#include "Windows1252.h"

AnsiTextWriter::AnsiTextWriter(const QString &fileName)
    : m_file(fileName)
{ }

AnsiTextWriter::~AnsiTextWriter()
{
    m_file.close();
}

bool AnsiTextWriter::open()
{
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    m_errorString = m_file.errorString();
    return false;
}

bool AnsiTextWriter::writeLine(QStringView line)
{
    return writeBytes(Windows1252::encode(line) + "\r\n");
}

bool AnsiTextWriter::write(QStringView text)
{
    return writeBytes(Windows1252::encode(text));
}

bool AnsiTextWriter::close()
{
    if (!m_file.isOpen())
        return m_errorString.isEmpty();
    const bool flushed = m_file.flush();
    if (!flushed)
        m_errorString = m_file.errorString();
    m_file.close();
    return flushed;
}

QString AnsiTextWriter::fileName() const
{
    return m_file.fileName();
}

QString AnsiTextWriter::errorString() const
{
    return m_errorString;
}

bool AnsiTextWriter::writeBytes(const QByteArray &bytes)
{
    if (m_file.write(bytes) == bytes.size())
        return true;
    m_errorString = m_file.errorString();
    return false;
}
