#include "googletest.h"

#include "controls/NumberText.h"

namespace {

const QChar comma(QLatin1Char(','));
const QChar dot(QLatin1Char('.'));

struct ReadCase
{
    const char *text;
    long double value;
    const char *exact;
};

} // namespace

TEST(NumberText, ReadsDigitsFirstSeparatorAndLeadingMinus)
{
    const ReadCase cases[] = {
            {"1.234,56", 1234.56L, "1234,56"},
            {"-12,5", -12.5L, "-12,5"},
            {"12-3", 123, "123"},
            {"abc", 0, "0"},
            {"-0,00", 0, "0"},
            {"0001,2,3", 1.23L, "1,23"}, // later separators are skipped
            {"1234,50", 1234.5L, "1234,5"},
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

TEST(NumberText, FixedAndGroupedTexts)
{
    EXPECT_EQ(NumberText::fixedText(1234.5L, 2, comma), QLatin1String("1234,50"));
    EXPECT_EQ(NumberText::fixedText(12345, 0, comma), QLatin1String("12345"));
    EXPECT_EQ(NumberText::fixedText(-0.001L, 2, comma), QLatin1String("0,00"));
    EXPECT_EQ(NumberText::fixedText(1234.5L, 0, comma), QLatin1String("1235")); // half away
    EXPECT_EQ(NumberText::fixedText(-0.125L, 2, comma), QLatin1String("-0,13"));
    EXPECT_EQ(NumberText::fixedText(999.996L, 2, comma), QLatin1String("1000,00"));
    EXPECT_EQ(NumberText::fixedText(0.5L, 0, comma), QLatin1String("1"));
    EXPECT_EQ(NumberText::groupedText(12345, 0, comma, dot), QLatin1String("12.345"));
    EXPECT_EQ(NumberText::groupedText(-1234567.891L, 2, comma, dot),
              QLatin1String("-1.234.567,89"));
    EXPECT_EQ(NumberText::groupedText(123, 2, comma, dot), QLatin1String("123,00"));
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
