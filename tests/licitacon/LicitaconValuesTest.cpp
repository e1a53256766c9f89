/*
 * Checks the helpers that turn stored values into LicitaCon export text, and the LicitaconLine
 * builder that joins them into "|"-separated lines. It covers the layout version for an end date,
 * the header line and its period, amounts, texts, dates and codes, document numbers, and document
 * file names. Each test passes fixed inputs and compares the exact string or flag returned.
 * Parameterized suites hold the tables of cases for layouts, tender types and file names.
 */
#include "googletest.h"

#include "licitacon/LicitaconDocuments.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconValues.h"
#include "licitacon/TipoLicitacaoTCE.h"

namespace {

// An end date and the layout version text expected for it.
struct LayoutCase
{
    QDate end;
    const char *layout;
};

class LayoutTest : public testing::TestWithParam<LayoutCase>
{ };

TEST_P(LayoutTest, FollowsTheEndDatesMonth)
{
    // The cases place the switches at month starts: "1.3" up to 30/11/2017, "1.4" from 01/12/2017
    // up to 31/01/2019, and "1.4A" from 01/02/2019.
    EXPECT_EQ(LicitaconValues::layout(GetParam().end), QLatin1String(GetParam().layout));
}

INSTANTIATE_TEST_SUITE_P(LicitaconValues, LayoutTest,
                         testing::Values(LayoutCase {QDate(2017, 11, 30), "1.3"},
                                         LayoutCase {QDate(2017, 12, 1), "1.4"},
                                         LayoutCase {QDate(2019, 1, 31), "1.4"},
                                         LayoutCase {QDate(2019, 2, 1), "1.4A"},
                                         LayoutCase {QDate(2015, 6, 30), "1.3"}));

// The period runs from 01/01 of the end date's year to the last day of its month (29/02/2020 in
// this leap year). The check date and the name follow, then the number passed to headerLine after
// CabecalhoLicitaCon's trailing separator.
TEST(LicitaconHeader, IsThePeriodTheDayOfTheCheckAndTheName)
{
    // An end date of 15/02/2020, checked on 03/03/2020, for PREFEITURA MUNICIPAL.
    EXPECT_EQ(LicitaconValues::headerLine(
                      LicitaconValues::CabecalhoLicitaCon(QStringLiteral("12345678000190"),
                                                          QDate(2020, 2, 15), QDate(2020, 3, 3),
                                                          QStringLiteral("PREFEITURA MUNICIPAL")),
                      1),
              QStringLiteral("12345678000190|01/01/2020|29/02/2020|03/03/2020|PREFEITURA "
                             "MUNICIPAL|1"));
}

TEST(LicitaconHeader, PadsOrCutsTheCnpjToFourteenCharacters)
{
    const QDate end(2019, 12, 31);
    // The 13-character number gains a leading zero to reach 14. CabecalhoLicitaCon alone ends with
    // the separator after the name.
    EXPECT_EQ(LicitaconValues::CabecalhoLicitaCon(QStringLiteral("1234567000190"), end, end,
                                                  QStringLiteral("X")),
              QStringLiteral("01234567000190|01/01/2019|31/12/2019|31/12/2019|X|"));
    // The 15-character number loses its last character, so only the first 15 characters (number
    // and separator) are compared.
    EXPECT_EQ(LicitaconValues::CabecalhoLicitaCon(QStringLiteral("123456780001901"), end, end,
                                                  QStringLiteral("X"))
                      .left(15),
              QStringLiteral("12345678000190|"));
}

TEST(LicitaconHeader, EndsThePeriodOnTheLastDayOfTheEndDatesMonth)
{
    const QDate today(2020, 3, 3);
    const auto periodEnd = [&today](const QDate &end) {
        // Offset 26 is 14 CNPJ characters, a separator, the 10-character start date and a
        // separator. It holds only if the empty CNPJ is padded to 14 like the short one above.
        return LicitaconValues::CabecalhoLicitaCon(QString(), end, today, QString()).mid(26, 10);
    };
    // Leap February ends on the 29th, a common one on the 28th, and December on the 31st.
    EXPECT_EQ(periodEnd(QDate(2020, 2, 10)), QStringLiteral("29/02/2020"));
    EXPECT_EQ(periodEnd(QDate(2019, 2, 10)), QStringLiteral("28/02/2019"));
    EXPECT_EQ(periodEnd(QDate(2019, 12, 31)), QStringLiteral("31/12/2019"));
}

TEST(LicitaconValues, AmountsHaveTwoDecimalsAndADecimalComma)
{
    // The second argument is the scale, as the results show: (12345, 1) is 1234.5 and prints
    // "1234,50". (1234567891, 4) is 123456.7891 and rounds to "123456,79". No thousands separator
    // is written.
    EXPECT_EQ(LicitaconValues::amount(Decimal(12345, 1)), QStringLiteral("1234,50"));
    EXPECT_EQ(LicitaconValues::amount(Decimal(0, 2)), QStringLiteral("0,00"));
    EXPECT_EQ(LicitaconValues::amount(Decimal(-12, 0)), QStringLiteral("-12,00"));
    EXPECT_EQ(LicitaconValues::amount(Decimal(1234567891, 4)), QStringLiteral("123456,79"));
}

// A run of control characters is one blank, like a "|": the words stay apart.
TEST(LicitaconValues, TextsTakeBlanksForLineBreaksAndSeparators)
{
    EXPECT_EQ(LicitaconValues::text(QStringLiteral("A|B\r\nC\nD")), QStringLiteral("A B C D"));
    // "\r\n\t" becomes a single blank, but each "|" of "||" becomes its own blank, so two
    // separators leave two blanks.
    EXPECT_EQ(LicitaconValues::text(QStringLiteral("RIOGRANDENSE\r\n\tDE||X")),
              QStringLiteral("RIOGRANDENSE DE  X"));
    // An invalid date gives an empty field. Valid dates are dd/MM/yyyy with zero-padded day and
    // month.
    EXPECT_EQ(LicitaconValues::date(QDate()), QString());
    EXPECT_EQ(LicitaconValues::date(QDate(2019, 3, 9)), QStringLiteral("09/03/2019"));
}

TEST(LicitaconValues, CourtCodesAreTheirFirstThreeLetters)
{
    // The "___" placeholder gives an empty code, with or without a description, as does an empty
    // text.
    EXPECT_EQ(LicitaconValues::courtCode(QStringLiteral("ENC - Encerrada")), QStringLiteral("ENC"));
    EXPECT_EQ(LicitaconValues::courtCode(QStringLiteral("___")), QString());
    EXPECT_EQ(LicitaconValues::courtCode(QStringLiteral("___ - Nenhum")), QString());
    EXPECT_EQ(LicitaconValues::courtCode(QString()), QString());
}

TEST(LicitaconValues, ModalityCodesOneToTwentyTwo)
{
    // Indexed by especie: entries 0 and 23 lie outside 1 to 22 and are expected empty.
    const QStringList codes = {QString(),
                               QStringLiteral("CHP"),
                               QStringLiteral("CNC"),
                               QStringLiteral("CNS"),
                               QStringLiteral("CNV"),
                               QStringLiteral("CPC"),
                               QStringLiteral("LEI"),
                               QStringLiteral("MAI"),
                               QStringLiteral("PRE"),
                               QStringLiteral("PRP"),
                               QStringLiteral("PRD"),
                               QStringLiteral("PRI"),
                               QStringLiteral("RDC"),
                               QStringLiteral("RPO"),
                               QStringLiteral("RIN"),
                               QStringLiteral("TMP"),
                               QStringLiteral("CPP"),
                               QStringLiteral("LEE"),
                               QStringLiteral("RDE"),
                               QStringLiteral("EST"),
                               QStringLiteral("ESE"),
                               QStringLiteral("PDE"),
                               QStringLiteral("DPV"),
                               QString()};
    for (int especie = 0; especie <= 23; ++especie)
        EXPECT_EQ(LicitaconValues::modalityCode(especie), codes.at(especie)) << especie;
}

TEST(LicitaconValues, DocumentTypeCountsANullForeignFlagAsNo)
{
    // An "S" foreign flag gives "E" whatever the kind. Otherwise "01" gives "J", "02" gives "F",
    // and any other kind, empty included, gives "P".
    EXPECT_EQ(LicitaconValues::documentType(QString(), QStringLiteral("01")), u"J");
    EXPECT_EQ(LicitaconValues::documentType(QStringLiteral("N"), QStringLiteral("02")), u"F");
    EXPECT_EQ(LicitaconValues::documentType(QStringLiteral("S"), QStringLiteral("01")), u"E");
    EXPECT_EQ(LicitaconValues::documentType(QString(), QStringLiteral("03")), u"P");
    EXPECT_EQ(LicitaconValues::documentType(QString(), QString()), u"P");
}

TEST(LicitaconValues, ProcessCodeParts)
{
    // "000123/19" splits at the slash: the number keeps its leading zeros, and the two-digit year
    // becomes "2019" as the tender year.
    const QString procLic = QStringLiteral("000123/19");
    EXPECT_EQ(LicitaconValues::processNumber(procLic), QStringLiteral("000123"));
    EXPECT_EQ(LicitaconValues::processYear(procLic), QStringLiteral("19"));
    EXPECT_EQ(LicitaconValues::tenderYearOfProcess(procLic), QStringLiteral("2019"));
}

TEST(LicitaconValues, WholeNumbersLoseLeadingZerosOtherTextsStayAsStored)
{
    // Only a text of digits alone loses leading zeros, keeping one "0" when all are zeros. A
    // letter or a blank leaves the text exactly as given.
    EXPECT_EQ(LicitaconValues::wholeNumber(QStringLiteral("007")), QStringLiteral("7"));
    EXPECT_EQ(LicitaconValues::wholeNumber(QStringLiteral("000")), QStringLiteral("0"));
    EXPECT_EQ(LicitaconValues::wholeNumber(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(LicitaconValues::wholeNumber(QStringLiteral("1A")), QStringLiteral("1A"));
    EXPECT_EQ(LicitaconValues::wholeNumber(QStringLiteral(" 1")), QStringLiteral(" 1"));
    EXPECT_EQ(LicitaconValues::wholeNumber(QString()), QString());
}

TEST(LicitaconValues, DocumentNumbersLosePointsDashesSlashesAndBlanks)
{
    // Points, dashes, slashes and blanks are removed, letters stay, so the result need not be
    // digits.
    EXPECT_EQ(LicitaconValues::documentNumber(QStringLiteral("12.345.678/0001-90")),
              QStringLiteral("12345678000190"));
    EXPECT_EQ(LicitaconValues::documentNumber(QStringLiteral(" 123.456.789-09 ")),
              QStringLiteral("12345678909"));
    EXPECT_EQ(LicitaconValues::documentNumber(QStringLiteral("AB 12/X")), QStringLiteral("AB12X"));
}

// The court takes 14 digits for a company and 11 for a person; a foreigner's and any other
// type's number is free, and an empty one has its own findings.
TEST(LicitaconRefusedValues, DocumentNumbersFitTheirType)
{
    // The number is judged as given: a punctuated CNPJ or CPF is refused, letters are refused even
    // at the right length, and a blank-only number counts as empty.
    const auto accepts = [](const char *type, const char *number) {
        return LicitaconRefusedValues::acceptsDocument(QLatin1String(type), QLatin1String(number));
    };
    EXPECT_TRUE(accepts("J", "12345678000190"));
    EXPECT_TRUE(accepts("F", "12345678909"));
    EXPECT_TRUE(accepts("J", ""));
    EXPECT_TRUE(accepts("F", "   "));
    EXPECT_TRUE(accepts("E", "US-778899"));
    EXPECT_TRUE(accepts("P", "123"));
    EXPECT_FALSE(accepts("J", "ABCDEFGHIJKLMN"));
    EXPECT_FALSE(accepts("J", "12345678901"));
    EXPECT_FALSE(accepts("J", "12.345.678/0001-90"));
    EXPECT_FALSE(accepts("F", "123"));
    EXPECT_FALSE(accepts("F", "12345678000190"));
    EXPECT_FALSE(accepts("F", "987.654.321-00"));
}

TEST(LicitaconValues, CodesOccurInAListOrEqualACode)
{
    const QString list = QStringLiteral("CPC,RPO,PRD,PRI,MAI");
    EXPECT_TRUE(LicitaconValues::occursIn(QStringLiteral("PRD"), list));
    // Blanks are dropped inside the code as well as around it before the comparison. An empty or
    // blank code is never found.
    EXPECT_TRUE(LicitaconValues::occursIn(QStringLiteral(" P RD "), list));
    EXPECT_FALSE(LicitaconValues::occursIn(QStringLiteral("PRE"), list));
    EXPECT_FALSE(LicitaconValues::occursIn(QString(), list));
    EXPECT_FALSE(LicitaconValues::occursIn(QStringLiteral("   "), list));
    // equals trims but needs the whole code: "AD" does not equal "ADH".
    EXPECT_TRUE(LicitaconValues::equals(QStringLiteral(" ADH "), QStringLiteral("ADH")));
    EXPECT_FALSE(LicitaconValues::equals(QStringLiteral("AD"), QStringLiteral("ADH")));
}

// A modality code, the S/N works flag, a free criterion text and the expected type
// "criterion.kind".
struct TenderTypeCase
{
    const char *modality;
    const char *obra;
    const char *criterion;
    const char *type;
};

class TenderTypeTest : public testing::TestWithParam<TenderTypeCase>
{ };

TEST_P(TenderTypeTest, MapsModalityFlagAndCriterion)
{
    const TenderTypeCase &c = GetParam();
    EXPECT_EQ(TipoLicitacaoTCE(QLatin1String(c.modality), QLatin1String(c.obra),
                               QString::fromUtf8(c.criterion)),
              QLatin1String(c.type))
            << c.modality << " " << c.obra << " " << c.criterion;
}

// The first part comes from the criterion phrase, matched without regard to case, or is fixed by
// the modality: NSA, MLO for LEI, MTC for CNS, MPR for PRP and PDE. An empty criterion gives MPR.
// The second part follows the modality and the flag, mostly OSE for "S" and CSE for "N". CNS and
// RDC with "N" take OUS, CPC takes OUS, CPP takes COM, and LEI takes ALB. LEE, RDE, EST, ESE, DPV
// and an empty modality give an empty type.
INSTANTIATE_TEST_SUITE_P(
        LicitaconValues, TenderTypeTest,
        testing::Values(TenderTypeCase {"CPC", "S", "melhor tecnica", "NSA.OUS"},
                        TenderTypeCase {"CPP", "N", "", "NSA.COM"},
                        TenderTypeCase {"CHP", "N", "melhor tecnica", "MTC.CSE"},
                        TenderTypeCase {"CHP", "S", "menor preco", "MPR.CSE"},
                        TenderTypeCase {"CHP", "N", "tecnica e preco", "TPR.CSE"},
                        TenderTypeCase {"CHP", "N", "", "MPR.CSE"},
                        TenderTypeCase {"CNC", "S", "maior desconto", "MDE.OSE"},
                        TenderTypeCase {"RDC", "N", "maior desconto", "MDE.CSE"},
                        TenderTypeCase {"CNC", "S", "melhor tecnica", "MTC.OSE"},
                        TenderTypeCase {"CNC", "N", "melhor tecnica", "MTC.CSE"},
                        TenderTypeCase {"RDC", "S", "melhor tecnica", "MTC.OSE"},
                        TenderTypeCase {"RDC", "N", "melhor tecnica", "MTC.OUS"},
                        TenderTypeCase {"CNC", "N", "menor preco global", "MPR.CSE"},
                        TenderTypeCase {"RDC", "S", "tecnica e preco", "TPR.OSE"},
                        TenderTypeCase {"CNC", "N", "Menor Preco", "MPR.CSE"},
                        // "maior desconto" is examined first: it wins over a later phrase.
                        TenderTypeCase {"CNC", "N", "menor preco, maior desconto", "MDE.CSE"},
                        TenderTypeCase {"CNV", "S", "melhor tecnica", "MTC.OSE"},
                        TenderTypeCase {"RIN", "N", "menor preco", "MPR.CSE"},
                        TenderTypeCase {"TMP", "N", "tecnica e preco", "TPR.CSE"},
                        // CNV, RIN and TMP do not look for "maior desconto".
                        TenderTypeCase {"TMP", "S", "maior desconto", "MPR.OSE"},
                        TenderTypeCase {"PRE", "S", "maior desconto", "MDE.OSE"},
                        TenderTypeCase {"PRP", "N", "melhor tecnica", "MPR.CSE"},
                        TenderTypeCase {"PDE", "N", "menor preco", "MPR.CSE"},
                        TenderTypeCase {"CNS", "S", "", "MTC.OSE"},
                        TenderTypeCase {"CNS", "N", "", "MTC.OUS"},
                        TenderTypeCase {"LEI", "N", "", "MLO.ALB"},
                        TenderTypeCase {"MAI", "S", "", "NSA.OSE"},
                        TenderTypeCase {"PRD", "N", "", "NSA.OUS"},
                        TenderTypeCase {"PRI", "S", "", "NSA.OSE"},
                        TenderTypeCase {"RPO", "N", "", "NSA.OUS"},
                        TenderTypeCase {"LEE", "S", "menor preco", ""},
                        TenderTypeCase {"RDE", "N", "", ""}, TenderTypeCase {"EST", "N", "", ""},
                        TenderTypeCase {"ESE", "N", "", ""}, TenderTypeCase {"DPV", "N", "", ""},
                        TenderTypeCase {"", "N", "menor preco", ""}));

TEST(LicitaconLine, SeparatesFieldsAndEndsWithoutSeparator)
{
    QString line;
    // Each call appends one field to the given string, with a separator before every field but the
    // first. Integers print plainly, dates and amounts as their LicitaconValues formats.
    LicitaconLine(line)
            .text(QStringLiteral("12"))
            .integer(2019)
            .date(QDate(2019, 3, 1))
            .amount(Decimal(12345, 1));
    EXPECT_EQ(line, QStringLiteral("12|2019|01/03/2019|1234,50"));
}

TEST(LicitaconLine, EmptyLastFieldLeavesTheSeparatorAndEmptyFieldsAreSeparatorsOnly)
{
    QString line;
    // empty() still adds its separator, and empty(4) is four empty fields joined by three
    // separators. text() cleans its value as LicitaconValues::text does.
    LicitaconLine(line).text(QStringLiteral("A")).empty();
    EXPECT_EQ(line, QStringLiteral("A|"));
    QString empties;
    LicitaconLine(empties).empty(4);
    EXPECT_EQ(empties, QStringLiteral("|||"));
    QString cleaned;
    LicitaconLine(cleaned).text(QStringLiteral("A|B")).text(QStringLiteral("C\r\nD"));
    EXPECT_EQ(cleaned, QStringLiteral("A B|C D"));
}

struct DocumentNameCase
{
    const char *name;
    const char *saved;
};

class DocumentNameTest : public testing::TestWithParam<DocumentNameCase>
{ };

TEST_P(DocumentNameTest, KeepsTheDocumentInTheFolder)
{
    // Slashes, backslashes, blanks and non-ASCII letters are removed, while dots stay ("..x"). A
    // name made only of ".." or "/" becomes empty.
    EXPECT_EQ(LicitaconDocuments::cleanName(QString::fromUtf8(GetParam().name)),
              QString::fromUtf8(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(
        LicitaconValues, DocumentNameTest,
        testing::Values(DocumentNameCase {"Comissao_7_12-20191.pdf", "Comissao_7_12-20191.pdf"},
                        DocumentNameCase {"12/2019.1", "122019.1"},
                        DocumentNameCase {"../x", "..x"}, DocumentNameCase {"..\\x", "..x"},
                        DocumentNameCase {"..", ""}, DocumentNameCase {"/", ""},
                        DocumentNameCase {"Licitação 1.pdf", "Licitao1.pdf"},
                        DocumentNameCase {"", ""}));

} // namespace
