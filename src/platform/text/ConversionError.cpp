#include "platform/text/ConversionError.h"

namespace {

// The text as the message quotes it: a long text (a pasted page, a path typed where a code
// belongs) is cut to its start, so the message stays readable.
QString echo(const QString &text)
{
    constexpr qsizetype longestEcho = 20;
    if (text.size() <= longestEcho)
        return text;
    return text.left(longestEcho) + QStringLiteral("...");
}

} // namespace

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

ConversionError ConversionError::invalidInteger(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(echo(text)));
}

ConversionError ConversionError::invalidFloat(const QString &text)
{
    return ConversionError(
            QStringLiteral("'%1' is not a valid floating point value").arg(echo(text)));
}

ConversionError ConversionError::invalidDate(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid date").arg(echo(text)));
}

ConversionError ConversionError::invalidTime(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid time").arg(echo(text)));
}

ConversionError ConversionError::invalidDateTime(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(echo(text)));
}

ConversionError ConversionError::invalidBoolean(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid boolean value").arg(echo(text)));
}
