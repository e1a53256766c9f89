#include "IntegerText.h"

#include "platform/text/ConversionError.h"

namespace {

int digitValue(QChar character, int base)
{
    const char16_t code = character.unicode();
    int value = base;
    if (code >= u'0' && code <= u'9')
        value = code - u'0';
    else if (base == 16 && code >= u'a' && code <= u'f')
        value = code - u'a' + 10;
    else if (base == 16 && code >= u'A' && code <= u'F')
        value = code - u'A' + 10;
    return value < base ? value : -1;
}

qsizetype hexPrefixLength(QStringView text)
{
    if (text.startsWith(u'$'))
        return 1;
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return 2;
    return 0;
}

} // namespace

namespace IntegerText {

std::optional<int> parse(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    const qsizetype prefix = hexPrefixLength(text);
    const int base = prefix > 0 ? 16 : 10;
    text = text.mid(prefix);
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    if (text.isEmpty())
        return std::nullopt;
    qint64 magnitude = 0;
    for (const QChar character : text) {
        const int digit = digitValue(character, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<quint32>(negative ? -magnitude : magnitude);
    return static_cast<int>(bits);
}

int toInt(const QString &text)
{
    if (const std::optional<int> value = parse(text))
        return *value;
    throw ConversionError::invalidInteger(text);
}

} // namespace IntegerText
