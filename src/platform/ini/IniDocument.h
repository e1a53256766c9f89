#pragma once

#include <QStringList>

#include <optional>

// The lines of a profile (INI) file with the lookups of Windows' profile functions: section and
// key names compared without regard to case and without their surrounding blanks, the first
// matching section and, in it, the first matching key win; a value is the text after the first
// "=", without its surrounding blanks and without any escape processing. Lines that are neither a
// section header nor a key line (comments, blank lines, lines without "=") are kept as they are.
class IniDocument
{
public:
    static IniDocument fromText(const QString &text);
    // Every line ends with CR LF.
    QString toText() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    // The names of the key lines of the first matching section, without comments (";").
    QStringList keys(const QString &section) const;

    // Replaces the value of the key, or adds the key after the last non-blank line of the
    // section, or adds the section with the key at the end.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct SectionLines
    {
        qsizetype header;
        qsizetype end; // one past the last line of the section
    };

    std::optional<SectionLines> findSection(const QString &section) const;
    std::optional<qsizetype> findKey(const SectionLines &lines, const QString &key) const;
    qsizetype lastNonBlankLine(const SectionLines &lines) const;

    QStringList m_lines;
};
