/*
 * Saves a run's documents into the output folder under cleaned names, or logs a DOC01 finding when
 * nothing of a name is left. save() cleans the name and writes through the deferred-sync folder,
 * using the folder's names read once to find the local path. It then tells the saved callback.
 * saveWhenFilled() first skips content that is only blanks, and makeDurable() then flushes all of
 * them in one call.
 */
#include "LicitaconDocuments.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/FileWriteError.h"
#include "platform/text/InOutError.h"

#include <algorithm>

namespace {

// An ASCII whitelist: accented letters, spaces, slashes, backslashes and colons are all dropped,
// so no path separator survives.
bool allowed(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
           || c == u'_' || c == u'-' || c == u'.';
}

} // namespace

LicitaconDocuments::LicitaconDocuments(const QString &outputFolder,
                                       const ExportFindingSink &findings,
                                       std::function<void()> saved)
    : m_outputFolder(outputFolder)
    , m_folderNames(WindowsPath::toLocal(outputFolder))
    , m_files(WindowsPath::toLocal(outputFolder))
    , m_findings(findings)
    , m_saved(std::move(saved))
{ }

bool LicitaconDocuments::hasContent(const QByteArray &content)
{
    // Trimming drops the blanks and control characters, bytes up to 0x20.
    return std::any_of(content.cbegin(), content.cend(),
                       [](char byte) { return static_cast<unsigned char>(byte) > 0x20; });
}

// Filters first and truncates afterwards, so the 200 characters are counted among the allowed ones
// only; e.g. "a/b?.pdf" becomes "ab.pdf".
QString LicitaconDocuments::cleanName(const QString &name)
{
    QString cleaned;
    for (const QChar c : name)
        if (allowed(c))
            cleaned += c;
    cleaned.truncate(NameLength);
    // "." and ".." name folders, not files.
    if (cleaned.count(u'.') == cleaned.size())
        return QString();
    return cleaned;
}

QString LicitaconDocuments::save(const QString &tipo, const QString &key, const QString &name,
                                 const QByteArray &content)
{
    const QString cleaned = cleanName(name);
    if (cleaned.isEmpty()) {
        m_findings({QStringLiteral("DOC01"), tipo, key,
                    QStringLiteral("Documento não salvo: nome do arquivo vazio."), QString()});
        return QString();
    }
    const QString path = m_outputFolder + cleaned;
    QString reason;
    // The write goes to the local path the folder's names give for the cleaned name; path is only
    // the text used in the error.
    if (!m_files.writeWhole(m_folderNames.pathOf(cleaned), content, &reason))
        throw fileWriteError(path, reason);
    if (m_saved)
        m_saved();
    return cleaned;
}

QString LicitaconDocuments::saveWhenFilled(const QString &tipo, const QString &key,
                                           const QString &name, const QByteArray &content)
{
    // Blank content still yields the cleaned name for the line, but writes nothing, calls no
    // callback and logs no DOC01, even when the name cleans to empty.
    if (!hasContent(content))
        return cleanName(name);
    return save(tipo, key, name, content);
}

void LicitaconDocuments::makeDurable()
{
    QString reason;
    if (!m_files.makeDurable(&reason)) {
        throw InOutError(QStringLiteral("Não foi possível gravar os documentos na pasta %1: %2.")
                                 .arg(m_outputFolder, reason));
    }
}
