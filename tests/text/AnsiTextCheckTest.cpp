#include "googletest.h"

#include "platform/text/AnsiTextCheck.h"
#include "platform/text/Windows1252.h"

using Fault = AnsiTextCheck::Fault;

// Portuguese text as the system writes it passes, whatever its accents; the same text saved as
// UTF-8, or bytes that are no text, do not.
TEST(AnsiTextCheck, TellsWindows1252TextFromUtf8AndControlBytes)
{
    const QString accented = QStringLiteral("ARRECADAÇÃO DE SÃO JOÃO - Nº 1ª PARCELA É ÚTIL");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Fault fault;
    };
    const Case cases[] {
            {"ascii", QByteArray("00001112500100000000 IPTU"), Fault::None},
            {"accents of the code page", Windows1252::encode(accented), Fault::None},
            {"euro, dashes and quotes", QByteArray("\x80 \x96 \x97 \x93x\x94"), Fault::None},
            {"the same text in UTF-8", accented.toUtf8(), Fault::Utf8},
            {"UTF-8 byte order mark",
             QByteArray("\xEF\xBB\xBF"
                        "87612826000190"),
             Fault::Utf8},
            {"NUL bytes", QByteArray("0001\0\0\0", 7), Fault::ControlCharacter},
            {"tab", QByteArray("A\tB"), Fault::ControlCharacter},
            {"a byte the code page leaves undefined",
             QByteArray("A\x81"
                        "B"),
             Fault::ControlCharacter},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnsiTextCheck::faultOf(c.bytes), c.fault) << c.name;
}
