#include "IniDocument.h"

#include "platform/text/Delphi.h"

#include <QRegularExpression>

namespace {

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = Delphi::Trim(line);
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    return Delphi::Trim(trimmed.mid(1, close - 1));
}

std::optional<QString> keyName(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || sectionName(line))
        return std::nullopt;
    return Delphi::Trim(line.left(equals));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(Delphi::Trim(b), Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument IniDocument::fromText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    IniDocument document;
    document.m_lines = text.split(lineBreak);
    if (document.m_lines.last().isEmpty())
        document.m_lines.removeLast(); // the break after the last line
    return document;
}

QString IniDocument::toText() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const std::optional<SectionLines> lines = findSection(section);
    if (!lines)
        return std::nullopt;
    const std::optional<qsizetype> keyLine = findKey(*lines, key);
    if (!keyLine)
        return std::nullopt;
    const QString &line = m_lines.at(*keyLine);
    return Delphi::Trim(line.mid(line.indexOf(u'=') + 1));
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    const std::optional<SectionLines> lines = findSection(section);
    for (qsizetype index = lines ? lines->header + 1 : 0; lines && index < lines->end; ++index) {
        const std::optional<QString> name = keyName(m_lines.at(index));
        if (name && !name->isEmpty() && !name->startsWith(u';'))
            names.append(*name);
    }
    return names;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const std::optional<SectionLines> lines = findSection(section);
    if (!lines) {
        m_lines.append(u'[' + Delphi::Trim(section) + u']');
        m_lines.append(Delphi::Trim(key) + u'=' + value);
        return;
    }
    if (const std::optional<qsizetype> keyLine = findKey(*lines, key)) {
        m_lines[*keyLine] = *keyName(m_lines.at(*keyLine)) + u'=' + value;
        return;
    }
    m_lines.insert(lastNonBlankLine(*lines) + 1, Delphi::Trim(key) + u'=' + value);
}

std::optional<IniDocument::SectionLines> IniDocument::findSection(const QString &section) const
{
    std::optional<SectionLines> found;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const std::optional<QString> name = sectionName(m_lines.at(index));
        if (name && found)
            break;
        if (name && sameName(*name, section))
            found = SectionLines {index, index + 1};
        else if (found)
            found->end = index + 1;
    }
    return found;
}

std::optional<qsizetype> IniDocument::findKey(const SectionLines &lines, const QString &key) const
{
    for (qsizetype index = lines.header + 1; index < lines.end; ++index) {
        const std::optional<QString> name = keyName(m_lines.at(index));
        if (name && sameName(*name, key))
            return index;
    }
    return std::nullopt;
}

qsizetype IniDocument::lastNonBlankLine(const SectionLines &lines) const
{
    qsizetype index = lines.end - 1;
    while (index > lines.header && Delphi::Trim(m_lines.at(index)).isEmpty())
        --index;
    return index;
}
