#include "googletest.h"

#include "SampleBudgetUnit.h"

#include <QSet>

namespace {

// The revenue files write the budget unit in four digits: every entity's code keeps them, and
// the first 99 x 99 entities get codes of their own.
TEST(SampleBudgetUnitTest, FourDigitsOfTheirOwnAtAnyEntityCount)
{
    EXPECT_EQ(SampleBudgetUnit::codeOf(1), QStringLiteral("0101"));
    EXPECT_EQ(SampleBudgetUnit::codeOf(99), QStringLiteral("9901"));
    EXPECT_EQ(SampleBudgetUnit::codeOf(100), QStringLiteral("0102"));
    EXPECT_EQ(SampleBudgetUnit::codeOf(300), QStringLiteral("0304"));
    EXPECT_EQ(SampleBudgetUnit::codeOf(9801), QStringLiteral("9999"));
    EXPECT_EQ(SampleBudgetUnit::codeOf(9802), QStringLiteral("0101"));

    QSet<QString> codes;
    for (int empresa = 1; empresa <= 20000; ++empresa) {
        const QString code = SampleBudgetUnit::codeOf(empresa);
        ASSERT_EQ(code.size(), 4) << empresa;
        ASSERT_FALSE(code.startsWith(QStringLiteral("00")) || code.endsWith(QStringLiteral("00")))
                << empresa;
        if (empresa <= 9801)
            codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 9801);
}

} // namespace
