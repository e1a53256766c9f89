#include "googletest.h"

#include "platform/text/Windows1252.h"

TEST(Windows1252, RoundTripOfAccentsDashAndEuro)
{
    const QString text = QStringLiteral("Ação São João – €");
    const QByteArray bytes = Windows1252::encode(text);
    EXPECT_EQ(bytes, QByteArray("A\xE7\xE3o S\xE3o Jo\xE3o \x96 \x80"));
    EXPECT_EQ(Windows1252::decode(bytes), text);
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int value = 0; value < 256; ++value)
        all.append(static_cast<char>(value));
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
}

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Windows1252::encode(QStringLiteral("α→😀x")), QByteArray("???x"));
}

// Every code unit of the basic plane: the byte whose decoding it is, else "?".
TEST(Windows1252, EncodesEachCharacterAsTheByteThatDecodesToIt)
{
    QByteArray all;
    for (int value = 0; value < 256; ++value)
        all.append(static_cast<char>(value));
    const QString decoded = Windows1252::decode(all);
    QByteArray expected;
    QString text;
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (QChar::isSurrogate(unit))
            continue;
        text += QChar(char16_t(unit));
        const qsizetype byte = decoded.indexOf(QChar(char16_t(unit)));
        expected += byte < 0 ? '?' : static_cast<char>(byte);
    }
    // A pair is one character, a lone half is one unmappable character.
    text += QStringLiteral(u"\U0001F600") + QChar(0xD800) + u'a' + QChar(0xDC00);
    expected += "??a?";
    EXPECT_EQ(Windows1252::encode(text), expected);
    QByteArray appended("prefix");
    Windows1252::appendEncoded(text, appended);
    EXPECT_EQ(appended, "prefix" + expected);
}
