#include "LineBreaks.h"

#include <QStringList>

#include <algorithm>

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

QString controlsAsBlank(const QString &text)
{
    const auto isControl = [](QChar character) {
        return character.category() == QChar::Other_Control;
    };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString oneLine;
    oneLine.reserve(text.size());
    bool inRun = false;
    for (const QChar character : text) {
        if (!isControl(character))
            oneLine.append(character);
        else if (!inRun)
            oneLine.append(u' ');
        inRun = isControl(character);
    }
    return oneLine;
}

} // namespace LineBreaks
