#include "WindowsPath.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

struct PrefixMapping
{
    QString windowsPrefix; // with "/" for backslashes and no trailing "/"
    QString localFolder;
};

std::vector<PrefixMapping> &prefixMappings()
{
    static std::vector<PrefixMapping> mappings;
    return mappings;
}

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool startsWithDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).unicode() < 128
           && path.at(0).isLetter();
}

bool startsWithPrefix(const QString &path, const QString &prefix)
{
    return path.startsWith(prefix, Qt::CaseInsensitive)
           && (path.size() == prefix.size() || path.at(prefix.size()) == u'/');
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The name of an entry of folder that equals name without regard to case; empty when none.
QString existingSpelling(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString WindowsPath::toLocal(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    return matchExistingNames(replacePrefix(slashed));
}

void WindowsPath::mapPrefix(const QString &windowsPrefix, const QString &localFolder)
{
    QString prefix = windowsPrefix;
    prefix.replace(u'\\', u'/');
    prefixMappings().push_back(
            {withoutTrailingSlashes(prefix), withoutTrailingSlashes(localFolder)});
}

void WindowsPath::clearPrefixes()
{
    prefixMappings().clear();
}

QString WindowsPath::replacePrefix(const QString &slashed)
{
    const PrefixMapping *best = nullptr;
    for (const PrefixMapping &mapping : prefixMappings()) {
        if (startsWithPrefix(slashed, mapping.windowsPrefix)
            && (!best || mapping.windowsPrefix.size() > best->windowsPrefix.size()))
            best = &mapping;
    }
    if (best) {
        const QString folder = best->localFolder == u'/' ? QString() : best->localFolder;
        const QString local = folder + slashed.mid(best->windowsPrefix.size());
        return local.isEmpty() ? QStringLiteral("/") : local;
    }
    if (startsWithDrive(slashed)) {
        const QString rest = slashed.mid(2);
        return rest.startsWith(u'/') ? rest : u'/' + rest;
    }
    if (slashed.startsWith(QStringLiteral("//")))
        return slashed.mid(1);
    return slashed;
}

QString WindowsPath::matchExistingNames(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    const bool trailingSlash = path.endsWith(u'/');
    QString result = absolute ? QStringLiteral("/") : QString();
    bool missing = false;
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (!missing && name != u'.' && name != QStringLiteral("..")
            && !QFileInfo::exists(joined(result, name))) {
            const QString spelling = existingSpelling(result, name);
            missing = spelling.isEmpty();
            result = joined(result, missing ? name : spelling);
        } else {
            result = joined(result, name);
        }
    }
    if (trailingSlash && !result.endsWith(u'/'))
        result += u'/';
    return result;
}
