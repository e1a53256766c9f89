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
