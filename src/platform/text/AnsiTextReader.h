#pragma once

#include <QFile>
#include <QString>

#include <optional>

// Reads a Windows-1252 text file line by line. A line ends at LF or CR LF; a last line without
// line end is a line too, and an empty file has none.
class AnsiTextReader
{
public:
    explicit AnsiTextReader(const QString &fileName);
    AnsiTextReader(const AnsiTextReader &) = delete;
    AnsiTextReader &operator=(const AnsiTextReader &) = delete;

    bool open();
    // The next line without its line end; nullopt at the end of the file or on a read error,
    // which hasError() tells apart.
    std::optional<QString> readLine();
    // The next line's bytes as in the file, without its line end; nullopt as readLine().
    std::optional<QByteArray> readBytes();
    // False when the last line read ended at the end of the file instead of a line end.
    bool lineEnded() const { return m_lineEnded; }
    // True when the last line read ended at a line feed without the carriage return before it.
    bool endedWithBareLineFeed() const { return m_bareLineFeed; }

    bool hasError() const;
    QString errorString() const;

private:
    void setError();

    QFile m_file;
    QString m_errorString;
    bool m_lineEnded = true;
    bool m_bareLineFeed = false;
};
