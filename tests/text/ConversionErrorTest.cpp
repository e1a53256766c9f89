#include "googletest.h"

#include "platform/text/ConversionError.h"
#include "platform/text/IntegerText.h"

namespace {

QString integerErrorFor(const QString &typed)
{
    try {
        IntegerText::toInt(typed);
    } catch (const ConversionError &error) {
        return error.message();
    }
    return QStringLiteral("(converted)");
}

// The message quotes what was typed, but of a long text only its first 20 characters.
TEST(ConversionError, QuotesAtMostAShortPrefixOfTheText)
{
    EXPECT_EQ(integerErrorFor(QStringLiteral("12a")),
              QStringLiteral("'12a' is not a valid integer value"));
    EXPECT_EQ(integerErrorFor(QStringLiteral("x").repeated(20)),
              QStringLiteral("'xxxxxxxxxxxxxxxxxxxx' is not a valid integer value"));
    EXPECT_EQ(integerErrorFor(QStringLiteral("/home/usuario/").repeated(100000)),
              QStringLiteral("'/home/usuario//home/...' is not a valid integer value"));
}

} // namespace
