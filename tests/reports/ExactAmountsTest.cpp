#include "googletest.h"

#include "reports/ExactAmounts.h"

namespace {

// Each figure a report forms from two others, with the value a clerk gets by hand: the exact
// result rounded half away from zero. The binary forms of these give the lower cent.
struct FigureCase
{
    const char *name;
    double (*form)(double, double);
    double left;
    double right;
    double figure;
};

const FigureCase figureCases[] = {
        {"LimitOfTheRcl", ExactAmounts::percentOf, 27904332.33, 50, 13952166.17},
        {"NegativeLimit", ExactAmounts::percentOf, -27904332.33, 50, -13952166.17},
        {"AlertOfTheMaximum", ExactAmounts::percentOf, 120124.65, 90, 108112.19},
        {"LimitOfATenthOfAPercent", ExactAmounts::percentOf, 1000.05, 48.6, 486.02},
        {"InThousands", ExactAmounts::dividedBy, 12345, 1000, 12.35},
        {"InThousandsNegative", ExactAmounts::dividedBy, -12345, 1000, -12.35},
        {"BelowHalfInThousands", ExactAmounts::dividedBy, 12344.99, 1000, 12.34},
        {"ShareOfTheRcl", ExactAmounts::percentage, 0.37, 8, 4.63},
        {"ShareOfAnEmptyRcl", ExactAmounts::percentage, 100, 0, 0},
};

class ExactAmountsTest : public testing::TestWithParam<FigureCase>
{ };

TEST_P(ExactAmountsTest, RoundsTheExactFigureHalfAwayFromZero)
{
    const FigureCase &c = GetParam();
    EXPECT_DOUBLE_EQ(c.form(c.left, c.right), c.figure);
}

INSTANTIATE_TEST_SUITE_P(Figures, ExactAmountsTest, testing::ValuesIn(figureCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
