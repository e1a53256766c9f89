#include "googletest.h"

#include "shell/LockWaitSeconds.h"

#include <optional>

namespace {

struct SettingCase
{
    const char *text;
    std::optional<int> seconds; // none: out of range, the default is used
};

TEST(LockWaitSecondsTest, AcceptsWholeSecondsFromOneToTheCeilingOnly)
{
    const SettingCase cases[] = {
            {"3", 3},
            {" 3 ", 3},
            {"1", 1},
            {"300", 300},
            {"301", std::nullopt},
            {"99999", std::nullopt},
            {"0", std::nullopt},
            {"-5", std::nullopt},
            {"2.5", std::nullopt},
            {"2,5", std::nullopt},
            {"abc", std::nullopt},
            {"10s", std::nullopt},
            {"", std::nullopt},
            {"   ", std::nullopt},
    };
    for (const SettingCase &c : cases)
        EXPECT_EQ(LockWaitSeconds::parse(QString::fromLatin1(c.text)), c.seconds)
                << '"' << c.text << '"';
    EXPECT_EQ(LockWaitSeconds::ceiling, 300);
    EXPECT_EQ(LockWaitSeconds::defaultSeconds, 10);
}

} // namespace
