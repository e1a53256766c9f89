#include "googletest.h"

#include "platform/text/Delphi.h"

struct CopyCase
{
    qsizetype index;
    qsizetype count;
    const char *expected;
};

TEST(Delphi, CopyCountsFromOneAndClampsLikeThePlatform)
{
    const QString text = QStringLiteral("ABCDEF");
    const CopyCase cases[] = {
            {2, 3, "BCD"},
            {0, 2, "AB"}, // an index below 1 starts at the first character, count
                          // unchanged
            {-5, 2, "AB"},
            {5, 10, "EF"},
            {6, 1, "F"},
            {7, 1, ""},
            {2, 0, ""},
            {2, -1, ""},
    };
    for (const CopyCase &c : cases) {
        EXPECT_EQ(Delphi::Copy(text, c.index, c.count), QString::fromLatin1(c.expected))
                << "index " << c.index << " count " << c.count;
    }
}

TEST(Delphi, PosIsOneBasedAndZeroWhenAbsent)
{
    EXPECT_EQ(Delphi::Pos(QStringLiteral("CD"), QStringLiteral("ABCDEF")), 3);
    EXPECT_EQ(Delphi::Pos(QStringLiteral("A"), QStringLiteral("ABCA")), 1);
    EXPECT_EQ(Delphi::Pos(QStringLiteral("X"), QStringLiteral("ABCDEF")), 0);
    EXPECT_EQ(Delphi::Pos(QString(), QStringLiteral("ABCDEF")), 0);
}

TEST(Delphi, UpperCaseChangesOnlyAsciiLetters)
{
    EXPECT_EQ(Delphi::UpperCase(QStringLiteral("ação abc-z")), QStringLiteral("AçãO ABC-Z"));
}

TEST(Delphi, TrimRemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(Delphi::Trim(QStringLiteral("\t  ab  c\r\n\x01")), QStringLiteral("ab  c"));
    // A no-break space is not a control character and stays.
    EXPECT_EQ(Delphi::Trim(QStringLiteral("\u00A0x ")), QStringLiteral("\u00A0x"));
    EXPECT_EQ(Delphi::Trim(QStringLiteral("   ")), QString());
}
