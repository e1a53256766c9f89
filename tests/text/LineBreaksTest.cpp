#include "googletest.h"

#include "platform/text/LineBreaks.h"

#include <utility>

namespace {

struct BreakCase
{
    const char *text;
    const char *lineFeeds;
    const char *oneLine;
};

// A message built with CR, CR CR and CR LF between its parts, as the loads and the engine build
// them: a view shows the breaks, a console line shows the parts joined.
TEST(LineBreaks, ShowsCrBreaksAsLineFeedsOrOnOneLine)
{
    for (const BreakCase &c :
         {BreakCase {"Verifique o arquivo : EMPENHO.TXT\r\rpois o mesmo não pertence ao CNPJ "
                     "selecionado\r\rCNPJ do arquivo : 88730146000133",
                     "Verifique o arquivo : EMPENHO.TXT\n\npois o mesmo não pertence ao CNPJ "
                     "selecionado\n\nCNPJ do arquivo : 88730146000133",
                     "Verifique o arquivo : EMPENHO.TXT; pois o mesmo não pertence ao CNPJ "
                     "selecionado; CNPJ do arquivo : 88730146000133"},
          BreakCase {"a\r\nb\n c \r", "a\nb\n c \n", "a; b; c"},
          BreakCase {"sem quebra", "sem quebra", "sem quebra"}, BreakCase {"", "", ""}}) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(LineBreaks::asLineFeeds(text), QString::fromUtf8(c.lineFeeds)) << c.text;
        EXPECT_EQ(LineBreaks::onOneLine(text), QString::fromUtf8(c.oneLine)) << c.text;
    }
}

// A stored name or history broken by CR LF, LF, CR, tabs or other control characters stays one
// line with its words apart; a run of them is one blank, wherever it stands.
TEST(LineBreaks, TurnsEachRunOfControlCharactersIntoOneBlank)
{
    const QString c1 = QString(QChar(0x85)) + QChar(0x9F);
    const std::pair<QString, QString> cases[]
            = {{QStringLiteral("COMPANHIA RIOGRANDENSE\r\nDE ENERGIA"),
                QStringLiteral("COMPANHIA RIOGRANDENSE DE ENERGIA")},
               {QStringLiteral("A\nB\rC\tD"), QStringLiteral("A B C D")},
               {QStringLiteral("A\r\n\r\n\t\x01\x1f\x7f") + c1 + QStringLiteral("B"),
                QStringLiteral("A B")},
               {QStringLiteral("\r\nA \t B\n"), QStringLiteral(" A   B ")},
               {QStringLiteral("Ação|ª º"), QStringLiteral("Ação|ª º")},
               {QString(), QString()}};
    for (const auto &[text, oneLine] : cases)
        EXPECT_EQ(LineBreaks::controlsAsBlank(text), oneLine) << text.toStdString();
}

// The fields typed over several lines (histories, titles, descriptions) join their lines as
// typed; the other control characters still become blanks, one per run.
TEST(LineBreaks, RemovesLineBreaksBeforeTheOtherControlCharacters)
{
    const std::pair<QString, QString> cases[]
            = {{QStringLiteral("HIST\aORICO\nLINHA2"), QStringLiteral("HIST ORICOLINHA2")},
               {QStringLiteral("LINHA 1\r\nLINHA 2\rLINHA 3"),
                QStringLiteral("LINHA 1LINHA 2LINHA 3")},
               // A break between two other controls leaves them one run.
               {QStringLiteral("A\t\r\n\tB"), QStringLiteral("A B")},
               {QStringLiteral("\r\nA\n"), QStringLiteral("A")},
               {QStringLiteral("Ação|ª º"), QStringLiteral("Ação|ª º")},
               {QString(), QString()}};
    for (const auto &[text, joined] : cases)
        EXPECT_EQ(LineBreaks::withoutLineBreaks(text), joined) << text.toStdString();
}

// A text is searched several characters at a time: a control character is found wherever it
// stands, and the characters on either side of the control ranges are left as they are.
TEST(LineBreaks, FindsControlsAtEveryPlaceOfALongerText)
{
    const QString plain = QStringLiteral("ABCDEFGHIJ");
    for (qsizetype at = 0; at < plain.size(); ++at) {
        for (const char16_t control : {0x00, 0x1F, 0x7F, 0x9F}) {
            QString text = plain;
            text[at] = QChar(control);
            QString oneLine = plain;
            oneLine[at] = u' ';
            EXPECT_EQ(LineBreaks::controlsAsBlank(text), oneLine) << at << " " << int(control);
        }
        for (const char16_t other : {0x20, 0x7E, 0xA0, 0x8000, 0xFFFF}) {
            QString text = plain;
            text[at] = QChar(other);
            EXPECT_EQ(LineBreaks::controlsAsBlank(text), text) << at << " " << int(other);
        }
    }
}

} // namespace
