#include "googletest.h"

#include "platform/db/Decimal.h"

namespace {

struct TextCase
{
    const char *name;
    Decimal value;
    const char *text;
};

class DecimalTextTest : public testing::TestWithParam<TextCase>
{ };

TEST_P(DecimalTextTest, WritesAndReadsPlainText)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(c.value.toString(), QString::fromLatin1(c.text));
    const auto parsed = Decimal::fromString(QString::fromLatin1(c.text));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->scaledValue(), c.value.scaledValue());
    EXPECT_EQ(parsed->scale(), c.value.scale());
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalTextTest,
                         testing::Values(TextCase {"LargestNumeric14_2", Decimal(9999999999999, 2),
                                                   "99999999999.99"},
                                         TextCase {"MinusOneCent", Decimal(-1, 2), "-0.01"},
                                         TextCase {"Zero", Decimal(0, 2), "0.00"},
                                         TextCase {"Integer", Decimal(7, 0), "7"},
                                         TextCase {"Int64Extreme",
                                                   Decimal(-9223372036854775807LL, 4),
                                                   "-922337203685477.5807"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalTest, RejectsTextThatIsNoNumber)
{
    for (const char *text : {"", "-", "1.2.3", "1,5", "12a", "99999999999999999999"})
        EXPECT_FALSE(Decimal::fromString(QString::fromLatin1(text)).has_value()) << text;
}

TEST(DecimalTest, RescaleRoundsHalfAwayFromZero)
{
    EXPECT_EQ(Decimal(12345, 3).rescaled(2).scaledValue(), 1235);
    EXPECT_EQ(Decimal(-12345, 3).rescaled(2).scaledValue(), -1235);
    EXPECT_EQ(Decimal(12344, 3).rescaled(2).scaledValue(), 1234);
    EXPECT_EQ(Decimal(5, 2).rescaled(4).scaledValue(), 500);
    EXPECT_THROW(Decimal(9223372036854775807LL, 0).rescaled(1), std::overflow_error);
}

TEST(DecimalTest, ComparesByValueAcrossScales)
{
    EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
    EXPECT_LT(Decimal(-1, 2), Decimal(0, 0));
    EXPECT_GT(Decimal(1, 0), Decimal(99, 2));
}

} // namespace
