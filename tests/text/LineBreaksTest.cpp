#include "googletest.h"

#include "platform/text/LineBreaks.h"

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

} // namespace
