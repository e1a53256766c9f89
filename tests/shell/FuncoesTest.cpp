#include "googletest.h"

#include "TestEnvironment.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Delphi.h"
#include "platform/text/InOutError.h"
#include "shell/funcoes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QVariant>

#include <limits>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// One call of a routine with its result and the hand-written expectation.
struct TextCase
{
    const char *call;
    QString actual;
    QString expected;
};

struct CheckCase
{
    const char *name;
    QString text;
    bool expected;
};

void expectCases(std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.call;
}

QString writeFile(const QByteArray &bytes)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/lines.txt");
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return fileName;
}

// The code formatter as first written: the whole text cleaner, then its digits zero-padded on
// the left and cut to their last N.
QString cleanedCode(const QString &text, int N)
{
    const QString digits = SoNumeros(TiraEspacos(TiraCaracteres(TiraPontos(text))));
    return Direita(Replica(N - int(digits.size()), u'0') + digits, N);
}

// Characters the cleaner treats in each of its ways, digits of other scripts, line ends,
// controls, a character outside the basic plane and lone surrogate halves.
const QString TrickyCharacters = QStringLiteral(u"0123456789 .-/\\'\"`´–_xXaZçÇãÃéÉñÑýÿ\r\n\t")
                                 + QStringLiteral(u"\u00A0\u0000１٣²½€😀") + QChar(0xD800)
                                 + QChar(0xDC00);

} // namespace

TEST(Funcoes, PaddingFormattersTruncateAndPad)
{
    expectCases({
            {"EspacosDireita(5, ABCDEFG)", EspacosDireita(5, u"ABCDEFG"_s), u"ABCDE"_s},
            {"EspacosDireita(5, AB)", EspacosDireita(5, u"AB"_s), u"AB   "_s},
            {"EspacosDireita(5, empty)", EspacosDireita(5, QString()), u"     "_s},
            {"EspacosDireita(0, AB)", EspacosDireita(0, u"AB"_s), QString()},
            {"EspacosDireita(-1, AB)", EspacosDireita(-1, u"AB"_s), QString()},
            {"EspacosDireita(600, AB)", EspacosDireita(600, u"AB"_s), u"AB"_s + QString(598, u' ')},
            {"ZerosEsquerda(12, 600)", ZerosEsquerda(u"12"_s, 600), QString(598, u'0') + u"12"_s},
            {"ZerosEsquerda(12, 5)", ZerosEsquerda(u"12"_s, 5), u"00012"_s},
            {"ZerosEsquerda(123456, 4)", ZerosEsquerda(u"123456"_s, 4), u"1234"_s},
            {"ZerosDireita(12, 5)", ZerosDireita(u"12"_s, 5), u"12000"_s},
            {"ZerosDireita(123456, 4)", ZerosDireita(u"123456"_s, 4), u"1234"_s},
            {"Direita(ABC, 5)", Direita(u"ABC"_s, 5), u"ABC"_s},
            {"Direita(ABCDEF, 2)", Direita(u"ABCDEF"_s, 2), u"EF"_s},
            {"Direita(ABCDEF, 0)", Direita(u"ABCDEF"_s, 0), QString()},
            {"Replica(3, *)", Replica(3, u'*'), u"***"_s},
            {"Replica(-2, *)", Replica(-2, u'*'), QString()},
    });
}

TEST(Funcoes, DigitFormattersKeepTheLastCharacters)
{
    expectCases({
            {"DigitosZerosEsquerda(12.345-6, 8)", DigitosZerosEsquerda(u"12.345-6"_s, 8),
             u"00123456"_s},
            {"DigitosZerosEsquerda(empty, 3)", DigitosZerosEsquerda(QString(), 3), u"000"_s},
            {"DigitosZerosEsquerda(123456, 4)", DigitosZerosEsquerda(u"123456"_s, 4), u"3456"_s},
            {"DigitosXZerosEsquerda(1234-X, 7)", DigitosXZerosEsquerda(u"1234-X"_s, 7),
             u"001234X"_s},
            {"DigitosXZerosEsquerda(12-x, 4)", DigitosXZerosEsquerda(u"12-x"_s, 4), u"012x"_s},
            {"ZerosEsquerdaInt(-5, 4)", ZerosEsquerdaInt(-5, 4), u"00-5"_s},
            {"ZerosEsquerdaInt(42, 5)", ZerosEsquerdaInt(42, 5), u"00042"_s},
            {"ZerosEsquerdaInt(123456, 4)", ZerosEsquerdaInt(123456, 4), u"3456"_s},
            {"FormataCodigoTXT(3.3.90.39.00, 9)", FormataCodigoTXT(u"3.3.90.39.00"_s, 9),
             u"033903900"_s},
            {"FormataCodigoTXT( 12 34 , 6)", FormataCodigoTXT(u" 12 34 "_s, 6), u"001234"_s},
            {"FormataCodigoTXT(123456, 4)", FormataCodigoTXT(u"123456"_s, 4), u"3456"_s},
            // Cleaning upper-cases the check letter before it is kept.
            {"FormataCodigoXTXT(0123-x, 7)", FormataCodigoXTXT(u"0123-x"_s, 7), u"000123X"_s},
    });
}

// FormataCodigoTXT keeps the digits without running the text cleaner; its output must stay
// what the cleaner gave for every text and width.
TEST(Funcoes, CodeFormatterGivesWhatTheCleanerGave)
{
    const QString table[] = {
            QString(),
            u""_s,
            u" "_s,
            u"12.345-6"_s,
            u"3.3.90.39.00"_s,
            u" 12 34 "_s,
            u"x1X2x"_s,
            u"ação 12 São"_s,
            u"１２３٣²"_s,
            u"'1'\"2\"`3´"_s,
            u"1/2\\3"_s,
            u"–1–_2_"_s,
            u"\r\n1\t2\u00A03"_s,
            u"😀1😀2"_s,
            u"12345678901234567890123456789"_s,
            u"-1.234.567,89"_s,
            u"00000"_s,
            u"ABC"_s,
            QString(QChar(0xD800)) + u"7"_s,
    };
    const int widths[] = {-3, -1, 0, 1, 2, 4, 8, 15, 20, 40};
    for (const QString &text : table) {
        for (const int width : widths) {
            EXPECT_EQ(FormataCodigoTXT(text, width), cleanedCode(text, width))
                    << text.toStdString() << " width " << width;
            EXPECT_EQ(FormataValorTXT(text, width), cleanedCode(text, width));
        }
    }

    std::mt19937 random(14);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> character(0, int(TrickyCharacters.size()) - 1);
    std::uniform_int_distribution<int> width(-2, 30);
    for (int sample = 0; sample < 5000; ++sample) {
        QString text;
        for (int i = length(random); i > 0; --i)
            text += TrickyCharacters.at(character(random));
        const int N = width(random);
        ASSERT_EQ(FormataCodigoTXT(text, N), cleanedCode(text, N))
                << text.toStdString() << " width " << N;
    }
}

TEST(Funcoes, AmountsBecomeUnsignedCents)
{
    expectCases({
            {"FormataDecimal(0.125, 2)", FormataDecimal(0.125, 2), u"0,13"_s},
            {"FormataDecimal(1.005, 2)", FormataDecimal(1.005, 2), u"1,00"_s},
            {"FormataDecimal(-1234.5, 2)", FormataDecimal(-1234.5, 2), u"-1234,50"_s},
            {"FormataValorTXT(-0.5)", FormataValorTXT(FormataDecimal(-0.5, 2), 5), u"00050"_s},
            {"FormataValorTXT(1.5)", FormataValorTXT(FormataDecimal(1.5, 2), 3), u"150"_s},
            {"FormataValorTXT(-1234567.895)", FormataValorTXT(FormataDecimal(-1234567.895, 2), 13),
             u"0000123456790"_s},
    });
}

TEST(Funcoes, Dates)
{
    EXPECT_EQ(FormataDataTXT(QDate(2020, 2, 29)), u"29022020"_s);
    EXPECT_EQ(FormataDataTXT(QDate(5, 1, 2)), u"02010005"_s);
    // A missing date writes the zero date, never a shorter field.
    EXPECT_EQ(FormataDataTXT(QDate()), u"30121899"_s);

    EXPECT_EQ(UltimoDiaMes(2, 2020), 29);
    EXPECT_EQ(UltimoDiaMes(2, 1900), 28);
    EXPECT_EQ(UltimoDiaMes(12, 2019), 31);
    EXPECT_EQ(UltimoDiaMes(4, 2021), 30);
    EXPECT_THROW(UltimoDiaMes(13, 2020), ConversionError);
    EXPECT_THROW(UltimoDiaMes(0, 2020), ConversionError);
    EXPECT_THROW(UltimoDiaMes(1, 0), ConversionError);
}

TEST(Funcoes, RemoveAcentosReplacesOnlyTheTableCharacters)
{
    EXPECT_EQ(RemoveAcentos(u"áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ"_s),
              u"aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO"_s);
    EXPECT_EQ(RemoveAcentos(u"úûùü ÚÛÙÜ çÇ ñÑ ýÿÝ"_s), u"uuuu UUUU cC nN yyY"_s);
    EXPECT_EQ(RemoveAcentos(u"ªºŸ€ Æ"_s), u"ªºŸ€ Æ"_s);
}

TEST(Funcoes, CleaningRoutines)
{
    expectCases({
            {"TiraCaracteres(address)", TiraCaracteres(u"Rua São João, 45 - Centro"_s),
             u"RUA SAO JOAO, 45 CENTRO"_s},
            // " / " becomes three blanks, which one pass turns into two.
            {"TiraCaracteres(agua-marinha)", TiraCaracteres(u"  Água-marinha / lote_1. "_s),
             u"AGUAMARINHA  LOTE1"_s},
            {"TiraCaracteres(O'Neil)", TiraCaracteres(u"O'Neil"_s), u"O NEIL"_s},
            {"TiraCaracteres(dashes and accents)", TiraCaracteres(u"a´b–c`d\"e\\f\rg\nh;(i)"_s),
             u"ABCD E F G\nH;(I)"_s},
            {"TiraQuebraLinha", TiraQuebraLinha(u"a\r\nb\nc\r"_s), u"abc"_s},
            {"TiraPontos", TiraPontos(u"1.2.3"_s), u"123"_s},
            {"TiraEspacos", TiraEspacos(u" a b "_s), u"ab"_s},
            {"SoNumeros", SoNumeros(u"a1-2.3x٤"_s), u"123"_s},
            {"BoolToSN(true)", BoolToSN(true), u"S"_s},
            {"BoolToSN(false)", BoolToSN(false), u"N"_s},
    });
}

TEST(Funcoes, TextTests)
{
    const QString blanks(300, u' ');
    const CheckCase empties[] = {
            {"empty", QString(), true},
            {"300 blanks", blanks, true},
            {"300 blanks and a letter", blanks + u'x', false},
            {"a tab is not a blank", u"\t"_s, false},
    };
    for (const CheckCase &c : empties)
        EXPECT_EQ(EstaVazio(c.text), c.expected) << "EstaVazio " << c.name;

    const CheckCase digits[] = {
            {"digit", u"5"_s, true},
            {"empty", QString(), false},
            {"letter", u"a"_s, false},
            {"two digits", u"12"_s, false},
    };
    for (const CheckCase &c : digits)
        EXPECT_EQ(EhDigito(c.text), c.expected) << "EhDigito " << c.name;

    const CheckCase yesNo[] = {
            {"S", u"S"_s, true},
            {"lower-case s", u"s"_s, false},
            {"SIM", u"SIM"_s, false},
            {"empty", QString(), false},
    };
    for (const CheckCase &c : yesNo)
        EXPECT_EQ(SNToBool(c.text), c.expected) << "SNToBool " << c.name;
}

TEST(Funcoes, ArredondaRoundsThroughTheTextForm)
{
    EXPECT_EQ(Arredonda(0.125, 2), 0.13);
    EXPECT_EQ(Arredonda(1.005, 2), 1.0);
    EXPECT_EQ(Arredonda(-2.5, 0), -3.0);
    EXPECT_THROW(Arredonda(std::numeric_limits<double>::quiet_NaN(), 2), ConversionError);
}

TEST(Funcoes, QtdeLinhasArquivoCountsALastLineWithoutEnd)
{
    EXPECT_EQ(QtdeLinhasArquivo(writeFile("")), 0);
    EXPECT_EQ(QtdeLinhasArquivo(writeFile("a\r\nb")), 2);
    EXPECT_EQ(QtdeLinhasArquivo(writeFile("a\r\nb\r\n")), 2);
    EXPECT_EQ(QtdeLinhasArquivo(writeFile("a\n\nb\n")), 3);
    EXPECT_THROW(QtdeLinhasArquivo(TestEnvironment::newFolder() + u"/none.txt"_s), InOutError);
}

TEST(Funcoes, EscolheValor)
{
    EXPECT_EQ(EscolheValor(true, QVariant(1), QVariant(u"x"_s)), QVariant(1));
    EXPECT_EQ(EscolheValor(false, QVariant(1), QVariant(u"x"_s)), QVariant(u"x"_s));
}

TEST(Funcoes, CheckDigits)
{
    const CheckCase cpfs[] = {
            {"valid", u"52998224725"_s, true},
            {"first digit from a remainder of 10 becomes 0", u"12345678909"_s, true},
            {"first check digit changed", u"52998224715"_s, false},
            {"second check digit changed", u"52998224726"_s, false},
            {"short", u"5299822472"_s, false},
            {"long", u"529982247250"_s, false},
            {"with punctuation", u"529.982.247-25"_s, false},
            {"with a letter", u"5299822472a"_s, false},
            {"empty", QString(), false},
    };
    for (const CheckCase &c : cpfs)
        EXPECT_EQ(ValidaCPF(c.text), c.expected) << "CPF " << c.name;

    const CheckCase cnpjs[] = {
            {"valid", u"11222333000181"_s, true},
            {"digits from remainders 1 and 0", u"12345671036100"_s, true},
            {"first check digit changed", u"11222333000191"_s, false},
            {"second check digit changed", u"11222333000182"_s, false},
            {"short", u"1122233300018"_s, false},
            {"with punctuation", u"11.222.333/0001-81"_s, false},
            {"with a letter", u"1122233300018X"_s, false},
    };
    for (const CheckCase &c : cnpjs)
        EXPECT_EQ(ValidaCNPJ(c.text), c.expected) << "CNPJ " << c.name;
}

TEST(Funcoes, SearchFilters)
{
    expectCases({
            {"AND two terms", MontaFiltroAND(u"NOME"_s, u"joao; silva"_s),
             u" (Upper(NOME) like 'JOAO%') AND  (Upper(NOME) like '% SILVA%')"_s},
            {"AND trailing ;", MontaFiltroAND(u"NOME"_s, u"ab;"_s),
             u" (Upper(NOME) like 'AB%') AND  (Upper(NOME) like '%%')"_s},
            {"AND trims all but the last, ASCII upper case",
             MontaFiltroAND(u"NOME"_s, u" maria ;josé"_s),
             u" (Upper(NOME) like 'MARIA%') AND  (Upper(NOME) like '%JOSé%')"_s},
            {"AND apostrophe", MontaFiltroAND(u"NOME"_s, u"sant'ana"_s),
             u" (Upper(NOME) like 'SANT''ANA%')"_s},
            {"OR two terms", MontaFiltroOR(u"CODIGO"_s, u"1.1;2.2"_s),
             u"(CODIGO like '1.1%') OR  (CODIGO like '2.2%')"_s},
            {"OR apostrophe", MontaFiltroOR(u"NOME"_s, u"d'avila;x"_s),
             u"(NOME like 'D''AVILA%') OR  (NOME like 'X%')"_s},
    });
}

// The cleaner as a sequence of whole-text passes, its classic form; the one-pass
// cleaner must give the same text for any input.
QString cleanedByPasses(const QString &input)
{
    QString text = input;
    for (const char16_t character : {u'\'', u'"', u'\\', u'/', u'\r'})
        text.replace(character, u' ');
    for (const char16_t character :
         {u'-', u'`', u'\u00B4', u'"', u'\'', u'\u2013', u'_', u'/', u'.'})
        text.remove(character);
    text.replace(u"  "_s, u" "_s);
    return Delphi::Trim(Delphi::UpperCase(RemoveAcentos(text)));
}

TEST(Funcoes, OnePassCleanerMatchesThePasses)
{
    const QString alphabet = u"  ab'\"\\/\r\n-`\u00B4\u2013_.çÁõ\t1;Æ"_s;
    QRandomGenerator random(20261212);
    for (int sample = 0; sample < 5000; ++sample) {
        QString input;
        const int length = int(random.bounded(12));
        for (int i = 0; i < length; ++i)
            input.append(alphabet.at(int(random.bounded(int(alphabet.size())))));
        ASSERT_EQ(TiraCaracteres(input), cleanedByPasses(input)) << input.toStdString();
    }
}

TEST(Funcoes, DataVazia)
{
    const CheckCase cases[] = {
            {"empty", QString(), true},
            {"zero date with blanks around", u"  30/12/1899 "_s, true},
            {"the day after the zero date", u"31/12/1899"_s, false},
            {"empty mask, which trims to /  /", u"  /  /    "_s, true},
            {"zeros with dots", u"00.00.0000"_s, true},
            {"zero date month first, no separators", u"12301899"_s, true},
            {"a real date", u"01/01/2020"_s, false},
            {"a single zero", u"0"_s, false},
    };
    for (const CheckCase &c : cases)
        EXPECT_EQ(DataVazia(c.text), c.expected) << c.name;
}
