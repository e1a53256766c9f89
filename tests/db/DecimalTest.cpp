/*
 * Tests a fixed-point decimal built from a scaled integer and a count of decimal places, so
 * Decimal(1569, 2) is 15.69. The checks run in this order: plain-text round trips and rejected
 * text, then rescaling, then division and multiplication, then comparison. Rescaling, division and
 * multiplication each round half away from zero to the scale the caller asks for. Parameterized
 * suites take tables of named cases, and each name becomes the gtest test name. Results are
 * compared as text, so both the digits and the scale must match.
 */
#include "googletest.h"

#include "platform/db/Decimal.h"

#include <stdexcept>

namespace {

// One value, with the exact plain text it prints as and parses back from.
struct TextCase
{
    // Becomes the gtest test name, so it may hold only letters, digits and underscores.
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
    // Scaled value and scale are checked apart, not with ==, because == takes 7 and 7.00 as equal;
    // parsing "0.00" must keep scale 2, and parsing "7" must keep scale 0.
    EXPECT_EQ(parsed->scaledValue(), c.value.scaledValue());
    EXPECT_EQ(parsed->scale(), c.value.scale());
}

// Int64Extreme: -9223372036854775807 at scale 4 prints as -922337203685477.5807, with the sign
// kept in front of the integer part.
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
    // A comma is no decimal separator here, and the twenty-digit text is beyond the largest scaled
    // value, 9223372036854775807, so parsing fails instead of wrapping.
    for (const char *text : {"", "-", "1.2.3", "1,5", "12a", "99999999999999999999"})
        EXPECT_FALSE(Decimal::fromString(QString::fromLatin1(text)).has_value()) << text;
}

TEST(DecimalTest, RescaleRoundsHalfAwayFromZero)
{
    // 12.345 to two places drops exactly half a cent and goes up to 12.35; the negative case goes
    // to -12.35, away from zero.
    EXPECT_EQ(Decimal(12345, 3).rescaled(2).scaledValue(), 1235);
    EXPECT_EQ(Decimal(-12345, 3).rescaled(2).scaledValue(), -1235);
    EXPECT_EQ(Decimal(12344, 3).rescaled(2).scaledValue(), 1234);
    // Raising the scale multiplies by a power of ten: 0.05 at four places is 500.
    EXPECT_EQ(Decimal(5, 2).rescaled(4).scaledValue(), 500);
    // One more place would need the largest scaled value times ten, which is out of range.
    EXPECT_THROW(Decimal(9223372036854775807LL, 0).rescaled(1), std::overflow_error);
}

// Dividend and divisor may have any scale; the quotient is expected at two places.
struct DivisionCase
{
    const char *name;
    Decimal dividend;
    Decimal divisor;
    Decimal quotient;
};

class DecimalDivisionTest : public testing::TestWithParam<DivisionCase>
{ };

TEST_P(DecimalDivisionTest, DividesExactlyAndRoundsHalfAwayFromZero)
{
    const DivisionCase &c = GetParam();
    // The scales need not match: 0.01 / 0.008 is exactly 1.25, while 0.01 / 2.000 is 0.005, which
    // rounds up to 0.01.
    const Decimal quotient = c.dividend.dividedBy(c.divisor, 2);
    EXPECT_EQ(quotient.scale(), 2);
    // Compared as text, since == alone would accept a quotient at another scale.
    EXPECT_EQ(quotient.toString(), c.quotient.toString());
}

// Half cents are exact in decimals, not in binary: 15.685 and 12.005 both go up.
INSTANTIATE_TEST_SUITE_P(
        Cases, DecimalDivisionTest,
        testing::Values(
                DivisionCase {"HalfCentUp", Decimal(15685, 2), Decimal(10, 0), Decimal(1569, 2)},
                DivisionCase {"HalfCentUpToo", Decimal(12005, 2), Decimal(10, 0), Decimal(1201, 2)},
                DivisionCase {"HalfCentNegative", Decimal(-15685, 2), Decimal(10, 0),
                              Decimal(-1569, 2)},
                DivisionCase {"HalfCentByNegative", Decimal(15685, 2), Decimal(-10, 0),
                              Decimal(-1569, 2)},
                DivisionCase {"JustBelowHalf", Decimal(156849, 3), Decimal(10, 0),
                              Decimal(1568, 2)},
                DivisionCase {"Thirds", Decimal(10000, 2), Decimal(3, 0), Decimal(3333, 2)},
                DivisionCase {"TwoThirds", Decimal(200, 2), Decimal(3, 0), Decimal(67, 2)},
                DivisionCase {"FractionalQuantity", Decimal(1000, 2), Decimal(25, 1),
                              Decimal(400, 2)},
                DivisionCase {"QuantityOfThreeDecimals", Decimal(1, 2), Decimal(8, 3),
                              Decimal(125, 2)},
                DivisionCase {"HalfCentOfAThousandth", Decimal(1, 2), Decimal(2000, 3),
                              Decimal(1, 2)},
                DivisionCase {"LargestTotal", Decimal(9999999999999, 2), Decimal(7, 0),
                              Decimal(1428571428571, 2)}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalTest, DivisionByZeroOrOutOfRangeThrows)
{
    // A zero divisor throws domain_error whatever its scale, here 0.000.
    EXPECT_THROW(Decimal(100, 2).dividedBy(Decimal(0, 3), 2), std::domain_error);
    // Dividing by 0.01 multiplies the largest scaled value by a hundred, which overflows.
    EXPECT_THROW(Decimal(9223372036854775807LL, 0).dividedBy(Decimal(1, 2), 2),
                 std::overflow_error);
}

// An amount and a factor, with the product expected at two places.
struct ProductCase
{
    const char *name;
    Decimal amount;
    Decimal factor;
    Decimal product;
};

class DecimalProductTest : public testing::TestWithParam<ProductCase>
{ };

TEST_P(DecimalProductTest, MultipliesExactlyAndRoundsHalfAwayFromZero)
{
    const ProductCase &c = GetParam();
    // 1000.05 × 0.486 is 486.02430, below half a cent, so the product is 486.02.
    const Decimal product = c.amount.multipliedBy(c.factor, 2);
    EXPECT_EQ(product.scale(), 2);
    EXPECT_EQ(product.toString(), c.product.toString());
}

// 27.904.332,33 x 0,50 is 13.952.166,165: the upper cent, which a binary product misses.
INSTANTIATE_TEST_SUITE_P(
        Cases, DecimalProductTest,
        testing::Values(ProductCase {"HalfCentUp", Decimal(2790433233, 2), Decimal(50, 2),
                                     Decimal(1395216617, 2)},
                        ProductCase {"HalfCentNegative", Decimal(-2790433233, 2), Decimal(5, 1),
                                     Decimal(-1395216617, 2)},
                        ProductCase {"ByANegativeFactor", Decimal(2790433233, 2), Decimal(-5, 1),
                                     Decimal(-1395216617, 2)},
                        ProductCase {"JustBelowHalf", Decimal(100005, 2), Decimal(486, 3),
                                     Decimal(48602, 2)},
                        ProductCase {"WholeFactor", Decimal(12345, 2), Decimal(3, 0),
                                     Decimal(37035, 2)},
                        ProductCase {"ScaledUp", Decimal(7, 0), Decimal(3, 0), Decimal(2100, 2)},
                        ProductCase {"Zero", Decimal(0, 2), Decimal(54, 0), Decimal(0, 2)}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalTest, ProductOutOfRangeThrows)
{
    // Doubling the largest scaled value overflows even with no added places.
    EXPECT_THROW(Decimal(9223372036854775807LL, 0).multipliedBy(Decimal(2, 0), 0),
                 std::overflow_error);
    // Even a factor of one overflows when the result must carry two places, since the value times
    // 100 is out of range.
    EXPECT_THROW(Decimal(9223372036854775807LL, 0).multipliedBy(Decimal(1, 0), 2),
                 std::overflow_error);
}

TEST(DecimalTest, ComparesByValueAcrossScales)
{
    // Equality and order go by value, not by scale: 1.50 equals 1.5, and 1 is greater than 0.99.
    EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
    EXPECT_LT(Decimal(-1, 2), Decimal(0, 0));
    EXPECT_GT(Decimal(1, 0), Decimal(99, 2));
}

} // namespace
