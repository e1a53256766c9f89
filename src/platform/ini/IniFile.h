#pragma once

#include <QString>
#include <QStringList>

class IniDocument;

// A profile (INI) file on disk, read and written with the rules of Windows' profile functions
// (see IniDocument) in the ANSI code page, Windows-1252, with CR LF line ends. Nothing is cached:
// every call reads the file again, and every write reaches the disk before it returns, through
// a temporary file that replaces the old one only when it is complete. A missing or unreadable
// file reads as empty. The file name goes through WindowsPath::toLocal(), so a name taken from
// configuration may use backslashes, a drive and any letter case.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // The value read as an integer ("$" or "0x" for hexadecimal); the default when it is not one.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // True when the value reads as an integer other than 0; the default when it is not one.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // True when the section holds at least one key, as the platform's INI class answers.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The key names of the section, in file order.
    QStringList ReadSection(const QString &section) const;

    // Sets the value and writes the file. False, with errorString(), when the file cannot be
    // written or when a name or the value would break the file's lines (line breaks, a key with
    // "=" or starting with "[", a section name with "]"); the file is then unchanged.
    [[nodiscard]] bool WriteString(const QString &section, const QString &key,
                                   const QString &value);
    QString errorString() const { return m_errorString; }

private:
    IniDocument load() const;
    bool save(const IniDocument &document);
    bool fitsInLine(const QString &section, const QString &key, const QString &value);

    QString m_fileName;
    QString m_errorString;
};
