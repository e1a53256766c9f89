#include "PadLineText.h"

#include <algorithm>

QString PadLineText::oneLine(const QString &text)
{
    const auto isControl = [](QChar character) {
        return character.category() == QChar::Other_Control;
    };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString cleaned = text;
    cleaned.removeIf(isControl);
    return cleaned;
}
