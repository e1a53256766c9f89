#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The entries of one folder of this machine, read once and then looked up without regard to
// case, as Windows compares file names. A run that saves many files into a folder it holds under
// its lock asks here instead of reading the whole folder again for every file it saves.
class FolderNames
{
public:
    explicit FolderNames(const QString &localFolder);

    // The path of name in the folder: the entry of that name, else the entry that equals it
    // without regard to case, else a new entry spelled as name, which from then on counts as
    // existing.
    QString pathOf(const QString &name);

private:
    void read();
    void remember(const QString &name);

    QString m_folder;
    bool m_read = false;
    QSet<QString> m_names;
    QHash<QString, QString> m_byFoldedName;
};
