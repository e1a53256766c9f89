#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringView>

// Writes a text file in Windows-1252 with CR LF line ends, the form of every file the system
// produces. The last line may be written without its line end. Lines are encoded into one
// reused buffer that goes to the file in large chunks, so a file of any size costs the same
// memory and few system calls. The text goes to a temporary file beside the final one, which
// close() renames over any older file once everything reached the disk: a file is either
// complete or not there, and an older file is only ever replaced by a complete one. Failures
// are returned, with the reason in Portuguese in errorString(): a write that fails makes every
// later write and close() fail too. A writer destroyed without close() leaves no file.
class AnsiTextWriter
{
public:
    // Bytes gathered before they are written to the file.
    static constexpr qsizetype ChunkSize = 256 * 1024;

    explicit AnsiTextWriter(const QString &fileName);
    // Puts a whole file's bytes (a PDF, a spreadsheet) in place the same way: complete or not
    // there, an older file kept on failure. False with the reason in Portuguese in *reason.
    static bool writeWhole(const QString &fileName, QByteArrayView bytes, QString *reason);
    // True when name is a temporary name the writer of fileName gives its finished data for a
    // moment before renaming it over the final file: the file's name, a dot and six letters. A
    // process killed at that moment leaves it behind.
    static bool isTemporaryNameOf(const QString &name, const QString &fileName);
    ~AnsiTextWriter();
    AnsiTextWriter(const AnsiTextWriter &) = delete;
    AnsiTextWriter &operator=(const AnsiTextWriter &) = delete;

    // Creates the temporary file.
    bool open();
    // The line followed by CR LF.
    bool writeLine(QStringView line);
    // The text as it is, for a last line without line end.
    bool write(QStringView text);
    // Bytes already in Windows-1252, as they stand (lines they hold are not counted).
    bool writeEncoded(QByteArrayView bytes);
    // Writes what is gathered and puts the file in place; false when the data did not all reach
    // it (no file is put in place then).
    bool close();

    QString fileName() const;
    QString errorString() const;
    // Lines written with writeLine() since open().
    qint64 linesWritten() const { return m_linesWritten; }

private:
    bool canWrite();
    bool writeFullChunk();
    bool writeBuffer();
    void fail();

    QSaveFile m_file;
    QByteArray m_buffer;
    QString m_errorString;
    qint64 m_linesWritten = 0;
    bool m_failed = false;
};
