#include "IniFile.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniDocument.h"
#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// The file's text: Windows-1252, or UTF-8 after a UTF-8 byte-order mark, which an editor puts at
// the start of a file it saved as UTF-8 and which would otherwise hide the first section.
QString decodeText(const QByteArray &bytes)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        return QString::fromUtf8(bytes.mid(utf8Mark.size()));
    return Windows1252::decode(bytes);
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{ }

QString IniFile::ReadString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    return load().value(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return IntegerText::parse(ReadString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    return !ReadSection(section).isEmpty();
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return ReadSection(section).contains(Delphi::Trim(key), Qt::CaseInsensitive);
}

QStringList IniFile::ReadSection(const QString &section) const
{
    return load().keys(section);
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    m_errorString.clear();
    if (!fitsInLine(section, key, value))
        return false;
    IniDocument document = load();
    document.setValue(section, key, value);
    return save(document);
}

IniDocument IniFile::load() const
{
    QFile file(WindowsPath::toLocal(m_fileName));
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument::fromText(QString());
    return IniDocument::fromText(decodeText(file.readAll()));
}

bool IniFile::save(const IniDocument &document)
{
    QSaveFile file(WindowsPath::toLocal(m_fileName));
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = Windows1252::encode(document.toText());
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    m_errorString = file.errorString();
    return false;
}

bool IniFile::fitsInLine(const QString &section, const QString &key, const QString &value)
{
    const QString trimmedKey = Delphi::Trim(key);
    const bool fits = !hasLineBreak(section) && !section.contains(u']') && !trimmedKey.isEmpty()
                      && !hasLineBreak(key) && !key.contains(u'=') && !trimmedKey.startsWith(u'[')
                      && !hasLineBreak(value);
    if (!fits)
        m_errorString = QStringLiteral("Invalid section, key or value for %1").arg(m_fileName);
    return fits;
}
