#include "googletest.h"

#include "platform/text/DecimalFormat.h"
#include "platform/text/FormatSettings.h"

#include <limits>

namespace {

struct DecimalCase
{
    const char *name;
    qint64 scaledValue;
    int scale;
    int decimals;
    const char *fixed;
    const char *grouped;
};

class DecimalFormatTest : public testing::TestWithParam<DecimalCase>
{ };

TEST_P(DecimalFormatTest, writesTheExactValueWithTheBrazilianSeparators)
{
    const DecimalCase &c = GetParam();
    const FormatSettings &brazilian = FormatSettings::brazilian();
    EXPECT_EQ(DecimalFormat::fixed(c.scaledValue, c.scale, c.decimals, brazilian),
              QString::fromLatin1(c.fixed));
    EXPECT_EQ(DecimalFormat::grouped(c.scaledValue, c.scale, c.decimals, brazilian),
              QString::fromLatin1(c.grouped));
}

INSTANTIATE_TEST_SUITE_P(
        Values, DecimalFormatTest,
        testing::Values(
                DecimalCase {"scale0", 1234567, 0, 2, "1234567,00", "1.234.567,00"},
                DecimalCase {"scale1", -12345, 1, 2, "-1234,50", "-1.234,50"},
                DecimalCase {"scale2", 123456789, 2, 2, "1234567,89", "1.234.567,89"},
                DecimalCase {"scale3_more_decimals", 1, 3, 5, "0,00100", "0,00100"},
                DecimalCase {"scale4_to_integer", 99999, 4, 0, "10", "10"},
                // 1.005 is exactly half a cent: away from zero, where a double would give 1,00
                DecimalCase {"half_up", 1005, 3, 2, "1,01", "1,01"},
                DecimalCase {"half_up_negative", -1005, 3, 2, "-1,01", "-1,01"},
                DecimalCase {"below_half", 10049, 4, 2, "1,00", "1,00"},
                DecimalCase {"carry_into_thousands", 9999995, 3, 2, "10000,00", "10.000,00"},
                DecimalCase {"half_to_integer", -25, 1, 0, "-3", "-3"},
                DecimalCase {"zero", 0, 2, 2, "0,00", "0,00"},
                // rounds to zero: no minus sign
                DecimalCase {"negative_rounding_to_zero", -49, 4, 2, "0,00", "0,00"},
                DecimalCase {"fraction_only", -5, 2, 2, "-0,05", "-0,05"},
                DecimalCase {"below_thousand", 99999, 2, 2, "999,99", "999,99"},
                DecimalCase {"exact_thousand", 100000, 2, 2, "1000,00", "1.000,00"},
                // nineteen digits, more than a double holds
                DecimalCase {"largest", std::numeric_limits<qint64>::max(), 2, 2,
                             "92233720368547758,07", "92.233.720.368.547.758,07"},
                DecimalCase {"smallest", std::numeric_limits<qint64>::min(), 0, 0,
                             "-9223372036854775808", "-9.223.372.036.854.775.808"}),
        [](const testing::TestParamInfo<DecimalCase> &info) {
            return std::string(info.param.name);
        });

} // namespace
