#include "platform/text/ConversionError.h"

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

ConversionError ConversionError::invalidInteger(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

ConversionError ConversionError::invalidFloat(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

ConversionError ConversionError::invalidDate(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
}

ConversionError ConversionError::invalidTime(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid time").arg(text));
}

ConversionError ConversionError::invalidDateTime(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

ConversionError ConversionError::invalidBoolean(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}
