#include "LineBreaks.h"

#include <QStringList>

namespace LineBreaks {

QString asLineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString onOneLine(const QString &text)
{
    QStringList lines;
    for (const QString &line : asLineFeeds(text).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace LineBreaks
