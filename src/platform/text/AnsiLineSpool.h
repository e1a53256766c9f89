#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QTemporaryFile>

class AnsiTextWriter;

// Lines held back on disk until what must come before them is known: encoded as AnsiTextWriter
// encodes them (Windows-1252, CR LF) into an unnamed temporary file of the system's temporary
// folder, counted, and then appended to a writer in large chunks. A file of any size costs the
// same memory. The temporary file goes with the spool.
class AnsiLineSpool
{
public:
    AnsiLineSpool();
    AnsiLineSpool(const AnsiLineSpool &) = delete;
    AnsiLineSpool &operator=(const AnsiLineSpool &) = delete;

    bool open();
    // The line followed by CR LF.
    bool writeLine(QStringView line);
    qint64 lineCount() const { return m_lineCount; }
    // Appends every line written so far to the writer.
    bool appendTo(AnsiTextWriter &writer);

    QString errorString() const { return m_errorString; }

private:
    bool flush();
    bool fail();

    QTemporaryFile m_file;
    QByteArray m_buffer;
    QString m_errorString;
    qint64 m_lineCount = 0;
};
