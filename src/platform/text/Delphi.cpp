#include "Delphi.h"

namespace {

bool isBlankOrControl(QChar character)
{
    return character.unicode() <= u' ';
}

} // namespace

namespace Delphi {

QString Copy(const QString &text, qsizetype index, qsizetype count)
{
    if (count <= 0 || index > text.size())
        return {};
    const qsizetype start = index < 1 ? 0 : index - 1;
    return text.mid(start, count);
}

qsizetype Pos(const QString &sub, const QString &text)
{
    if (sub.isEmpty())
        return 0;
    return text.indexOf(sub) + 1;
}

QString UpperCase(const QString &text)
{
    QString result = text;
    for (QChar &character : result) {
        if (character >= u'a' && character <= u'z')
            character = QChar(character.unicode() - (u'a' - u'A'));
    }
    return result;
}

QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text.at(first)))
        ++first;
    while (last > first && isBlankOrControl(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace Delphi
