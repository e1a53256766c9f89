/*
 * Checks the RREO Annex 3 module report. Two pure helpers are tested first: the twelve month
 * headings built from their coded labels, and the signature region chosen from the five signatory
 * flags. A fixture over a sample database then computes and stores a month, prints it through a
 * callback that records the page orientation and whether the coat of arms is visible, and inspects
 * the printed texts, the shaded boxes, the exported pages and the spreadsheet. Each fixture test
 * sets the client's state first, because RS, SP and RO print different layouts, and calls stored()
 * before printing. The last test runs a month's drill-down query straight against the database.
 */
#include "AnexoFixture.h"
#include "RecordingMessageSink.h"
#include "SpreadsheetGrid.h"
#include "googletest.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Report.h"
#include "reports/Rreo3ModuloImpressao.h"
#include "reports/TDM_RREO_ANEXO3.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each label is the month number followed by the four-digit year, with no leading zero: 102019
// gives OUT/2019 and 12020 gives JAN/2020, so every column gets its own month and year and the
// year changes between the third and fourth columns.
TEST(Rreo3ModuloHeadingsTest, EachColumnTakesItsOwnMonthAndYear)
{
    // The labels of reference month 09 of 2020: October 2019 to September 2020.
    const std::array<qint64, 12> setembro {102019, 112019, 122019, 12020, 22020, 32020,
                                           42020,  52020,  62020,  72020, 82020, 92020};
    const std::array<QString, 12> expected {u"OUT/2019"_s, u"NOV/2019"_s, u"DEZ/2019"_s,
                                            u"JAN/2020"_s, u"FEV/2020"_s, u"MAR/2020"_s,
                                            u"ABR/2020"_s, u"MAI/2020"_s, u"JUN/2020"_s,
                                            u"JUL/2020"_s, u"AGO/2020"_s, u"SET/2020"_s};
    EXPECT_EQ(Rreo3ModuloImpressao::cabecalhos(setembro), expected);
}

// Traced through the cases, the region size is 5 whenever signatory 5 signs, otherwise 4 when
// signatory 4 signs, otherwise 3, even when nobody signs. The slots always copy the five flags
// unchanged, so a region of five can hold an empty slot 2.
TEST(Rreo3ModuloSignaturesTest, TheRegionFollowsSignatories5And4AndTheSlotsTheirFlags)
{
    struct Case
    {
        const char *name;
        std::array<bool, 5> assina;
        Rreo3Assinaturas region;
    };
    const bool S = true;
    const bool N = false;
    const Case cases[] {
            {"all five", {S, S, S, S, S}, {5, {S, S, S, S, S}}},
            {"five without 2", {S, N, S, S, S}, {5, {S, N, S, S, S}}},
            {"only 5", {N, N, N, N, S}, {5, {N, N, N, N, S}}},
            {"four", {S, S, S, S, N}, {4, {S, S, S, S, N}}},
            {"four without 1", {N, S, S, S, N}, {4, {N, S, S, S, N}}},
            {"three", {S, S, S, N, N}, {3, {S, S, S, N, N}}},
            {"two of three", {S, S, N, N, N}, {3, {S, S, N, N, N}}},
            {"none", {N, N, N, N, N}, {3, {N, N, N, N, N}}},
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(Rreo3ModuloImpressao::assinaturas(testCase.assina), testCase.region)
                << testCase.name;
}

// The state layouts' sample (anexo3_estados.sql, the same in both years) with the names of
// rreo3_modulo.sql, the year 2020; each test stores a month and prints it in the module report.
class Rreo3ModuloTest : public testing::Test
{
protected:
    // Loads basic.sql, the state layouts and the module's names in that order, with a
    // previous-year database present; the module is built over both the current and the
    // previous-year connection.
    Rreo3ModuloTest()
        : fixture(FiscalDatabases::PreviousYear::Present,
                  {u"basic.sql"_s, u"anexo3_estados.sql"_s, u"rreo3_modulo.sql"_s})
    { }

    void state(const QString &uf)
    {
        // The update has no where clause, so every client row gets the state and MEXER '2020'.
        run(u"update CADCLI set EST = '%1', MEXER = '2020'"_s.arg(uf));
    }

    void run(const QString &sql) { fixture.databases.current().run(sql); }

    // Computes and stores the month, then returns a module over it.
    std::unique_ptr<TDM_RREO_ANEXO3> stored(const QString &mes, const QString &layout,
                                            bool nota = false, bool errata = false)
    {
        // This first instance, built with the fifth argument true, does the computation, which
        // must succeed, and it is destroyed on return. The returned instance is built with that
        // argument false and the caller's note and erratum flags, and it is the one the tests
        // print.
        TDM_RREO_ANEXO3 calculo(fixture.dm.Conexao, fixture.dm.ConexaoAnt, mes, layout, true, 1,
                                false, false);
        EXPECT_TRUE(calculo.CALCULA_ANEXO3(QString(), false));
        return std::make_unique<TDM_RREO_ANEXO3>(fixture.dm.Conexao, fixture.dm.ConexaoAnt, mes,
                                                 layout, false, 1, nota, errata);
    }

    void print(TDM_RREO_ANEXO3 &anexo)
    {
        // The callback receives the built report before the fixture captures its pages, so
        // orientation and brasao always reflect the latest print. brasao reads the visibility of
        // the header image element, not whether an image was drawn.
        anexo.IMPRIMIR([this](Report &report) {
            orientation = report.pageSetup().orientation;
            brasao = report.pageHeader().elementAs<ImageElement>(u"ppImageBrasao"_s)->isVisible();
            fixture.print(report);
        });
    }

    int count(const QString &sql)
    {
        Query query(fixture.dm.Conexao, sql);
        query.execute();
        // Returns -1 when the query yields no row, so a missing result can never equal a real
        // count, which is zero or more.
        return query.next() ? query.value(0).toInt() : -1;
    }

    // Counts every box, across all captured pages, that is filled silver (0xC0C0C0), the shade
    // that SP's sum rows get; boxes with any other fill are ignored.
    int silverRows() const
    {
        int rows = 0;
        for (const Page &page : fixture.pages.pages) {
            for (const PageBox &box : page.boxes)
                rows += box.fill == QColor(0xC0, 0xC0, 0xC0) ? 1 : 0;
        }
        return rows;
    }

    // Declared before fixture, so it is constructed before the fixture and destroyed after it; the
    // note test reads the messages it records.
    RecordingMessageSink messages;
    AnexoFixture fixture;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool brasao = false;
};

TEST_F(Rreo3ModuloTest, MonthNineHeadingsFromTheLabelRowOrFromTheMonthAndYear)
{
    state(u"RS"_s);
    auto anexo = stored(u"09"_s, u"S"_s);
    print(*anexo);
    const QString texts = fixture.texts();
    for (const QString &heading : {u"OUT/2019"_s, u"DEZ/2019"_s, u"JAN/2020"_s, u"SET/2020"_s})
        EXPECT_TRUE(texts.contains(heading)) << heading.toStdString();
    EXPECT_TRUE(texts.contains(u"OUT/2019 A SET/2020"_s));
    // The split compares whole lines, so this fails only if a line reads exactly MESES, not if the
    // word appears inside a longer text.
    EXPECT_FALSE(texts.split(u'\n').contains(u"MESES"_s)) << "the label row does not print";

    // With the MES label rows removed, a fresh module over the same stored month must derive the
    // headings from the month and year alone.
    run(u"delete from ANEXO_RREO_03 where FILTRO = 'MES'"_s);
    auto semRotulos = std::make_unique<TDM_RREO_ANEXO3>(fixture.dm.Conexao, fixture.dm.ConexaoAnt,
                                                        u"09"_s, u"S"_s, false, 1, false, false);
    print(*semRotulos);
    EXPECT_TRUE(fixture.texts().contains(u"OUT/2019 A SET/2020"_s));
    EXPECT_TRUE(fixture.texts().contains(u"DEZ/2019"_s));
    EXPECT_FALSE(brasao) << "no BRASAO_STN";
}

// A standard, an SP and an RO month, each to PDF/A and xlsx: the standard layout has the total
// and the forecast; SP one wide total, its sum rows shaded; RO without IRRF and PACS/PSF leaves
// out its rows 29 and 30 (which the other layouts do not have). The standard and RO rows fill
// the first page; the signature region goes to a second.
TEST_F(Rreo3ModuloTest, StandardSpAndRoMonthsToPdfAAndXlsx)
{
    struct Case
    {
        QString uf;
        QString layout;
        int pages;
    };
    // One parameter row serves all three cases: IRRF and PACS set to 'N' hide RO's rows 29 and 30,
    // and BRASAO_STN set to 'S' makes the coat of arms visible.
    run(u"insert into PARAMSTN (IRRF, PACS, PACS_RE_DESP, CONTR, BRASAO_STN) values "
        "('N', 'N', 'R', 'N', 'S')"_s);
    for (const Case &testCase :
         {Case {u"RS"_s, u"S"_s, 2}, Case {u"SP"_s, u"N"_s, 1}, Case {u"RO"_s, u"N"_s, 2}}) {
        SCOPED_TRACE(testCase.uf.toStdString() + testCase.layout.toStdString());
        state(testCase.uf);
        auto anexo = stored(u"03"_s, testCase.layout);
        print(*anexo);
        EXPECT_EQ(orientation, QPageLayout::Landscape);
        const QString texts = fixture.texts();
        EXPECT_TRUE(texts.contains(u"RREO – ANEXO 3 (LRF, Art. 53, inciso I)"_s));
        EXPECT_TRUE(texts.contains(u"ABR/2019 A MAR/2020"_s));
        EXPECT_TRUE(texts.contains(u"R$ 1"_s));
        const bool sp = testCase.uf == u"SP";
        EXPECT_EQ(texts.contains(u"PREVISÃO"_s), !sp);
        EXPECT_EQ(texts.contains(u"TOTAL (ULTIMOS 12 MESES)"_s), sp);
        // Only the SP layout shades rows, with one silver box for each SOMA row of the stored
        // month; the other layouts must print no shaded row.
        EXPECT_EQ(silverRows(),
                  sp ? count(u"select count(*) from ANEXO_RREO_03 where FILTRO = 'SOMA'"_s) : 0);
        EXPECT_FALSE(texts.contains(u"Rec. do IRRF Pessoal ativo"_s));
        EXPECT_FALSE(texts.contains(u"Rec. do PACS/PSF"_s));
        EXPECT_TRUE(brasao);
        EXPECT_EQ(fixture.pages.pages.front().images.size(), 0) << "the coat of arms is empty";
        // exportPages writes the files and returns their page count, which must match both the
        // case and the captured pages.
        EXPECT_EQ(fixture.exportPages(u"rreo3_"_s + testCase.uf), testCase.pages);
        EXPECT_EQ(qsizetype(testCase.pages), fixture.pages.pages.size());
        // Clears the stored month so the next state's computation starts from an empty table.
        run(u"delete from ANEXO_RREO_03"_s);
    }
}

// RS's state layout: the result lines share their levels and print in the order of their
// codes, III to VII; in the spreadsheet the descriptions' heading stands over them.
TEST_F(Rreo3ModuloTest, ResultLinesInCodeOrderUnderTheirHeading)
{
    state(u"RS"_s);
    auto anexo = stored(u"03"_s, u"N"_s);
    print(*anexo);
    const QStringList lines = fixture.texts().split(u'\n');
    // Starts below every index, so the first line found may sit at index 0; each later line must
    // come after the one before it.
    qsizetype previous = -1;
    // Lines 50 to 54; 2020's line V has no numeral before its name.
    for (const QString &start :
         {u"III - "_s, u"IV - "_s, u"RECEITA CORRENTE LÍQUIDA (V"_s, u"VI - "_s, u"VII - "_s}) {
        const auto at = std::find_if(lines.cbegin(), lines.cend(), [&start](const QString &line) {
            return line.startsWith(start);
        });
        ASSERT_NE(at, lines.cend()) << start.toStdString();
        EXPECT_GT(at - lines.cbegin(), previous) << start.toStdString();
        previous = at - lines.cbegin();
    }
    // The export leaves behind the last spreadsheet for the grid check. Only the relative position
    // of the two cells is checked: same column, with the heading on an earlier row.
    fixture.exportPages(u"rreo3_rs"_s);
    const SpreadsheetGrid sheet(fixture.lastSpreadsheet());
    const std::optional<QPoint> heading = sheet.find(u"ESPECIFICAÇÃO"_s);
    const std::optional<QPoint> description = sheet.find(u"RECEITAS CORRENTES (I)"_s);
    ASSERT_TRUE(heading && description);
    EXPECT_EQ(heading->x(), description->x());
    EXPECT_LT(heading->y(), description->y());
}

TEST_F(Rreo3ModuloTest, RoPrintsRows29And30ByItsParameters)
{
    state(u"RO"_s);
    // The module is stored once, and the loop changes PARAMSTN and reprints that same module, so
    // the two rows follow the parameters as they stand at each print.
    run(u"insert into PARAMSTN (IRRF, PACS, PACS_RE_DESP, CONTR) values ('S', 'S', 'R', 'N')"_s);
    auto anexo = stored(u"03"_s, u"N"_s);
    struct Case
    {
        const char *irrf;
        const char *pacs;
        bool row29;
        bool row30;
    };
    for (const Case &testCase : {Case {"S", "S", true, true}, Case {"N", "S", false, true},
                                 Case {"S", "N", true, false}, Case {"", "", true, true}}) {
        SCOPED_TRACE(std::string(testCase.irrf) + testCase.pacs);
        run(u"update PARAMSTN set IRRF = '%1', PACS = '%2'"_s.arg(QLatin1String(testCase.irrf),
                                                                  QLatin1String(testCase.pacs)));
        print(*anexo);
        EXPECT_EQ(fixture.texts().contains(u"Rec. do IRRF Pessoal ativo"_s), testCase.row29);
        EXPECT_EQ(fixture.texts().contains(u"Rec. do PACS/PSF"_s), testCase.row30);
    }
}

TEST_F(Rreo3ModuloTest, TheRegionOfFiveSlotsPrintsSlot2Empty)
{
    state(u"RS"_s);
    // Signatory 5 signs, so the region has five slots. Signatory 2 has a name but ASSINA2 is 'N',
    // so slot 2 prints empty and JOSE LIMA must not appear.
    run(u"insert into PARAMRELATORIO (ID, NOME1, CPF1, CARGO1, ASSINA1, NOME2, ASSINA2, NOME3, "
        "CPF13, ASSINA3, NOME5, CARGO5, ASSINA5) values (1, 'ANA SOUZA', '111.111.111-11', "
        "'PREFEITA', 'S', 'JOSE LIMA', 'N', 'RUI COSTA', '333.333.333-33', 'S', 'EVA PAZ', "
        "'CONTADORA', 'S')"_s);
    auto anexo = stored(u"03"_s, u"S"_s);
    print(*anexo);
    const QString texts = fixture.texts();
    for (const QString &shown : {u"ANA SOUZA"_s, u"111.111.111-11"_s, u"PREFEITA"_s,
                                 u"333.333.333-33"_s, u"EVA PAZ"_s, u"CONTADORA"_s})
        EXPECT_TRUE(texts.contains(shown)) << shown.toStdString();
    EXPECT_FALSE(texts.contains(u"JOSE LIMA"_s));
    // EVA PAZ appears exactly once, so only one signature region was printed.
    EXPECT_EQ(texts.count(u"EVA PAZ"_s), 1) << "one region only";
}

TEST_F(Rreo3ModuloTest, NoteAndErratumPrintOrAreReportedOncePerModule)
{
    state(u"RS"_s);
    // Note and erratum are requested while neither is stored. Each is reported through the message
    // sink and the print still runs.
    auto semNotas = stored(u"03"_s, u"S"_s, true, true);
    print(*semNotas);
    EXPECT_EQ(messages.texts(),
              QStringList(
                      {u"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"_s,
                       u"Errata não cadastrada no menu Relatórios -> Cadastro de Errata"_s}));
    EXPECT_FALSE(fixture.pages.pages.isEmpty()) << "the print goes on";
    EXPECT_FALSE(fixture.texts().contains(u"Nota Explicativa"_s));
    // Printing the same module again adds no message, so the lookup happens only at a module's
    // first print.
    print(*semNotas);
    EXPECT_EQ(messages.texts().size(), 2) << "worked out at the first print only";

    // Both rows use TIPO 'RRE' and ANEXO 'ANEXO III - RCL'. A new module finds them at its first
    // print and reports nothing more.
    run(u"insert into LC101_NOTA (TIPO, ANEXO, NOTAEXPLICATIVA) values ('RRE', "
        "'ANEXO III - RCL', 'Valores conforme balancete.')"_s);
    run(u"insert into PPA_LDO_NOTA (TIPO, ANEXO, NOTAEXPLICATIVA) values ('RRE', "
        "'ANEXO III - RCL', 'Onde se lê 10, leia-se 20.')"_s);
    TDM_RREO_ANEXO3 comNotas(fixture.dm.Conexao, fixture.dm.ConexaoAnt, u"03"_s, u"S"_s, false, 1,
                             true, true);
    print(comNotas);
    const QString texts = fixture.texts();
    EXPECT_TRUE(texts.contains(u"Nota Explicativa"_s));
    EXPECT_TRUE(texts.contains(u"Valores conforme balancete."_s));
    EXPECT_TRUE(texts.contains(u"Onde se lê 10, leia-se 20."_s));
    EXPECT_EQ(messages.texts().size(), 2);
}

// Per budget line the month's collections: the FUNDEB deduction 951 (February's reversal of
// 60) once, the deduction 952 of a transfer through its deducted line; lines without a name in
// RECTAB are not listed.
TEST_F(Rreo3ModuloTest, TheDrillDownListsAMonthsRecords)
{
    struct Row
    {
        int ficha;
        QString nome;
        double valor;
    };
    const std::map<QString, std::vector<Row>> months {
            {u"1"_s,
             {{201, u"IPTU"_s, 100},
              {205, u"COTA-PARTE FPM"_s, 1000},
              {206, u"FUNDEB"_s, 150},
              {951, u"DEDUÇÃO FUNDEB - FPM"_s, -200}}},
            {u"02"_s,
             {{206, u"FUNDEB"_s, 60},
              {951, u"DEDUÇÃO FUNDEB - FPM"_s, 60},
              {952, u"DEDUÇÃO TRANSFERÊNCIA"_s, -2}}},
            {u"3"_s,
             {{201, u"IPTU"_s, 200},
              {203, u"CONTRIBUIÇÃO RPPS"_s, 300},
              {205, u"COTA-PARTE FPM"_s, 1000},
              {206, u"FUNDEB"_s, 80}}},
    };
    // The months are given as '1', '02' and '3', with and without a leading zero, and each selects
    // only its own records.
    for (const auto &[mes, expected] : months) {
        SCOPED_TRACE(mes.toStdString());
        // The named parameters are turned into positional ones so they can be bound in order after
        // ORDER BY 1 is appended, which sorts the rows by ficha.
        const PositionalStatement statement = TDM_RREO_ANEXO3::RETORNA_RCL(mes).positional();
        Query query(fixture.dm.Conexao, statement.sql + u" ORDER BY 1"_s);
        query.bindAll(statement.values);
        query.execute();
        for (const Row &row : expected) {
            ASSERT_TRUE(query.next()) << row.ficha;
            EXPECT_EQ(query.value(0).toInt(), row.ficha);
            EXPECT_EQ(query.value(1).toString(), row.nome);
            EXPECT_DOUBLE_EQ(query.value(2).toDouble(), row.valor) << row.ficha;
        }
        // No row is left over: each month lists exactly the expected lines, so a line without a
        // RECTAB name or a repeated 951 would fail here.
        EXPECT_FALSE(query.next());
    }
}

} // namespace
