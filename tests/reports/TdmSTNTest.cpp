/*
 * Checks how TdmSTN loads report signatories from the PARAMRELATORIO row with ID 1. Without that
 * row, its dataset stays closed and every signatory is off. With it, each Assina(n) follows the
 * row's flag, and ppDBPARAM exposes the row's names, posts and CPFs to the layouts.
 */
#include "FixtureDatabase.h"
#include "googletest.h"

#include "reports/TdmSTN.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(TdmSTNTest, WithoutRowOneNoSignatoryPrints)
{
    FixtureDatabase database;
    database.run(u"insert into PARAMRELATORIO (ID, ASSINA1, NOME1) values (2, 'S', 'OUTRO')"_s);
    TdmSTN stn(database.connection());
    EXPECT_FALSE(stn.cdsPARAM.Active());
    for (int signatario = 1; signatario <= 5; ++signatario)
        EXPECT_FALSE(stn.Assina(signatario)) << signatario;
    EXPECT_EQ(stn.ppDBPARAM.recordCount(), 0);
}

TEST(TdmSTNTest, RowOneGivesTheFlaggedSignatoriesToTheLayouts)
{
    FixtureDatabase database;
    database.run(u"insert into PARAMRELATORIO (ID, NOME1, CARGO1, ASSINA1, NOME2, ASSINA2, "
                 "CPF13, ASSINA5) values (1, 'ANA SOUZA', 'PREFEITA', 'S', 'JOSE LIMA', 'N', "
                 "'123.456.789-09', 'S')"_s);
    TdmSTN stn(database.connection());
    EXPECT_TRUE(stn.Assina(1));
    EXPECT_FALSE(stn.Assina(2));
    // ASSINA3 is not inserted, so an unset flag counts as not signing, the same as 'N'.
    EXPECT_FALSE(stn.Assina(3));
    EXPECT_TRUE(stn.Assina(5));
    stn.ppDBPARAM.first();
    EXPECT_EQ(stn.ppDBPARAM.value(u"NOME1"_s).toString(), u"ANA SOUZA");
    EXPECT_EQ(stn.ppDBPARAM.value(u"CARGO1"_s).toString(), u"PREFEITA");
    EXPECT_EQ(stn.ppDBPARAM.value(u"CPF13"_s).toString(), u"123.456.789-09");
}

} // namespace
