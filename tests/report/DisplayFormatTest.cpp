#include "googletest.h"

#include "platform/report/DisplayFormat.h"

namespace {

struct FormatCase
{
    const char *name;
    QVariant value;
    QString format;
    QString expected;
};

class DisplayFormatTest : public testing::TestWithParam<FormatCase>
{ };

TEST_P(DisplayFormatTest, formatsLikeTheReports)
{
    EXPECT_EQ(DisplayFormat::text(GetParam().value, GetParam().format), GetParam().expected);
}

const QString moneyFormat = QStringLiteral("#,0.00;-#,0.00");

INSTANTIATE_TEST_SUITE_P(
        Values, DisplayFormatTest,
        testing::Values(
                FormatCase {"thousands", 1234.5, moneyFormat, "1.234,50"},
                FormatCase {"negative_section", -1234567.891, moneyFormat, "-1.234.567,89"},
                FormatCase {"zero", 0.0, moneyFormat, "0,00"},
                // half away from zero on the double's exact value, both signs
                FormatCase {"half_up", 0.125, moneyFormat, "0,13"},
                FormatCase {"half_down_negative", -0.125, moneyFormat, "-0,13"},
                FormatCase {"binary_below_half", 1.005, moneyFormat, "1,00"},
                // rounds to zero: the positive section, no sign
                FormatCase {"negative_rounding_to_zero", -0.001, moneyFormat, "0,00"},
                FormatCase {"zero_section", 0.001, QStringLiteral("#,0.00;-#,0.00;-"), "-"},
                FormatCase {"literals", 1500.0, QStringLiteral("R$ #,0.00"), "R$ 1.500,00"},
                FormatCase {"no_grouping", 1500.0, QStringLiteral("0.0"), "1500,0"},
                FormatCase {"below_thousand", 999.994, moneyFormat, "999,99"},
                FormatCase {"integer_value", qlonglong(1000000), moneyFormat, "1.000.000,00"},
                FormatCase {"no_format", 12.5, QString(), "12.5"},
                // an exact half cent rounds away from zero; a double 1.005 gives 1,00
                FormatCase {"decimal_half", QVariant::fromValue(Decimal(1005, 3)), moneyFormat,
                            "1,01"},
                FormatCase {"decimal_negative_section", QVariant::fromValue(Decimal(-123456789, 2)),
                            moneyFormat, "-1.234.567,89"},
                FormatCase {"decimal_zero_section", QVariant::fromValue(Decimal(-4, 3)),
                            QStringLiteral("#,0.00;-#,0.00;-"), "-"},
                FormatCase {"decimal_no_format", QVariant::fromValue(Decimal(-1250, 3)), QString(),
                            "-1.25"},
                FormatCase {"date", QDate(2020, 5, 31), QString(), "31/05/2020"},
                FormatCase {"null", QVariant(), moneyFormat, ""}),
        [](const testing::TestParamInfo<FormatCase> &info) {
            return std::string(info.param.name);
        });

} // namespace
