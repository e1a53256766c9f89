/*
 * Tests the trajectory rows of ANEXO_RGF_01_TRAJETORIA. First, tables of cases check the static
 * helpers for deadline texts, percentage texts, entity letters and the choice of period. Then a
 * fixture over an empty current-year database and a previous-year database calls atualiza with
 * different months, reporting kinds and scopes, and reads the stored rows back as text. Each
 * fixture call builds a new Rgf1Trajetoria through trajetoria(), so one call affects the next only
 * through the table.
 */
#include "FiscalDatabases.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/Rgf1Trajetoria.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One expected deadline text for a period number and a pib flag, always for year 2020.
struct PrazoCase
{
    int quad;
    const char *pib;
    const char *prazo;
};

TEST(Rgf1TrajetoriaPrazo, ByPeriodAndLongerDeadline)
{
    // Each expected deadline names two later periods, each as a period digit followed by its year.
    // "S" starts one period later than "N": for period 1 that is 3/2020 to 1/2021 instead of
    // 2/2020 to 3/2020. An empty flag behaves like "N", while an unknown flag or a period 4 gives
    // an empty text.
    const PrazoCase cases[] = {
            {1, "S", "32020/12021"},
            {2, "S", "12021/22021"},
            {3, "S", "22021/32021"},
            {1, "N", "22020/32020"},
            {2, "N", "32020/12021"},
            {3, "N", "12021/22021"},
            {1, "", "22020/32020"},
            {3, "", "12021/22021"},
            {1, "X", ""},
            {2, "X", ""},
            {4, "N", ""},
    };
    // Streaming the period and flag identifies the failing row.
    for (const PrazoCase &row : cases)
        EXPECT_EQ(Rgf1Trajetoria::RetornaPrazoTrajetoria(row.quad, 2020,
                                                         QString::fromLatin1(row.pib)),
                  QString::fromLatin1(row.prazo))
                << row.quad << " " << row.pib;
}

TEST(Rgf1TrajetoriaPercentual, ShortestTextWithDecimalCommaCutToTheColumn)
{
    // 55.12 - 54 is not exactly 1.12 as a double, yet it prints as 1,12%. For 123.456 the percent
    // sign and last digit are gone, so the text ends at six characters, as "54,75%" also does.
    const std::pair<double, const char *> cases[] = {
            {55.12 - 54, "1,12%"}, {0.37, "0,37%"}, {54.75, "54,75%"},   {54, "54%"},
            {51.3, "51,3%"},       {-0.5, "-0,5%"}, {123.456, "123,45"}, {0, "0%"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(Rgf1Trajetoria::percentual(value), QString::fromUtf8(text)) << value;
    // In these cases entidade keeps only the first letter.
    EXPECT_EQ(Rgf1Trajetoria::entidade(u"UG"_s), u"U"_s);
    EXPECT_EQ(Rgf1Trajetoria::entidade(u"C"_s), u"C"_s);
}

// A named case for periodos: the latest row's period, year and deadline, the current month and
// reporting kind, and the expected result.
struct PeriodosCase
{
    const char *name;
    int quad;
    int ano;
    const char *prazo;
    int mes;
    bool semestral;
    int periodos;
};

// Year 2020; the row is the latest of the scope.
TEST(Rgf1TrajetoriaPeriodos, SubReportEachRuleChooses)
{
    // By the case names, 1 is the excess period itself, 2 and 3 the first and second deadline
    // periods, and 0 a deadline already over. Months 5 and 10 fall between closings and keep the
    // count of the last closed period.
    const PeriodosCase cases[] = {
            {"excess of this period", 1, 2020, "22020/32020", 4, false, 1},
            {"six-month second half", 3, 2020, "12021/22021", 12, true, 1},
            {"deadline in the next year", 2, 2020, "12021/22021", 12, false, 1},
            {"between closings before the deadline", 1, 2020, "22020/32020", 5, false, 1},
            {"first deadline period", 1, 2020, "22020/32020", 8, false, 2},
            {"six-month month 8 is not rule 3", 1, 2020, "22020/32020", 8, true, 2},
            {"between the deadline periods", 1, 2020, "22020/32020", 10, false, 2},
            {"previous year's excess, first period", 3, 2019, "12020/22020", 4, false, 2},
            {"second deadline period", 1, 2020, "22020/32020", 12, false, 3},
            {"deadline over", 1, 2019, "22019/32019", 4, false, 0},
    };
    for (const PeriodosCase &row : cases) {
        const Rgf1Trajetoria::Registro registro {
                .QUAD = row.quad, .ANO = row.ano, .PRAZO = QString::fromLatin1(row.prazo)};
        const Rgf1Trajetoria::Contexto contexto {
                .ano = 2020, .mes = row.mes, .semestral = row.semestral};
        // The third argument is the months per period: 6 for six-month reporting, else 4.
        EXPECT_EQ(Rgf1Trajetoria::periodos(registro, contexto, row.semestral ? 6 : 4), row.periodos)
                << row.name;
    }
}

// The trajectory table of an empty current year and a previous year's database.
class Rgf1TrajetoriaTest : public testing::Test
{
protected:
    // Both years load basic.sql, and the previous year is present so copiaAnoAnterior has a source
    // database.
    Rgf1TrajetoriaTest()
        : databases({u"basic.sql"_s}, FiscalDatabases::PreviousYear::Present, {u"basic.sql"_s})
    { }

    // Builds a fresh report object for 2020 and the given month. The 54 is the value the rows show
    // in DTP_M, so the tests use it as the maximum.
    Rgf1Trajetoria trajetoria(int mes, bool semestral = false, const QString &escopo = u"C"_s)
    {
        return Rgf1Trajetoria(connection(), {2020, mes, escopo, u"S"_s, 54, semestral, u"N"_s});
    }

    Connection &connection() { return databases.current().connection(); }

    // Counts rows of every scope, year and layout.
    int count()
    {
        Query query(connection(), u"select count(*) from ANEXO_RGF_01_TRAJETORIA"_s);
        query.execute();
        query.next();
        return query.value(0).toInt();
    }

    // The row of a period, its texts in column order PRAZO .. SEMESTRAL.
    QStringList row(int quad, int ano, const QString &entidade = u"C"_s)
    {
        // Only rows with LAYOUT_STN 'S' are read, and the columns come back in the order listed
        // here.
        Query query(connection(),
                    u"select PRAZO, DTP_E, DTP_M, EXED, RM, DTP_L, DTP_2, RR, DTP_3, PIB, "
                    u"SEMESTRAL from ANEXO_RGF_01_TRAJETORIA where QUAD = ? and ANO = ? and "
                    u"ENTIDADE = ? and LAYOUT_STN = 'S'"_s);
        query.bindAll({Value(quad), Value(ano), Value(entidade)});
        query.execute();
        QStringList texts;
        // A missing row gives an empty list, which the tests use to check that a row was removed.
        if (query.next()) {
            for (int column = 0; column < query.columnCount(); ++column)
                texts << query.value(column).toString().trimmed();
        }
        return texts;
    }

    static void insert(Connection &connection, const QString &values)
    {
        // values is the raw SQL value list for the seven named columns, in that order.
        Query query(connection, u"insert into ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, "
                                u"LAYOUT_STN, PRAZO, DTP_E, SEMESTRAL) values ("_s
                                        + values + u')');
        query.execute();
    }

    FiscalDatabases databases;
};

// Month 4 closes period 1 with 55.12 against the maximum 54. EXED is 55.12 - 54 = 1,12%, and DTP_L
// 54,75% is 55.12 - 0,37.
TEST_F(Rgf1TrajetoriaTest, ExcessAtMonth4ThenTheDeadlinePeriods)
{
    trajetoria(4).atualiza(55.12);
    EXPECT_EQ(row(1, 2020),
              (QStringList {u"22020/32020"_s, u"55,12%"_s, u"54%"_s, u"1,12%"_s, u"0,37%"_s,
                            u"54,75%"_s, u""_s, u""_s, u""_s, u"N"_s, u"N"_s}));
    // Months 8 and 12 close the two deadline periods and fill DTP_2, RR (54.5 - 54 = 0,5%) and
    // DTP_3 on the same row, so the count stays at one.
    trajetoria(8).atualiza(54.5);
    trajetoria(12).atualiza(53.9);
    const QStringList texts = row(1, 2020);
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.mid(6, 3), (QStringList {u"54,5%"_s, u"0,5%"_s, u"53,9%"_s}));
    EXPECT_EQ(count(), 1);
    // A month that closes no period changes nothing.
    trajetoria(5).atualiza(70);
    trajetoria(6).atualiza(70);
    EXPECT_EQ(row(1, 2020), texts);
}

// An expense equal to the maximum creates no row. Once 56 has created one, 54 keeps it with a zero
// excess.
TEST_F(Rgf1TrajetoriaTest, ExpenseEqualToTheMaximumKeepsButDoesNotCreate)
{
    trajetoria(4).atualiza(54);
    EXPECT_EQ(count(), 0);
    trajetoria(4).atualiza(56);
    trajetoria(4).atualiza(54);
    const QStringList texts = row(1, 2020);
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.at(1), u"54%"_s);
    EXPECT_EQ(texts.at(3), u"0%"_s);
    // Falling below the maximum removes the row.
    trajetoria(4).atualiza(53.99);
    EXPECT_EQ(count(), 0);
}

// At month 6 in six-month reporting the first half is period 1, flagged SEMESTRAL 'S'.
TEST_F(Rgf1TrajetoriaTest, SixMonthReportingStoresTheSecondHalfAsPeriod3)
{
    trajetoria(6, true).atualiza(56);
    EXPECT_EQ(row(1, 2020).value(10), u"S"_s);
    trajetoria(12, true).atualiza(57);
    // Month 12 is the second deadline period of the first half's excess.
    EXPECT_EQ(row(1, 2020).value(8), u"57%"_s);
    // With the table empty, month 12 is the excess itself, and it is stored as period 3 with the
    // next year's deadline.
    databases.current().run(u"delete from ANEXO_RGF_01_TRAJETORIA"_s);
    trajetoria(12, true).atualiza(57);
    EXPECT_EQ(row(3, 2020).value(0), u"12021/22021"_s);
    EXPECT_EQ(row(3, 2020).value(10), u"S"_s);
}

// The existing row is six-month while this call is not. An excess replaces it with a row for the
// current period, and no excess only removes it.
TEST_F(Rgf1TrajetoriaTest, ChangedReportingKindReplacesOrRemovesTheRow)
{
    insert(connection(), u"3, 2019, 'C', 'S', '12020/22020', '60%', 'S'"_s);
    trajetoria(4).atualiza(55);
    EXPECT_TRUE(row(3, 2019).isEmpty());
    EXPECT_EQ(row(1, 2020).value(1), u"55%"_s);
    databases.current().run(u"delete from ANEXO_RGF_01_TRAJETORIA"_s);
    insert(connection(), u"3, 2019, 'C', 'S', '12020/22020', '60%', 'S'"_s);
    trajetoria(4).atualiza(50);
    EXPECT_EQ(count(), 0);
}

// Month 4 is the first deadline period of the later 3/2019 row, so only that row gets DTP_2 and
// the older 1/2019 row stays untouched.
TEST_F(Rgf1TrajetoriaTest, LatestRowDecidesAndUgIsFoundAgain)
{
    insert(connection(), u"1, 2019, 'C', 'S', '22019/32019', '58%', 'N'"_s);
    insert(connection(), u"3, 2019, 'C', 'S', '12020/22020', '57%', 'N'"_s);
    trajetoria(4).atualiza(55.5);
    EXPECT_EQ(row(3, 2019).value(6), u"55,5%"_s);
    EXPECT_EQ(row(1, 2019).value(6), u""_s);

    // Scope "UG" is stored as entity "U". The second call updates that row, giving two C rows plus
    // one U row.
    trajetoria(4, false, u"UG"_s).atualiza(56);
    trajetoria(4, false, u"UG"_s).atualiza(57);
    EXPECT_EQ(row(1, 2020, u"U"_s).value(1), u"57%"_s);
    EXPECT_EQ(count(), 3);
}

// The previous year's 2018 row overwrites the current one (61% over 1%), and copying adds no
// duplicate, so two rows remain.
TEST_F(Rgf1TrajetoriaTest, CopiesThePreviousYearOnceOverwritingWhatIsThere)
{
    Connection &anterior = databases.previous().connection();
    insert(anterior, u"3, 2019, 'C', 'S', '12020/22020', '57%', 'N'"_s);
    insert(anterior, u"2, 2018, 'E', 'N', '12019/22019', '61%', 'N'"_s);
    insert(connection(), u"2, 2018, 'E', 'N', '12019/22019', '1%', 'N'"_s);
    trajetoria(4).copiaAnoAnterior(anterior);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(row(3, 2019).value(1), u"57%"_s);
    // Read without row(), because that row's LAYOUT_STN is 'N'.
    Query e(connection(), u"select DTP_E from ANEXO_RGF_01_TRAJETORIA where ANO = 2018"_s);
    e.execute();
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toString(), u"61%"_s);
    // Once the year has rows, nothing is copied again.
    insert(anterior, u"1, 2019, 'L', 'S', '22019/32019', '7%', 'N'"_s);
    trajetoria(4).copiaAnoAnterior(anterior);
    EXPECT_EQ(count(), 2);
}

} // namespace
