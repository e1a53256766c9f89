#pragma once

#include <QFile>
#include <QString>
#include <QStringView>

// Writes a text file in Windows-1252 with CR LF line ends, the form of every file the system
// produces. The last line may be written without its line end. Failures are returned, with the
// reason in errorString(); a writer left open is closed by its destructor.
class AnsiTextWriter
{
public:
    explicit AnsiTextWriter(const QString &fileName);
    ~AnsiTextWriter();
    AnsiTextWriter(const AnsiTextWriter &) = delete;
    AnsiTextWriter &operator=(const AnsiTextWriter &) = delete;

    // Creates the file, or empties an existing one.
    bool open();
    // The line followed by CR LF.
    bool writeLine(QStringView line);
    // The text as it is, for a last line without line end.
    bool write(QStringView text);
    // Flushes and closes; false when the data did not reach the file.
    bool close();

    QString fileName() const;
    QString errorString() const;

private:
    bool writeBytes(const QByteArray &bytes);

    QFile m_file;
    QString m_errorString;
};
