#include "LineBreaks.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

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

namespace {

// The code points of the category Other_Control (Cc), which Unicode keeps fixed: compared
// directly, as a look-up of each character's category costs more than the rest of a line.
bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// True when one of the four UTF-16 code units packed in units is below 0x20 or above 0x7E:
// four printable ASCII characters, the bulk of every text, are passed over at once.
bool maybeControl(quint64 units)
{
    constexpr quint64 lanes = 0x0001000100010001;
    constexpr quint64 highBits = 0x8000 * lanes;
    const quint64 below = (units - 0x20 * lanes) & ~units & highBits;
    const quint64 above = ((units + (0x7FFF - 0x7E) * lanes) | units) & highBits;
    return (below | above) != 0;
}

bool hasControl(QStringView text)
{
    qsizetype i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        quint64 units;
        std::memcpy(&units, text.utf16() + i, sizeof units);
        if (maybeControl(units) && std::any_of(text.begin() + i, text.begin() + i + 4, isControl))
            return true;
    }
    return std::any_of(text.begin() + i, text.end(), isControl);
}

} // namespace

QString controlsAsBlank(QString text)
{
    if (!hasControl(text))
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

QString withoutLineBreaks(QString text)
{
    return controlsAsBlank(text.remove(u'\r').remove(u'\n'));
}

} // namespace LineBreaks
