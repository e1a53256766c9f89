#include "googletest.h"

#include "controls/CalculatorEngine.h"

namespace {

struct KeyCase
{
    double start;
    const char *keys;
    const char *display;
};

QString run(CalculatorEngine &engine, double start, const char *keys)
{
    engine.start(start);
    for (const char *key = keys; *key; ++key)
        engine.processKey(QLatin1Char(*key));
    return engine.display();
}

} // namespace

TEST(CalculatorEngine, KeyStringsAndTheirDisplay)
{
    const KeyCase cases[] = {
            {0, "12+3=", "15"},
            {0, "5/0=", "E"},
            {0, "200+50%", "100"},
            {0, "200+50%=", "300"},
            {0, "1,5*4=", "6"},
            {0, "0.1+0.2=", "0,3"}, // "." is the separator too; 15 digits hide the binary error
            {0, "1/3=", "0,333333333333333"},
            {0, "1,2,3", "1,23"}, // a second separator is ignored
            {0, "12345678901234567", "12345678901234"}, // 14 characters at most
            {0, "999999999*9999999=", "E"}, // 1e15 or more
            {0, "10-4-3=", "3"}, // a pending operator is applied by the next one
            {0, "7t", "-7"},
            {0, "7+2l", "0"}, // L clears everything
            {0, "7+2\x1b", "0"}, // Esc clears the entry
            {0, "12\b", "1"},
            {0, "1\b", "0"},
            {42, "", "42"},
            {42, "+8=", "50"}, // the edit's value is the first operand
            {2.5, "*2=", "5"},
            {0, "9=", "9"}, // no operator: the result key does nothing
    };
    CalculatorEngine engine;
    for (const KeyCase &c : cases)
        EXPECT_EQ(run(engine, c.start, c.keys), QString::fromLatin1(c.display))
                << c.start << " " << c.keys;
}

TEST(CalculatorEngine, AnErrorStaysUntilTheNextEntry)
{
    CalculatorEngine engine;
    EXPECT_EQ(run(engine, 0, "5/0=+"), QLatin1String("E"));
    EXPECT_TRUE(engine.showsError());
    engine.processKey(QLatin1Char('4'));
    EXPECT_EQ(engine.display(), QLatin1String("4"));
}

TEST(CalculatorEngine, LettersAskTheFormToAcceptOrCancel)
{
    CalculatorEngine engine;
    engine.start(0);
    EXPECT_EQ(engine.processKey(QLatin1Char('o')), CalculatorEngine::KeyOutcome::Accept);
    EXPECT_EQ(engine.processKey(QLatin1Char('C')), CalculatorEngine::KeyOutcome::Cancel);
    EXPECT_EQ(engine.processKey(QLatin1Char('x')), CalculatorEngine::KeyOutcome::Ignored);
    EXPECT_EQ(engine.processKey(QLatin1Char('+')), CalculatorEngine::KeyOutcome::Handled);
}

TEST(CalculatorEngine, SignOfTheBufferWhenNothingIsTyped)
{
    CalculatorEngine engine;
    EXPECT_EQ(run(engine, 0, "8+2=t"), QLatin1String("-10"));
    EXPECT_EQ(run(engine, 0, "t"), QLatin1String("0"));
}
