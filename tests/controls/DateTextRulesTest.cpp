#include "googletest.h"

#include "controls/DateTextRules.h"
#include "controls/PopupPlacement.h"

namespace {

DateTextRules rulesOn(QDate today)
{
    DateTextRules rules;
    rules.clock = [today] {
        return today;
    };
    return rules;
}

struct TextCase
{
    const char *typed;
    const char *expected;
};

} // namespace

TEST(DateTextRules, NormalizeKeepsDigitsAndSeparatorsAndWidensTheYear)
{
    const DateTextRules rules = rulesOn(QDate(2026, 1, 31));
    const TextCase cases[] = {
            {"5/3", "05/03/0000"},          {"15/03/25", "15/03/2025"}, {"7", "07/00/0000"},
            {"1a5/0x3/2025", "15/03/2025"}, {"", "00/00/0000"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(rules.normalizeDateText(QString::fromLatin1(c.typed)), QLatin1String(c.expected))
                << c.typed;
}

TEST(DateTextRules, CompletionOnTheThirtyFirst)
{
    const DateTextRules rules = rulesOn(QDate(2026, 1, 31));
    const TextCase cases[] = {
            {"31/02/2025", "28/02/2025"},
            {"29/02/2024", "29/02/2024"}, // leap year: stays
            {"29/02/2100", "28/02/2100"}, // divisible by 100, not by 400
            {"15/13/2025", "15/12/2025"},
            {"15/03/0000", "15/03/2026"},
            {"15/00/0000", "15/01/2026"},
            {"00/02/2025", "28/02/2025"}, // today's day, limited to February
            {"31/04/0000", "30/04/2026"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(rules.completeDateText(QString::fromLatin1(c.typed)), QLatin1String(c.expected))
                << c.typed;
}

TEST(DateTextRules, EmptyAndImpossibleTextsGiveTheEmptyDate)
{
    const DateTextRules rules = rulesOn(QDate(2026, 1, 31));
    EXPECT_TRUE(DateTextRules::isEmptyDateText(QStringLiteral("00/00/0000")));
    EXPECT_TRUE(DateTextRules::isEmptyDateText(QStringLiteral("  /  /    ")));
    EXPECT_FALSE(DateTextRules::isEmptyDateText(QStringLiteral("00/00/0001")));
    EXPECT_TRUE(rules.textToDate(QStringLiteral("00/00/0000")).isNull());
    EXPECT_TRUE(rules.textToDate(QStringLiteral("31/02/2025")).isNull());
    EXPECT_TRUE(rules.textToDate(QStringLiteral("15/03/0000")).isNull());
    EXPECT_EQ(rules.textToDate(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_EQ(rules.dateToText(QDate()), QLatin1String("00/00/0000"));
}

TEST(DateTextRules, TwoDigitYearsAndThePivot)
{
    DateTextRules rules = rulesOn(QDate(2026, 6, 1));
    rules.overCentury = 50;
    EXPECT_EQ(rules.normalizeDateText(QStringLiteral("01/01/95")), QLatin1String("01/01/1995"));
    EXPECT_EQ(rules.normalizeDateText(QStringLiteral("01/01/25")), QLatin1String("01/01/2025"));
    rules.century = false;
    EXPECT_EQ(rules.dateToText(QDate()), QLatin1String("00/00/00"));
    EXPECT_EQ(rules.dateToText(QDate(2025, 3, 15)), QLatin1String("15/03/25"));
    EXPECT_EQ(rules.textToDate(QStringLiteral("15/03/25")), QDate(2025, 3, 15));
    EXPECT_EQ(rules.maskText(), QLatin1String("00/00/00;_"));
}

TEST(PopupPlacement, BelowTheEditOrMovedLeftAndAboveNearTheEdges)
{
    const QRect desktop(0, 0, 1024, 768);
    const QSize edit(120, 21);
    const QSize calendar(179, 131);
    EXPECT_EQ(PopupPlacement::position({100, 100}, edit, calendar, desktop, calendar),
              QPoint(98, 118));
    EXPECT_EQ(PopupPlacement::position({900, 100}, edit, calendar, desktop, calendar),
              QPoint(839, 118));
    EXPECT_EQ(PopupPlacement::position({100, 700}, edit, calendar, desktop, calendar),
              QPoint(98, 567));
    // The calculator needs 135 x 205 of room although it is 124 x 166.
    EXPECT_EQ(PopupPlacement::position({889, 563}, edit, {124, 166}, desktop, {135, 205}),
              QPoint(887, 581));
    EXPECT_EQ(PopupPlacement::position({890, 564}, edit, {124, 166}, desktop, {135, 205}),
              QPoint(884, 396));
}
