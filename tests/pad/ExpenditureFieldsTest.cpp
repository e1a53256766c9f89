/*
 * Checks the formatters that turn expenditure values into the fixed-width fields of the PAD files,
 * with no database. Each test passes literal inputs to a static formatter or a small value type
 * and compares the exact text, and for some the flag telling whether everything fit. The
 * commitment number cases run as a parameterised suite with one row per form of the number. Those
 * rows are named by their name field.
 */
#include "googletest.h"

#include "pad/PadRunEntity.h"
#include "pad/expenditure/CommitmentNumber.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PadFields.h"

namespace {

// expected is the 13-character number, and fits tells whether every digit of nempg was kept.
struct NumberCase
{
    const char *name;
    QString vMunicipio;
    QString ano;
    QString empresa;
    QString nempg;
    QString expected;
    bool fits;
};

class CommitmentNumberTest : public testing::TestWithParam<NumberCase>
{ };

TEST_P(CommitmentNumberTest, KeepsThirteenCharacters)
{
    const NumberCase &c = GetParam();
    const CommitmentNumber number(c.vMunicipio, c.ano, c.empresa, c.nempg);
    EXPECT_EQ(number.text(), c.expected);
    EXPECT_EQ(number.fits(), c.fits);
}

// With the key "VALDORA" the number is "000", the year and the entity, followed by the commitment
// padded to fill: "000" + "2017" + "1" + "00042" = "0002017100042". With any other key the entity
// is left out: "000" + "2017" + "000042". Entity "12" leaves four places, so 12345 keeps "2345",
// and seven digits keep their last six.
INSTANTIATE_TEST_SUITE_P(
        Forms, CommitmentNumberTest,
        testing::Values(
                NumberCase {"OtherKey", "TORVIA", "2017", "1", "42", "0002017000042", true},
                NumberCase {"NoKey", "", "2018", "12", "7", "0002018000007", true},
                NumberCase {"Valdora", "VALDORA", "2017", "1", "42", "0002017100042", true},
                NumberCase {"CantarelTwoDigitEntity", "CANTAREL", "2017", "12", "42",
                            "0002017120042", true},
                // Five digits do not fit beside a two-digit entity: the last four stay.
                NumberCase {"TwoDigitEntityOverflow", "VALDORA", "2017", "12", "12345",
                            "0002017122345", false},
                NumberCase {"SevenDigits", "", "2017", "1", "1234567", "0002017234567", false},
                // A number read as text with its leading zeros (a journal document) fits.
                NumberCase {"LeadingZeros", "VALDORA", "2017", "1", "000042", "0002017100042",
                            true},
                // The key is compared exactly.
                NumberCase {"KeyInLowerCase", "valdora", "2017", "1", "42", "0002017000042", true}),
        [](const testing::TestParamInfo<NumberCase> &info) { return info.param.name; });

TEST(CommitmentNumberTest, FindingNamesTheCommitment)
{
    // The finding's id is entity/year/number as typed, and its error holds the cut text that was
    // written.
    const PadFinding finding = CommitmentNumber("VALDORA", "2017", "12", "12345").finding();
    EXPECT_EQ(finding.type, "EMPENHO");
    EXPECT_EQ(finding.id, "12/2017/12345");
    EXPECT_TRUE(finding.error.contains("0002017122345"));
}

TEST(ElementMarkTest, FollowsTheElementAndTheCreditorType)
{
    struct Case
    {
        QString rubrica;
        QString codTip;
        QString mark;
    };
    // The creditor type is compared trimmed, so " 02 " marks as "02" does; an empty element with
    // an empty type gives "X".
    const Case cases[] = {
            {"31901100000000", "01", "F"},   {"31909400000000", "02", "I"},
            {"31909400000000", " 02 ", "I"}, {"31909400000000", "01", "X"},
            {"33903972000000", "01", "I"},   {"33903941000000", "01", "I"},
            {"33901400000000", "01", "I"},   {"33903930000000", "02", "X"},
            {"44905100000000", "02", "X"},   {"", "", "X"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EmpenhoFile::elementMark(c.rubrica, c.codTip), c.mark) << c.rubrica.toStdString();
}

TEST(PadFieldsTest, AmountsAreAbsoluteCentsWithTheSignApart)
{
    // Amounts are absolute cents in 13 digits: Decimal(15, 1), 1.5, gives 150, and the 15 digits
    // of 123456789012345 keep their last 13. Zero takes the "+" sign.
    EXPECT_EQ(PadFields::amount(Decimal(-30000, 2)), "0000000030000");
    EXPECT_EQ(PadFields::sign(Decimal(-30000, 2)), "-");
    EXPECT_EQ(PadFields::amount(Decimal(15, 1)), "0000000000150");
    EXPECT_EQ(PadFields::sign(Decimal(0, 2)), "+");
    EXPECT_EQ(PadFields::amount(Decimal(123456789012345, 2)), "3456789012345");
}

TEST(PadFieldsTest, HistoryIsCleanedCutAndPadded)
{
    // The field is 400 wide: "NADA INFORMADO" is 14 characters plus 386 blanks. Only line breaks
    // and punctuation count as empty, and accents are dropped: "ação" becomes "ACAO", and the b's
    // are cut at 396.
    EXPECT_EQ(PadFields::history(QString()), "NADA INFORMADO" + QString(386, u' '));
    EXPECT_EQ(PadFields::history("\r\n - ."), "NADA INFORMADO" + QString(386, u' '));
    EXPECT_EQ(PadFields::history("ação" + QString(500, u'b')), "ACAO" + QString(396, u'B'));
}

TEST(PadFieldsTest, ResourceFollowsTheSetting)
{
    // With "V" the resource comes from the group and code arguments; with "F" it is the fourth
    // argument, padded with zeros to four digits.
    EXPECT_EQ(PadFields::resource("V", "001", "040", "0002"), "1040");
    EXPECT_EQ(PadFields::resource("V", "002", "00040", "0002"), "0040");
    EXPECT_EQ(PadFields::resource("F", "001", "040", "2"), "0002");
}

// "0" and 14 digits: a short code is zero-padded on the left, a long one keeps its first digits.
TEST(PadFieldsTest, ElementKeepsItsFirstFourteenDigits)
{
    const struct
    {
        QString code;
        QString field;
        bool fits;
    } cases[] = {{"33903972010203", "033903972010203", true},
                 {"3390397201", "000003390397201", true},
                 {"3390397201020304", "033903972010203", false},
                 {"339039720102030405", "033903972010203", false},
                 {"33903972.010203", "033903972010203", true}};
    for (const auto &c : cases) {
        EXPECT_EQ(PadFields::element(c.code), c.field) << c.code.toStdString();
        EXPECT_EQ(PadFields::elementFits(c.code), c.fits) << c.code.toStdString();
    }
}

// The join and the filter under a statement's alias or on its entity column: each table's group
// join has an alias of its own, also on a column that is an expression.
TEST(PadFieldsTest, EntityFilterTakesTheQueryAlias)
{
    PadRunEntity entity;
    entity.filter = " AND (TABEMPRESA.EMPRESA = '3') ";
    PadRunEntity group;
    // A group gives an alias of its own, GRUPO_ followed by the statement's alias, to the
    // TABEMPREL join.
    group.setGroup(7);
    struct Case
    {
        QString written;
        QString expected;
    };
    const Case cases[] = {
            {entity.filterAs("C"), " AND (C.EMPRESA = '3') "},
            {entity.joinAs("C"), ""},
            {entity.filterOn("h.UG + 0"), " AND (h.UG + 0 = '3') "},
            {group.filterAs("C"), " AND (GRUPO_C.GRUPO = 7)"},
            {group.joinAs("C"), " INNER JOIN TABEMPREL GRUPO_C ON GRUPO_C.EMPRESA = C.EMPRESA "},
            {group.filterOn("h.UG + 0"), " AND (GRUPO_h.GRUPO = 7)"},
            {group.joinOn("h.UG + 0"),
             " INNER JOIN TABEMPREL GRUPO_h ON GRUPO_h.EMPRESA = h.UG + 0 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST(LiquidacFileTest, ContractColumnIsOneOfTheTwoKnownExpressions)
{
    // Either known expression is returned as given, and an empty setting gives the contract number
    // column.
    EXPECT_EQ(LiquidacFile::contractColumn("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)"),
              "SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
    EXPECT_EQ(LiquidacFile::contractColumn("CTR.CONTRATONUM"), "CTR.CONTRATONUM");
    // Never set in this program session: the contract number.
    EXPECT_EQ(LiquidacFile::contractColumn(QString()), "CTR.CONTRATONUM");
}

} // namespace
