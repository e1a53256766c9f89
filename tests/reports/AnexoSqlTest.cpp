/*
 * Checks the SQL that AnexoSql builds for the annexes. Each statement runs against the
 * AnexoFixture sample, and its rows are flattened to "key=value" strings, or a single value is
 * read through AnexoValor::valorUnico. One test inspects only the statement text, to see how the
 * entity reaches the query. The year given to AnexoSql decides whether the revenue-origin filter
 * applies: 2019 keeps it, 2018 drops it.
 */
#include "AnexoFixture.h"
#include "googletest.h"

#include "platform/db/RowCursor.h"
#include "reports/AnexoSql.h"
#include "reports/AnexoValor.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Entity 1 over the whole 2019 accounting year. municipio2019 leaves the entity empty, which drops
// the entity condition so that every entity's rows count.
const AnexoPeriodo ano2019 {u"1"_s, QDate(2019, 1, 1), QDate(2019, 12, 31)};
const AnexoPeriodo municipio2019 {QString(), QDate(2019, 1, 1), QDate(2019, 12, 31)};

// "CODRE=TOTALREC/PERC" per row, in the statement's order.
QStringList revenueRows(Connection &connection, const NamedStatement &statement)
{
    QStringList rows;
    // Columns 2, 7 and 8 are read by position, so these expectations break if the statement's
    // column order changes.
    RowCursor cursor(connection, statement);
    cursor.open();
    while (cursor.next())
        rows << cursor.value(2).toString().trimmed() + u'=' + cursor.value(7).toString() + u'/'
                        + cursor.value(8).toString();
    return rows;
}

// Like revenueRows, but the key and value columns are given by position. Only the key is trimmed.
QStringList pairs(Connection &connection, const NamedStatement &statement, int key, int value)
{
    QStringList rows;
    RowCursor cursor(connection, statement);
    cursor.open();
    while (cursor.next())
        rows << cursor.value(key).toString().trimmed() + u'=' + cursor.value(value).toString();
    return rows;
}

TEST(AnexoSqlTest, RevenueBaseTakesTheAnnexOriginsWithTheirDeductionsUnderTheirOwnCode)
{
    AnexoFixture fixture;
    // The share column is the base's percentage of the amount. For "E", 250.0000 is 25 % of
    // 1000.00; for "S", 150.0000 is 15 % of it, and the deduction of -100.00 gives -25.0000 and
    // -15.0000 the same way.
    Connection &connection = fixture.databases.current().connection();
    // The 9-prefixed code of the deduction sorts after the revenue it deducts.
    EXPECT_EQ(revenueRows(connection, AnexoSql(2019).getSQLReceita_Anexos(ano2019, u"E"_s)),
              QStringList({u"1112500101=1000.00/250.0000"_s, u"91112500101=-100.00/-25.0000"_s}));
    // Without an entity, the other entity's revenue (in its own resource) counts too.
    EXPECT_EQ(revenueRows(connection, AnexoSql(2019).getSQLReceita_Anexos(municipio2019, u"S"_s)),
              QStringList({u"1112500101=1000.00/150.0000"_s, u"1112500101=7000.00/1050.0000"_s,
                           u"91112500101=-100.00/-15.0000"_s}));
    // Before 2019 the origin filter is left out: FUNDEB receipts and yields enter the base.
    EXPECT_EQ(revenueRows(connection, AnexoSql(2018).getSQLReceita_Anexos(ano2019, u"E"_s)),
              QStringList({u"1112500101=1000.00/250.0000"_s, u"1321001101=20.00/5.0000"_s,
                           u"1321001102=10.00/2.5000"_s, u"1758011101=200.00/50.0000"_s,
                           u"91112500101=-100.00/-25.0000"_s}));
    // A period that leaves the entries out.
    EXPECT_TRUE(revenueRows(connection,
                            AnexoSql(2019).getSQLReceita_Anexos(
                                    {u"1"_s, QDate(2019, 6, 1), QDate(2019, 6, 30)}, u"E"_s))
                        .isEmpty());
}

TEST(AnexoSqlTest, RevenueByResourceNamesTheDeductionsByTheirSecondLevel)
{
    AnexoFixture fixture;
    Connection &connection = fixture.databases.current().connection();
    EXPECT_EQ(pairs(connection, AnexoSql(2019).getSQLReceitaFonte_Anexos(ano2019, u"E"_s), 3, 5),
              QStringList({u"IMPOSTOS, TAXAS E CONTRIBUIÇÕES=1000.00"_s,
                           u"(R) Deduções da Receita Tributária=-100.00"_s}));
}

TEST(AnexoSqlTest, SettledExpenseBySubfunctionAndPensions)
{
    AnexoFixture fixture;
    Connection &connection = fixture.databases.current().connection();
    EXPECT_EQ(pairs(connection, AnexoSql::getSQLDespesa_Anexos(ano2019, u"E"_s), 2, 3),
              QStringList({u"361 - ENSINO FUNDAMENTAL=300.00"_s}));
    EXPECT_EQ(pairs(connection, AnexoSql::getSQLDespesa_Anexos(ano2019, u"S"_s), 2, 3),
              QStringList({u"301 - ATENÇÃO BÁSICA=500.00"_s}));
    // Settled pensions come back negative (-120), the sign in which annex III deducts them from
    // its subtotal.
    EXPECT_EQ(AnexoValor::valorUnico(connection, AnexoSql::getSQLGastosComAposentadorias(ano2019)),
              amount("-120"));
    // Another entity settled nothing.
    EXPECT_EQ(AnexoValor::valorUnico(connection, AnexoSql::getSQLGastosComAposentadorias(
                                                         {u"2"_s, ano2019.dtIni, ano2019.dtFim})),
              amount("0"));
}

TEST(AnexoSqlTest, FundebReturnAndYieldsCountEveryPartialSum)
{
    AnexoFixture fixture;
    Connection &connection = fixture.databases.current().connection();
    EXPECT_EQ(AnexoValor::valorUnico(connection, AnexoSql::getSQLRetornoFUNDEB(ano2019)),
              amount("50"));
    EXPECT_EQ(AnexoValor::valorUnico(connection,
                                     AnexoSql::getSQLDespesaLiqComRendimentos(ano2019, u"E"_s)),
              amount("-20"));
    // A deduction on the yields whose sum equals the yields' own sum still counts.
    fixture.databases.current().run(
            u"insert into RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) values ('9321001101', "
            "'DEDUÇÃO RENDIMENTOS', 'A', '1321001100');"
            "insert into RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, EXTRA) values (523, 1, "
            "'9321001101', '0020', 'N');"
            "insert into RECORC_DEDUCOES (CODRE, CODRE_REF, FICHA) values ('9321001101', "
            "'9321001101', 521);"
            "insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (523, '2019-05-11', "
            "'2019-05-11', 20)"_s);
    // Adding the deduction of 20 on top of the yields' 20 moves the result from -20 to -40, so the
    // two sums add instead of cancelling.
    EXPECT_EQ(AnexoValor::valorUnico(connection,
                                     AnexoSql::getSQLDespesaLiqComRendimentos(ano2019, u"E"_s)),
              amount("-40"));
}

TEST(AnexoSqlTest, EntityIsBoundNeverWrittenIntoTheText)
{
    // The statement is only built here, never run, so no fixture is needed for the text checks.
    const NamedStatement statement = AnexoSql(2019).getSQLReceita_Anexos(ano2019, u"E"_s);
    EXPECT_THAT(statement.sql.toStdString(), testing::HasSubstr("B.EMPRESA = :EMPRESA"));
    EXPECT_THAT(statement.sql.toStdString(), testing::Not(testing::HasSubstr("EMPRESA = 1")));
    // With no entity the text names EMPRESA nowhere, neither as a condition nor as a bound
    // parameter.
    EXPECT_FALSE(
            AnexoSql(2019).getSQLReceita_Anexos(municipio2019, u"E"_s).sql.contains(u"EMPRESA"_s));
    // The filter for "OC" keeps revenue numbers that begin with 21.
    EXPECT_EQ(AnexoSql(2019).getFiltroReceita_Anexos(u"OC"_s),
              u" AND (Z.CODRENUMERO LIKE '21%') "_s);
    // For a year before 2019 the filter is empty whatever the origin.
    EXPECT_TRUE(AnexoSql(2018).getFiltroReceita_Anexos(u"F"_s).isEmpty());
}

} // namespace
