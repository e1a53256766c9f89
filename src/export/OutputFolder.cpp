/*
 * Normalizes typed folder texts around their closing separator and checks that a folder exists.
 */
#include "OutputFolder.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/Delphi.h"

#include <QDir>

namespace {

QChar separatorOf(const QString &folder)
{
    // "/home/x" gives '/'; "C:\x", a bare "x" and a text with both kinds give '\'.
    return folder.contains(u'/') && !folder.contains(u'\\') ? u'/' : u'\\';
}

} // namespace

QString OutputFolder::withoutSeparator(const QString &typed)
{
    // Only one trailing separator is dropped, and such a text is not trimmed.
    if (typed.endsWith(separatorOf(typed)))
        return typed.left(typed.size() - 1);
    return Delphi::Trim(typed);
}

QString OutputFolder::withSeparator(const QString &folder)
{
    return folder + separatorOf(folder);
}

bool OutputFolder::exists(const QString &folder)
{
    return !folder.isEmpty() && QDir(WindowsPath::toLocal(folder)).exists();
}
