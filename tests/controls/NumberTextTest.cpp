#include "googletest.h"

#include "controls/NumberText.h"

namespace {

const QChar comma(QLatin1Char(','));
const QChar dot(QLatin1Char('.'));

struct ReadCase
{
    const char *text;
    double value;
    const char *exact;
};

} // namespace

TEST(NumberText, ReadsDigitsFirstSeparatorAndLeadingMinus)
{
    const ReadCase cases[] = {
            {"1.234,56", 1234.56, "1234,56"},
            {"-12,5", -12.5, "-12,5"},
            {"12-3", 123, "123"},
            {"abc", 0, "0"},
            {"-0,00", 0, "0"},
            {"0001,2,3", 1.23, "1,23"}, // later separators are skipped
            {"1234,50", 1234.5, "1234,5"},
            {"  -7 ", 7, "7"}, // the minus counts only as the first character
    };
    for (const ReadCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(NumberText::textToValue(text, comma), c.value) << c.text;
        EXPECT_EQ(NumberText::exactText(text, comma), QString::fromUtf8(c.exact)) << c.text;
    }
}

TEST(NumberText, ExactTextKeepsEveryDigitOfLongNumbers)
{
    EXPECT_EQ(NumberText::exactText(QStringLiteral("123.456.789.012.345.678,9012"), comma),
              QLatin1String("123456789012345678,9012"));
}

TEST(NumberText, RoundedTextWorksOnTheDigits)
{
    const struct
    {
        const char *text;
        int decimals;
        const char *rounded;
    } cases[] = {
            {"1234,5", 2, "1234,50"},
            {"12345", 0, "12345"},
            {"-0,001", 2, "0,00"}, // no "-0,00"
            {"1234,5", 0, "1235"}, // half away from zero
            {"-0,125", 2, "-0,13"},
            {"999,995", 2, "1000,00"},
            {"0,5", 0, "1"},
            {"abc", 2, "0,00"},
            {"", 0, "0"},
            {"123456789012345678901,23", 1, "123456789012345678901,2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText::roundedText(QString::fromLatin1(c.text), c.decimals, comma),
                  QLatin1String(c.rounded))
                << c.text << " " << c.decimals;
}

TEST(NumberText, ThousandsSeparators)
{
    EXPECT_EQ(NumberText::withThousands(QStringLiteral("12345"), comma, dot),
              QLatin1String("12.345"));
    EXPECT_EQ(NumberText::withThousands(QStringLiteral("-1234567,89"), comma, dot),
              QLatin1String("-1.234.567,89"));
    EXPECT_EQ(NumberText::withThousands(QStringLiteral("123,00"), comma, dot),
              QLatin1String("123,00"));
}

TEST(NumberText, GeneralTextHasFifteenDigitsAndNoExponent)
{
    EXPECT_EQ(NumberText::generalText(15, comma), QLatin1String("15"));
    EXPECT_EQ(NumberText::generalText(0.1 + 0.2, comma), QLatin1String("0,3"));
    EXPECT_EQ(NumberText::generalText(1.0 / 3, comma), QLatin1String("0,333333333333333"));
    EXPECT_EQ(NumberText::generalText(0.00001, comma), QLatin1String("0,00001"));
    EXPECT_EQ(NumberText::generalText(-2.5e-7, comma), QLatin1String("-0,00000025"));
    EXPECT_EQ(NumberText::generalText(123456789012345, comma), QLatin1String("123456789012345"));
    EXPECT_EQ(NumberText::generalText(1e20, comma), QLatin1String("100000000000000000000"));
}
