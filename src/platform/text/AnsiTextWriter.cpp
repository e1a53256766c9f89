#include "AnsiTextWriter.h"

#include "BlockingFileCall.h"
#include "SystemErrorText.h"
#include "Windows1252.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

AnsiTextWriter::AnsiTextWriter(const QString &fileName)
    : m_file(fileName)
{ }

bool AnsiTextWriter::writeWhole(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    AnsiTextWriter writer(fileName);
    if (writer.open() && writer.writeEncoded(bytes) && writer.close())
        return true;
    if (reason)
        *reason = writer.errorString();
    return false;
}

// The temporary file is unnamed until it is complete; the rename over the final file then goes
// through a link under such a name.
bool AnsiTextWriter::isTemporaryNameOf(const QString &name, const QString &fileName)
{
    constexpr qsizetype suffixLetters = 6;
    if (name.size() != fileName.size() + 1 + suffixLetters || !name.startsWith(fileName)
        || name.at(fileName.size()) != u'.')
        return false;
    const QStringView suffix = QStringView(name).sliced(fileName.size() + 1);
    return std::all_of(suffix.begin(), suffix.end(), [](QChar letter) {
        return (letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z');
    });
}

AnsiTextWriter::~AnsiTextWriter()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

// Unbuffered: the writer gathers its own chunks, and a failing write then shows in the call
// that made it instead of in a later flush.
bool AnsiTextWriter::open()
{
    m_buffer.resize(0);
    m_linesWritten = 0;
    m_failed = false;
    m_errorString.clear();
    errno = 0;
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_buffer.reserve(ChunkSize + ChunkSize / 4);
        return true;
    }
    fail();
    return false;
}

bool AnsiTextWriter::writeLine(QStringView line)
{
    if (!canWrite())
        return false;
    Windows1252::appendEncoded(line, m_buffer);
    m_buffer.append("\r\n", 2);
    if (!writeFullChunk())
        return false;
    ++m_linesWritten;
    return true;
}

bool AnsiTextWriter::write(QStringView text)
{
    if (!canWrite())
        return false;
    Windows1252::appendEncoded(text, m_buffer);
    return writeFullChunk();
}

bool AnsiTextWriter::writeEncoded(QByteArrayView bytes)
{
    if (!canWrite())
        return false;
    m_buffer.append(bytes);
    return writeFullChunk();
}

bool AnsiTextWriter::close()
{
    if (!m_file.isOpen())
        return !m_failed;
    const bool written = writeBuffer();
    m_buffer = QByteArray();
    if (!written) {
        m_file.cancelWriting();
        return false;
    }
    bool committed = false;
    int commitError = 0;
    BlockingFileCall::run([this, &committed, &commitError] {
        errno = 0;
        committed = m_file.commit();
        commitError = errno;
    });
    if (!committed) {
        errno = commitError;
        fail();
        return false;
    }
    return true;
}

QString AnsiTextWriter::fileName() const
{
    return m_file.fileName();
}

QString AnsiTextWriter::errorString() const
{
    return m_errorString;
}

bool AnsiTextWriter::canWrite()
{
    if (m_file.isOpen() && !m_failed)
        return true;
    if (m_errorString.isEmpty())
        fail();
    m_failed = true;
    return false;
}

bool AnsiTextWriter::writeFullChunk()
{
    return m_buffer.size() < ChunkSize || writeBuffer();
}

bool AnsiTextWriter::writeBuffer()
{
    if (m_failed)
        return false;
    errno = 0;
    if (m_file.write(m_buffer) != m_buffer.size()) {
        fail();
        return false;
    }
    m_buffer.resize(0);
    return true;
}

// The system's reason where it left one, else Qt's.
void AnsiTextWriter::fail()
{
    m_failed = true;
    // The file is refused before any system call when a folder has its name.
    if (errno == 0 && QFileInfo(m_file.fileName()).isDir())
        errno = EISDIR;
    m_errorString = errno != 0 ? SystemErrorText::describe(errno) : m_file.errorString();
}
