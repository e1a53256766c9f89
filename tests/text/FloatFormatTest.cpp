#include "googletest.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

namespace {

struct FormatCase
{
    double value;
    int decimals;
    const char *expected;
};

const FormatSettings &brazilian()
{
    return FormatSettings::brazilian();
}

} // namespace

TEST(FloatFormat, FixedRoundsTheExactBinaryValueHalfAwayFromZero)
{
    const FormatCase cases[] = {
            {0.125, 2, "0,13"}, // exact half: away from zero
            {-0.125, 2, "-0,13"},
            {1.005, 2, "1,00"}, // stored as 1.00499999999999989...
            {2.675, 2, "2,67"}, // stored as 2.67499999999999982...
            {-0.005, 2, "-0,01"}, // stored as 0.00500000000000000010...
            {9.995, 2, "9,99"},
            {999999.995, 2, "999999,99"},
            {-1234567.895, 2, "-1234567,90"}, // stored as 1234567.89500000001...
            {99.996, 2, "100,00"}, // carry into a new integer digit
            {2.5, 0, "3"},
            {-2.5, 0, "-3"},
            {0.0, 2, "0,00"},
            {-0.0049, 2, "0,00"}, // rounds to zero: no sign
            {1234567.0, 2, "1234567,00"},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(FloatFormat::fixed(c.value, c.decimals, brazilian()),
                  QString::fromLatin1(c.expected))
                << c.value;
    }
}

TEST(FloatFormat, FixedKeepsAtMostEighteenSignificantDigits)
{
    const FormatCase cases[] = {
            {1e20, 2, "100000000000000000000,00"},
            // 2^70 = 1180591620717411303424: digits after the 18th become zeros.
            {1180591620717411303424.0, 2, "1180591620717411300000,00"},
            // 0.1 = 0.1000000000000000055511...: the 18th significant digit rounds up.
            {0.1, 20, "0,10000000000000000600"},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(FloatFormat::fixed(c.value, c.decimals, brazilian()),
                  QString::fromLatin1(c.expected))
                << c.value;
    }
}

TEST(FloatFormat, GroupedSeparatesThousands)
{
    const FormatCase cases[] = {
            {1234567.891, 2, "1.234.567,89"}, {-1234.5, 2, "-1.234,50"}, {999.999, 2, "1.000,00"},
            {100000.0, 2, "100.000,00"},      {100.0, 2, "100,00"},      {0.5, 2, "0,50"},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(FloatFormat::grouped(c.value, c.decimals, brazilian()),
                  QString::fromLatin1(c.expected))
                << c.value;
    }
}

TEST(FloatFormat, ParseReadsTheDecimalSeparatorOfTheSettings)
{
    EXPECT_EQ(FloatFormat::parse(u"1234,56", brazilian()), 1234.56);
    EXPECT_EQ(FloatFormat::parse(u" -0,5 ", brazilian()), -0.5);
    EXPECT_EQ(FloatFormat::parse(u"12", brazilian()), 12.0);
    for (const char16_t *invalid : {u"1.234,56", u"1,2,3", u"abc", u"", u"INF", u"-", u"1e5"})
        EXPECT_FALSE(FloatFormat::parse(invalid, brazilian()).has_value())
                << QString::fromUtf16(invalid).toStdString();
}
