#include "FolderNames.h"

#include <QDir>

FolderNames::FolderNames(const QString &localFolder)
    : m_folder(localFolder.endsWith(u'/') ? localFolder : localFolder + u'/')
{ }

QString FolderNames::pathOf(const QString &name)
{
    if (!m_read)
        read();
    if (m_names.contains(name))
        return m_folder + name;
    const auto existing = m_byFoldedName.constFind(name.toCaseFolded());
    if (existing != m_byFoldedName.constEnd())
        return m_folder + existing.value();
    remember(name);
    return m_folder + name;
}

void FolderNames::read()
{
    m_read = true;
    const QStringList entries = QDir(m_folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries)
        remember(entry);
}

void FolderNames::remember(const QString &name)
{
    m_names.insert(name);
    m_byFoldedName.insert(name.toCaseFolded(), name);
}
