#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "reports/TDmMontaAnexo3.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include <array>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

using Labels = std::array<qint64, 12>;

// The line dataset as the calculation modules open it: empty, with the stored table's columns.
class LineTableTest : public testing::Test
{
protected:
    LineTableTest()
    {
        open(anexo3, QStringLiteral("anexo_rreo_03"));
        open(rgf1, QStringLiteral("anexo_rgf_01"));
    }

    void open(ClientDataSet &lines, const QString &table)
    {
        lines.SetConnection(&database.connection());
        lines.SetCommandText(QStringLiteral("select * from ") + table
                             + QStringLiteral(" where MES = '-1'"));
        lines.Open();
    }

    // Layout flag S and state RS; the tests vary only the month and the year.
    static Anexo3Settings anexo3Settings(const QString &mes, int ano)
    {
        Anexo3Settings settings;
        settings.vAno = ano;
        settings.vLayoutStn = QStringLiteral("S");
        settings.vUF = QStringLiteral("RS");
        settings.MES = mes;
        return settings;
    }

    static AnexoRgf1Settings rgf1Settings(const QString &mes, int ano)
    {
        AnexoRgf1Settings settings;
        settings.vAno = ano;
        settings.vLayoutStn = QStringLiteral("S");
        settings.vUF = QStringLiteral("RS");
        settings.MES = mes;
        // TipoEntidade C is copied into the TIPO_ENTIDADE column of each inserted row.
        settings.TipoEntidade = QStringLiteral("C");
        return settings;
    }

    // Reads the month-label row, CODIGO 0, as whole numbers from MES1 to MES12; a label such as
    // 22019 puts month 2 before year 2019.
    static Labels labelsOf(ClientDataSet &lines)
    {
        EXPECT_TRUE(lines.Locate(QStringLiteral("CODIGO"), {Value(0)}));
        Labels labels {};
        for (int column = 1; column <= 12; ++column)
            labels[column - 1]
                    = qint64(lines.FieldByName(QStringLiteral("MES%1").arg(column)).AsFloat());
        return labels;
    }

    // Sets columns of the row of a line code.
    static void setAmounts(ClientDataSet &lines, int codigo,
                           const std::map<QString, double> &amounts)
    {
        // ASSERT in a void helper ends only the helper, so a missing code leaves the row unedited
        // and the test goes on.
        ASSERT_TRUE(lines.Locate(QStringLiteral("CODIGO"), {Value(codigo)}));
        lines.Edit();
        for (const auto &[column, amount] : amounts)
            lines.FieldByName(column).SetAsFloat(amount);
        lines.Post();
    }

    // Reads one column of the row for codigo; a missing code is recorded as a failure.
    static double amount(ClientDataSet &lines, int codigo, const QString &column)
    {
        EXPECT_TRUE(lines.Locate(QStringLiteral("CODIGO"), {Value(codigo)}));
        return lines.FieldByName(column).AsFloat();
    }

    FixtureDatabase database;
    ClientDataSet anexo3;
    ClientDataSet rgf1;
};

struct MonthCase
{
    const char *mes;
    Labels labels; // MES1 .. MES12
};

// Each case gives the twelve months ending at the reference month, oldest first: for 01 of 2020
// they run from 22019 (February 2019) to 12020 (January 2020).
const MonthCase monthCases[] = {
        {"01",
         {22019, 32019, 42019, 52019, 62019, 72019, 82019, 92019, 102019, 112019, 122019, 12020}},
        {"03",
         {42019, 52019, 62019, 72019, 82019, 92019, 102019, 112019, 122019, 12020, 22020, 32020}},
        {"09",
         {102019, 112019, 122019, 12020, 22020, 32020, 42020, 52020, 62020, 72020, 82020, 92020}},
        {"12",
         {12020, 22020, 32020, 42020, 52020, 62020, 72020, 82020, 92020, 102020, 112020, 122020}},
};

TEST_F(LineTableTest, MonthLabelRowsOfBothStatementsRunBackFromTheReferenceMonth)
{
    for (const MonthCase &monthCase : monthCases) {
        SCOPED_TRACE(monthCase.mes);
        const QString mes = QString::fromLatin1(monthCase.mes);

        const Anexo3Settings settings3 = anexo3Settings(mes, 2020);
        Anexo3Rows rows3(settings3, anexo3);
        // The fourth argument is the line code, 0 here, which is the row labelsOf locates.
        rows3.InsereLinhas(0, 0, 0, 0, QStringLiteral("MESES"), QStringLiteral("MES"),
                           QStringLiteral("1"));
        EXPECT_EQ(labelsOf(anexo3), monthCase.labels);
        EXPECT_EQ(anexo3.FieldByName(u"MES").AsString(), mes);
        EXPECT_EQ(anexo3.FieldByName(u"ANO").AsString(), u"2020");
        EXPECT_EQ(anexo3.FieldByName(u"TIPO_RELATORIO").AsString(), u"RECEITA");

        const AnexoRgf1Settings settings1 = rgf1Settings(mes, 2020);
        AnexoRgf1Rows rows1(settings1, rgf1);
        rows1.setTipoRelatorio(QStringLiteral("DESPESA"));
        rows1.InsereLinhas(0, 0, 0, 0, QStringLiteral("MESES"), QStringLiteral("MES"),
                           QStringLiteral("1"));
        EXPECT_EQ(labelsOf(rgf1), monthCase.labels);
        EXPECT_EQ(rgf1.FieldByName(u"TIPO_RELATORIO").AsString(), u"DESPESA");
        EXPECT_EQ(rgf1.FieldByName(u"TIPO_ENTIDADE").AsString(), u"C");

        // Close and Open re-run the empty query, so each month's case starts without the previous
        // case's rows.
        anexo3.Close();
        anexo3.Open();
        rgf1.Close();
        rgf1.Open();
    }
}

TEST_F(LineTableTest, RowsOtherThanTheMonthLabelsStartAtZeroAndCarryTheStoredYear)
{
    Anexo3Settings settings = anexo3Settings(QStringLiteral("05"), 2020);
    // ANO takes ANOREFERENCIA, 2019, not vAno, 2020.
    settings.ANOREFERENCIA = QStringLiteral("2019");
    Anexo3Rows rows(settings, anexo3);
    rows.InsereLinhas(1, 2, 10, 7, QStringLiteral("    Cota-Parte do FPM"), QStringLiteral("SQL"),
                      QStringLiteral("3"));
    EXPECT_EQ(anexo3.FieldByName(u"NIVEL_3").AsInteger(), 10);
    EXPECT_EQ(anexo3.FieldByName(u"DESCRICAO").AsString(), u"    Cota-Parte do FPM");
    EXPECT_EQ(anexo3.FieldByName(u"ANO").AsString(), u"2019");
    EXPECT_EQ(anexo3.FieldByName(u"LAYOUT_STN").AsString(), u"S");
    for (const char *column : {"MES1", "MES12", "TOTAL", "DOT_ATUAL"})
        EXPECT_EQ(anexo3.FieldByName(QString::fromLatin1(column)).AsFloat(), 0.0) << column;
}

// Rows 1 to 3 and 17 with amounts, total rows 10 and 12.
class LineSumsTest : public LineTableTest
{
protected:
    LineSumsTest()
    {
        const Anexo3Settings settings = anexo3Settings(QStringLiteral("12"), 2020);
        Anexo3Rows rows(settings, anexo3);
        // The fourth argument gives CODIGO, so these are rows 1, 2 and 3; the total row below is
        // code 10.
        for (int codigo : {1, 2, 3})
            rows.InsereLinhas(1, codigo, 0, codigo, QStringLiteral("Linha"), QStringLiteral("SQL"),
                              QStringLiteral("2"));
        rows.InsereLinhas(9, 0, 0, 10, QStringLiteral("TOTAL"), QStringLiteral("SOMA"),
                          QStringLiteral("1"));
        setAmounts(anexo3, 1, {{u"MES1"_s, 100.0}, {u"MES12"_s, 0.333}, {u"DOT_ATUAL"_s, 5.0}});
        setAmounts(anexo3, 2, {{u"MES1"_s, 20.0}, {u"MES12"_s, 0.333}, {u"TOTAL"_s, 7.5}});
        setAmounts(anexo3, 3, {{u"MES1"_s, 3.0}, {u"DOT_ATUAL"_s, 1.25}});
    }

    // Writes the formula's result into total row 10.
    void sum(const QString &formula) { Anexo3Sums(anexo3).InsereSomas(u"10"_s, formula); }
};

TEST_F(LineSumsTest, SignAfterEachCodeAddsOrSubtractsTheLine)
{
    // Each code is followed by its sign: rows 1 and 2 are added and row 3 subtracted, so MES1 is
    // 100 + 20 - 3 = 117, DOT_ATUAL 5 - 1.25 = 3.75 and TOTAL only row 2's 7.5.
    sum(u"01+02+03-"_s);
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"MES1"_s), 117.0);
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"TOTAL"_s), 7.5);
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"DOT_ATUAL"_s), 3.75);
    // The sum leaves the dataset unfiltered afterwards.
    EXPECT_FALSE(anexo3.Filtered());
}

TEST_F(LineSumsTest, CodeWithoutSignAfterItAndCodeWithoutRowAddNothing)
{
    // In 3+2 only 3 has a sign after it, so MES1 is row 3's 3; in 1+99+ code 99 has no row and
    // adds nothing, leaving row 1's 100.
    sum(u"3+2"_s);
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"MES1"_s), 3.0);
    sum(u"1+99+"_s);
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"MES1"_s), 100.0);
}

TEST_F(LineSumsTest, MissingTotalRowIsNotWritten)
{
    // With no row 77 nothing is written and no row appended; the dataset keeps its four rows.
    Anexo3Sums(anexo3).InsereSomas(u"77"_s, u"1+"_s);
    EXPECT_EQ(anexo3.RecordCount(), 4);
    EXPECT_FALSE(anexo3.Locate(u"CODIGO"_s, {Value(77)}));
}

TEST_F(LineSumsTest, EachAccumulatorIsRoundedAndZeroIsNeverNegative)
{
    sum(u"1+2+"_s);
    // 0.333 + 0.333 = 0.666 rounds to 0.67, where the rounded months would give 0.66.
    EXPECT_DOUBLE_EQ(amount(anexo3, 10, u"MES12"_s), 0.67);

    // Subtracting row 3 gives -0.001 in MES2 and -0 in MES5 and TOTAL; each must round to +0.0,
    // not -0.0.
    setAmounts(anexo3, 3, {{u"MES2"_s, 0.001}});
    sum(u"3-"_s);
    for (const QString &column : {u"MES2"_s, u"MES5"_s, u"TOTAL"_s}) {
        const double value = amount(anexo3, 10, column);
        EXPECT_EQ(value, 0.0) << column.toStdString();
        EXPECT_FALSE(std::signbit(value)) << column.toStdString();
    }
}

TEST_F(LineTableTest, AnnexITotalsCarryTheUnprocessedPayables)
{
    const AnexoRgf1Settings settings = rgf1Settings(u"06"_s, 2020);
    AnexoRgf1Rows rows(settings, rgf1);
    rows.setTipoRelatorio(u"DESPESA"_s);
    // Rows 12 and 17 carry amounts and row 18 is the total.
    for (int codigo : {12, 17, 18})
        rows.InsereLinhas(codigo, 0, 0, codigo, u"Linha"_s, u"SOMA"_s, u"1"_s);
    setAmounts(rgf1, 12, {{u"MES6"_s, 500.0}, {u"RNPROC"_s, 80.0}, {u"TOTAL"_s, 900.0}});
    setAmounts(rgf1, 17, {{u"MES6"_s, 120.5}, {u"RNPROC"_s, 30.25}, {u"TOTAL"_s, 200.0}});
    // MES6 is 500 - 120.5 = 379.5, RNPROC 80 - 30.25 = 49.75 and TOTAL 900 - 200 = 700, so the RGF
    // sums also cover the RNPROC column.
    AnexoRgf1Sums(rgf1).InsereSomas(u"18"_s, u"12+17-"_s);
    EXPECT_DOUBLE_EQ(amount(rgf1, 18, u"MES6"_s), 379.5);
    EXPECT_DOUBLE_EQ(amount(rgf1, 18, u"RNPROC"_s), 49.75);
    EXPECT_DOUBLE_EQ(amount(rgf1, 18, u"TOTAL"_s), 700.0);
}

TEST(LineLayoutDispatch, ChoosesByYearFlagAndState)
{
    const auto anexo3 = [](int ano, const char *flag, const char *uf) {
        Anexo3Settings settings;
        settings.vAno = ano;
        settings.vLayoutStn = QString::fromLatin1(flag);
        settings.vUF = QString::fromLatin1(uf);
        return TDmMontaAnexo3::layout(settings);
    };
    const auto rgf1 = [](int ano, const char *flag, const char *uf) {
        AnexoRgf1Settings settings;
        settings.vAno = ano;
        settings.vLayoutStn = QString::fromLatin1(flag);
        settings.vUF = QString::fromLatin1(uf);
        return TDmMontaAnexoRgf1::layout(settings);
    };
    using Key = std::optional<LineLayoutKey>;
    // Flag S gives Padrao for 2019; with flag N the state decides, and a year or state with no
    // layout gives no key.
    EXPECT_EQ(anexo3(2019, "S", "SP"), (Key {{2019, LineLayout::Padrao}}));
    EXPECT_EQ(anexo3(2020, "N", "SC"), Key());
    EXPECT_EQ(anexo3(2018, "S", "RS"), Key());
    EXPECT_EQ(anexo3(2020, "N", "RS"), (Key {{2020, LineLayout::RS}}));
    EXPECT_EQ(anexo3(2020, "N", "MA"), Key());
    EXPECT_EQ(rgf1(2019, "N", "MA"), (Key {{2019, LineLayout::MA}}));
    // With an empty flag the RGF dispatcher still picks PI for 2020.
    EXPECT_EQ(rgf1(2020, "", "PI"), (Key {{2020, LineLayout::PI}}));
    EXPECT_EQ(rgf1(2018, "N", "MA"), Key());
}

TEST_F(LineTableTest, DispatchersRunTheChosenLayoutsRoutinesAndNothingElse)
{
    AnexoRgf1Catalog catalog;
    // The catalog entry for 2019 and MA holds a filter builder, a line inserter and a sum writer,
    // which the dispatchers call when the settings give that key.
    catalog[{2019, LineLayout::MA}]
            = {[](const AnexoRgf1Statement &statement) {
                   return u"linha "_s + QString::number(statement.codigoLinha) + u' '
                          + statement.filtroAno + statement.mesReferencia;
               },
               [](AnexoRgf1Rows &rows) {
                   rows.setTipoRelatorio(u"DESPESA"_s);
                   rows.InsereLinhas(1, 0, 0, 1, u"Pessoal"_s, u"SQL"_s, u"2"_s);
                   rows.InsereLinhas(2, 0, 0, 2, u"Total"_s, u"SOMA"_s, u"1"_s);
                   // The last inserted row carries RCL, and it stays current, so the check after
                   // the dispatch reads RCL.
                   rows.setTipoRelatorio(u"RCL"_s);
                   rows.InsereLinhas(3, 0, 0, 3, u"RCL"_s, u"SOMA"_s, u"1"_s);
               },
               [](AnexoRgf1Sums &sums) {
                   sums.InsereSomas(u"2"_s, u"1+"_s);
               }};

    AnexoRgf1Settings settings = rgf1Settings(u"04"_s, 2019);
    settings.vLayoutStn = u"N"_s;
    settings.vUF = u"MA"_s;
    // With 2019, flag N and MA the dispatcher finds the entry and runs its line routine, giving
    // three rows.
    TDmMontaAnexoRgf1::SetLinhasRelatorio(settings, rgf1, catalog);
    ASSERT_EQ(rgf1.RecordCount(), 3);
    EXPECT_EQ(rgf1.FieldByName(u"TIPO_RELATORIO").AsString(), u"RCL");
    setAmounts(rgf1, 1, {{u"MES3"_s, 42.0}});
    TDmMontaAnexoRgf1::SetSomaLinhas(settings, rgf1, catalog);
    EXPECT_DOUBLE_EQ(amount(rgf1, 2, u"MES3"_s), 42.0);
    EXPECT_EQ(TDmMontaAnexoRgf1::GetFiltro(settings, 1, false, u">="_s, u"05"_s, catalog),
              u"linha 1 >=05");

    // Another year or another state has no catalog entry, so the three rows stay as they are and
    // the filter is empty.
    for (const auto &[ano, uf] : {std::pair {2020, "MA"}, std::pair {2019, "SC"}}) {
        AnexoRgf1Settings other = settings;
        other.vAno = ano;
        other.vUF = QString::fromLatin1(uf);
        TDmMontaAnexoRgf1::SetLinhasRelatorio(other, rgf1, catalog);
        EXPECT_EQ(rgf1.RecordCount(), 3);
        EXPECT_TRUE(
                TDmMontaAnexoRgf1::GetFiltro(other, 1, true, u"<="_s, u"04"_s, catalog).isEmpty());
    }
}

} // namespace
