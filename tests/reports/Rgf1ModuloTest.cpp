#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "PrintedPdfText.h"
#include "SpreadsheetGrid.h"
#include "ToolOutput.h"
#include "platform/db/Query.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/XlsxExporter.h"
#include "reports/ReportFileStore.h"
#include "reports/Rgf1Impressao.h"
#include "reports/Rgf1ModuloReport.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Months = std::array<std::optional<double>, 12>;

TEST(Rgf1ModuloHeadings, Month09FromTheLabelRowOrFromMonthAndYear)
{
    // Each label is the month followed by the four-digit year, so 102019 reads OUT/2019 and 12020
    // reads JAN/2020.
    const std::array<qint64, 12> rotulos {102019, 112019, 122019, 12020, 22020, 32020,
                                          42020,  52020,  62020,  72020, 82020, 92020};
    const QStringList expected {u"OUT/2019"_s, u"NOV/2019"_s, u"DEZ/2019"_s, u"JAN/2020"_s,
                                u"FEV/2020"_s, u"MAR/2020"_s, u"ABR/2020"_s, u"MAI/2020"_s,
                                u"JUN/2020"_s, u"JUL/2020"_s, u"AGO/2020"_s, u"SET/2020"_s};
    EXPECT_EQ(Rgf1Impressao::titulosMeses(rotulos, 9, 2020), expected);
    // Without labels, the headings are the twelve months ending at the given month and year.
    EXPECT_EQ(Rgf1Impressao::titulosMeses(std::nullopt, 9, 2020), expected);
    // Month 12 gives a window that starts in January of the same year.
    EXPECT_EQ(Rgf1Impressao::titulosMeses(std::nullopt, 12, 2020).constFirst(), u"JAN/2020"_s);
}

TEST(Rgf1ModuloSignatures, RegionForEachFlagCombination)
{
    // Each string holds the five ASSINA flags in order, 'S' for a signatory who signs; the
    // expected region comes only from this table.
    const std::pair<const char *, const char *> cases[] = {
            {"SSSSS", "ppRegionAssinatura"}, {"NNNNS", "ppRegionAssinatura"},
            {"SSSSN", "ppRegAss2"},          {"SSSNN", "ppRegAss6"},
            {"SSNNN", "ppRegAss7"},          {"SNSSN", "ppRegAss2"},
            {"SNNNN", "ppRegAss2"},          {"NNNNN", "ppRegAss2"},
            {"SSNSN", "ppRegAss2"},
    };
    for (const auto &[flags, region] : cases) {
        // Zero-initialised, so every flag that is not 'S' stays false.
        std::array<bool, 5> assina {};
        for (int n = 0; n < 5; ++n)
            assina.at(n) = flags[n] == 'S';
        EXPECT_EQ(Rgf1ModuloReport::regiaoAssinatura(assina), QString::fromLatin1(region)) << flags;
    }
}

// RGF annex I of February 2020 stored over the standard fixture (with the state given), the
// month's annex III RCL line with its months, and the module's print laid out.
class Rgf1ModuloTest : public testing::Test
{
protected:
    void open(const QString &uf, int codigoRcl, const QString &layout3, const Months &rcl)
    {
        // Each call builds fresh databases, with the previous year present, so a test may call
        // open only once per fixture state.
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, u"rgf1.sql"_s}, FiscalDatabases::PreviousYear::Present,
                QStringList {u"basic.sql"_s, u"rgf1_anterior.sql"_s});
        FixtureDatabase &current = databases->current();
        // Sets the client's year to 2020 and its state, which chooses the state layout the
        // calculation uses.
        current.run(u"update CADCLI set MEXER = '2020', EST = '"_s + uf + u"'"_s);
        storeRcl(codigoRcl, layout3, rcl);
        // The report files are stored in both the current and the previous year's database, each
        // connection serving as both source and target.
        for (Connection *connection :
             {&current.connection(), &databases->previous().connection()}) {
            ReportFileStore store(*connection, *connection, QString());
            store.CRIA_XML_PI();
            store.GravaArquivoXML(store.cdsArquivo, ReportFileStore::ArquivoRO);
        }
        // Attaching makes dm's Conexao and ConexaoAnt, which stored passes on, point at these
        // fixture databases.
        databases->attach(dm);
    }

    // February 2020's annex III RCL line of a layout, with its months.
    void storeRcl(int codigoRcl, const QString &layout3, const Months &rcl)
    {
        FixtureDatabase &current = databases->current();
        // Deleting first lets the same code and layout be stored again, as the CPF test does for a
        // second layout, without duplicate rows.
        current.run(u"delete from ANEXO_RREO_03 where CODIGO = %1 and LAYOUT_STN = '%2'"_s
                            .arg(codigoRcl)
                            .arg(layout3));
        QStringList columns;
        QStringList values;
        for (int month = 1; month <= 12; ++month) {
            columns << u"MES%1"_s.arg(month);
            // An absent month is written as 0 with two decimals, so {} stores twelve zeros and
            // 20000.37 is written as "20000.37".
            values << QString::number(rcl.at(month - 1).value_or(0), 'f', 2);
        }
        // The row is always for month 02 of 2020 with TOTAL 100000, whatever the months hold.
        current.run(u"INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, "
                    u"TOTAL, %1) VALUES (%2, '02', '2020', '%3', 'RCL', 100000, %4)"_s
                            .arg(columns.join(u", "_s))
                            .arg(codigoRcl)
                            .arg(layout3, values.join(u", "_s)));
    }

    std::unique_ptr<TDM_RGF_ANEXO1> stored(const QString &layout, bool detalhada,
                                           const QString &mes = u"02"_s)
    {
        // Built for scope "C" with the given layout, month and detail flag, using the three
        // connections dm holds after open.
        auto anexo = std::make_unique<TDM_RGF_ANEXO1>(dm.Conexao, dm.ConexaoAnt, dm.ConexaoPCASP,
                                                      layout, mes, true, 1, false, false, detalhada,
                                                      u"C"_s, QString(), QString());
        // On failure the recorded messages are joined into the failure text, which shows why the
        // calculation refused.
        EXPECT_TRUE(anexo->CALCULA_ANEXO_RGF1(false)) << messages.texts().join(u'\n').toStdString();
        return anexo;
    }

    void print(TDM_RGF_ANEXO1 &anexo)
    {
        // The callback swaps in the house settings before layout and keeps the laid-out pages and
        // the settings for texts, exported and the xlsx writer.
        anexo.IMPRIMIR([this](Report &report) {
            report.settings() = houseReportSettings();
            pages = ReportLayout::layout(report);
            settings = report.settings();
        });
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Page &page : pages.pages) {
            for (const PageText &text : page.texts)
                all << text.text;
        }
        return all;
    }

    // Writes PDF/A and xlsx; the PDF's page count by pdfinfo.
    int exported(const QString &name)
    {
        // A new folder on each call keeps exports of different tests and loops apart.
        const QString base = TestEnvironment::newFolder() + u'/' + name;
        QString error;
        EXPECT_TRUE(PdfExporter::write(pages, settings, base + u".pdf"_s, &error))
                << error.toStdString();
        EXPECT_TRUE(XlsxExporter::write(pages, settings, base + u".xlsx"_s, &error))
                << error.toStdString();
        EXPECT_TRUE(QFile::exists(base + u".xlsx"_s));
        const QString meta = runTool(u"pdfinfo"_s, {u"-meta"_s, base + u".pdf"_s});
        // The metadata must carry the PDF/A part 1, conformance B markers.
        EXPECT_TRUE(meta.contains(u"pdfaid:part=\"1\""_s)) << meta.toStdString();
        EXPECT_TRUE(meta.contains(u"pdfaid:conformance=\"B\""_s)) << meta.toStdString();
        const QRegularExpressionMatch count
                = QRegularExpression(u"Pages:\\s+(\\d+)"_s)
                          .match(runTool(u"pdfinfo"_s, {base + u".pdf"_s}));
        // Returns 0 when pdfinfo prints no page count, so the caller's count check fails instead
        // of reading garbage.
        return count.hasMatch() ? count.captured(1).toInt() : 0;
    }

    // The months of a stored row of February 2020, scope C.
    Months storedMonths(int codigo, const QString &layout)
    {
        Query query(databases->current().connection(),
                    u"select MES1, MES2, MES3, MES4, MES5, MES6, MES7, MES8, MES9, MES10, MES11, "
                    u"MES12 from ANEXO_RGF_01 where CODIGO = ? and MES = '02' and "
                    u"TIPO_ENTIDADE = 'C' and LAYOUT_STN = ?"_s);
        query.bindAll({Value(codigo), Value(layout)});
        query.execute();
        Months months;
        // An absent row fails this expectation.
        EXPECT_TRUE(query.next());
        for (int column = 0; column < 12; ++column) {
            const Value value = query.value(column);
            months.at(column)
                    = value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
        }
        return months;
    }

    static void expectMonths(ClientDataSet &rows, int codigo, const Months &months)
    {
        SCOPED_TRACE(codigo);
        // ASSERT here ends only this helper, so a missing code fails the test but lets the caller
        // go on.
        ASSERT_TRUE(rows.Locate(u"CODIGO"_s, {Value(codigo)}));
        expectCurrent(rows, months);
    }

    // MES1 to MES12 of the current row; an empty month must be null.
    static void expectCurrent(ClientDataSet &rows, const Months &months)
    {
        for (int column = 1; column <= 12; ++column) {
            const Field &field = rows.FieldByName(u"MES%1"_s.arg(column));
            // A month expected as nullopt must be null in the row, not zero.
            if (const std::optional<double> &month = months.at(column - 1))
                EXPECT_DOUBLE_EQ(field.AsFloat(), *month) << "MES" << column;
            else
                EXPECT_TRUE(field.IsNull()) << "MES" << column;
        }
    }

    RecordingMessageSink messages;
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
    PageModel pages;
    ReportSettings settings;
};

// Long form, standard layout 2020, window March 2019 to February 2020: RCL 10000 a month, 1000
// in January (MES11), 20000 in February. Individual amendments: 200 in April 2019 (MES2,
// previous year's database, code 1718.08) and 1000 in January 2020 (group 171, kind 3110);
// February 2020's 1000 under code 1718.08 no longer counts. Bench amendments (kind 3120): 100 in
// June 2019 (MES4) and 300 in February 2020. Expense line 16 (Rgf1CalculationTest): 800, 0,
// 200, 0, 0, 0, 0, 30, 0, 900, 1340, 1710.
TEST_F(Rgf1ModuloTest, LongDetailedRcl2020WithThePercentageLine)
{
    Months rcl;
    rcl.fill(10000.0);
    // Index 10 is MES11, January 2020, and index 11 is MES12, February 2020.
    rcl[10] = 1000.0;
    rcl[11] = 20000.37;
    open(u"SP"_s, 29, u"S"_s, rcl);
    // The February receipt under 1718.08 is the one the heading says no longer counts; signatory 2
    // has ASSINA2 'N'.
    databases->current().run(uR"(
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (940, 1, '1718.08.1.1.00.00.00.00', 'N');
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (940, '2020-02-10', '2020-02-10', 1000);
        INSERT INTO PARAMRELATORIO (ID, NOME1, NOME2, NOME3, NOME4, ASSINA1, ASSINA2, ASSINA3, ASSINA4, ASSINA5)
        VALUES (1, 'ANA PREFEITA', 'BRUNO SECRETARIO', 'CLARA CONTADORA', 'DAVI CONTROLADOR', 'S', 'N', 'S', 'S', 'N');
    )"_s);
    auto anexo = stored(u"S"_s, true);
    print(*anexo);
    Rgf1Impressao &impressao = anexo->Impressao();
    ClientDataSet &rows = impressao.cdsRCL;
    // Builds the RCL months, varying only MES2, MES4, MES11 and MES12.
    const auto meses = [](double mes2, double mes4, double mes11, double mes12) {
        return Months {10000 * 1.0, mes2,  10000, mes4,  10000, 10000,
                       10000,       10000, 10000, 10000, mes11, mes12};
    };
    expectMonths(rows, 17, meses(10000, 10000, 1000, 20000.37));
    expectMonths(rows, 18, {0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0});
    expectMonths(rows, 19, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 300});
    // Row 20 is row 17 less rows 18 and 19: MES2 10000 - 200 = 9800, MES4 10000 - 100 = 9900,
    // MES11 1000 - 1000 = 0, MES12 20000.37 - 300 = 19700.37.
    expectMonths(rows, 20, meses(9800, 9900, 0, 19700.37));
    // The maximum (60 %), prudential (57 %) and alert (54 %) limits of the consolidated scope
    // are taken of each month's RCL as stored, the transfers not taken off, and rounded to
    // cents: December's maximum is 20000.37 x 60 / 100 = 12000.222, printed 12.000,22.
    const auto limite = [&rcl](double percent) {
        Months months;
        for (std::size_t k = 0; k < 12; ++k)
            months.at(k) = std::round(*rcl.at(k) * percent) / 100;
        return months;
    };
    expectMonths(rows, 22, limite(60));
    expectMonths(rows, 23, limite(57));
    expectMonths(rows, 24, limite(54));
    rows.Locate(u"CODIGO"_s, {Value(22)});
    EXPECT_DOUBLE_EQ(rows.FieldByName(u"MES12"_s).AsFloat(), 12000.22);
    // The expense total keeps its stored months.
    expectMonths(rows, 21, storedMonths(21, u"S"_s));
    ASSERT_EQ(impressao.cdsDTPDetail.RecordCount(), 1);
    impressao.cdsDTPDetail.First();
    EXPECT_EQ(impressao.cdsDTPDetail.FieldByName(u"DESCRICAO"_s).AsString(),
              u"% DA DESPESA SOBRE A RCL"_s);
    // Expense over row 20's month, in percent: 800 / 10000 gives 8 and 30 / 10000 gives 0.3; MES11
    // is null where row 20 is 0, and 1710 / 19700.37 gives 8.68.
    expectCurrent(impressao.cdsDTPDetail, {8, 0, 2, 0, 0, 0, 0, 0.3, 0, 9, std::nullopt, 8.68});
    // Each transfer line's months add up to the total the calculation stored.
    const auto total = [&rows](int codigo) {
        EXPECT_TRUE(rows.Locate(u"CODIGO"_s, {Value(codigo)}));
        return rows.FieldByName(u"VALOR"_s).AsFloat();
    };
    EXPECT_DOUBLE_EQ(total(18), 1200);
    EXPECT_DOUBLE_EQ(total(19), 400);

    const QStringList printed = texts();
    for (const QString &text :
         {u"DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL"_s, u"MAR/2019 A FEV/2020"_s,
          u"R$ 1"_s, u"% DA DESPESA SOBRE A RCL"_s, u"MAR/2019"_s, u"ANA PREFEITA"_s,
          u"CLARA CONTADORA"_s, u"DAVI CONTROLADOR"_s, u"19.700,37"_s, u"12.000,22"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString();
    // Signatory 2 is not to sign: the four-slot region leaves its slot empty.
    EXPECT_FALSE(printed.contains(u"BRUNO SECRETARIO"_s));
    // The long form prints on two PDF pages.
    EXPECT_EQ(exported(u"rgf1_padrao"_s), 2);
    // A clean run records no messages at all.
    EXPECT_TRUE(messages.messages().isEmpty());
}

// SP's state layout: the short form, RCL (19) and the limits (21 to 23) over RCL 10000 a
// month, the percentage line over expense line 18; no transfers.
TEST_F(Rgf1ModuloTest, SpShortFormWithThePercentageLine)
{
    Months rcl;
    rcl.fill(10000.0);
    // The state layout "N" keeps its RCL under code 15, where the standard layout uses 29.
    open(u"SP"_s, 15, u"N"_s, rcl);
    auto anexo = stored(u"N"_s, true);
    print(*anexo);
    Rgf1Impressao &impressao = anexo->Impressao();
    ClientDataSet &rows = impressao.cdsRCL;
    Months limit;
    expectMonths(rows, 19, rcl);
    // The limits are 60 %, 57 % and 54 % of 10000 each month.
    limit.fill(6000.0);
    expectMonths(rows, 21, limit);
    limit.fill(5700.0);
    expectMonths(rows, 22, limit);
    limit.fill(5400.0);
    expectMonths(rows, 23, limit);
    expectMonths(rows, 20, storedMonths(20, u"N"_s));
    ASSERT_TRUE(impressao.cdsDespesaPessoal.Locate(u"CODIGO"_s, {Value(18)}));
    Months percent;
    // With an RCL of 10000, expense / 10000 x 100 equals expense / 100, so round(expense) / 100
    // gives the percentage in cents: an expense of 800 gives 8.
    for (int column = 1; column <= 12; ++column)
        percent.at(column - 1)
                = std::round(
                          impressao.cdsDespesaPessoal.FieldByName(u"MES%1"_s.arg(column)).AsFloat())
                  / 100;
    impressao.cdsDTPDetail.First();
    expectCurrent(impressao.cdsDTPDetail, percent);
    EXPECT_EQ(exported(u"rgf1_sp"_s), 2);
}

// The third signatory's CPF is kept in CPF13: every signature region prints it, in both
// layouts, on the PDF's page and in the spreadsheet.
TEST_F(Rgf1ModuloTest, TheThirdSignatorysCpfPrintsInEveryRegion)
{
    Months rcl;
    rcl.fill(10000.0);
    open(u"SP"_s, 29, u"S"_s, rcl);
    // Both layouts are calculated below, so each needs its own RCL row.
    storeRcl(15, u"N"_s, rcl);
    // The third signatory's CPF goes only in CPF13, while the first two use CPF1 and CPF2.
    databases->current().run(uR"(
        INSERT INTO PARAMRELATORIO (ID, NOME1, CPF1, NOME2, CPF2, NOME3, CPF13, CARGO3, NOME4,
            NOME5, ASSINA1, ASSINA2, ASSINA3, ASSINA4, ASSINA5)
        VALUES (1, 'ANA PREFEITA', '111.111.111-11', 'BRUNO SECRETARIO', '222.222.222-22',
            'MARCOS ANTÔNIO ZANELLA', '560.331.920-15', 'CONTADOR', 'DAVI CONTROLADOR',
            'EVA TESOUREIRA', 'S', 'S', 'S', 'N', 'N')
    )"_s);
    const QString cpf = u"560.331.920-15"_s;
    // Three slots, four slots, five slots.
    for (const char *flags : {"SSSNN", "SSSSN", "SSSNS"}) {
        // Only ASSINA4 and ASSINA5 change, giving three, four and five signing slots in turn.
        databases->current().run(u"update PARAMRELATORIO set ASSINA4 = '%1', ASSINA5 = '%2'"_s.arg(
                QString(QLatin1Char(flags[3])), QString(QLatin1Char(flags[4]))));
        for (const QString &layout : {u"S"_s, u"N"_s}) {
            SCOPED_TRACE(std::string(flags) + " layout " + layout.toStdString());
            auto anexo = stored(layout, false);
            print(*anexo);
            const QString printed = printedPdfText(pages);
            // The name, CPF and role must print in that order, and the CPF only once.
            EXPECT_TRUE(
                    printedInOrder(printed, u"MARCOS ANTÔNIO ZANELLA "_s + cpf + u" CONTADOR"_s))
                    << printed.right(600).toStdString();
            EXPECT_EQ(printed.count(cpf), 1);
            const QString xlsx = TestEnvironment::newFolder() + u"/rgf1.xlsx"_s;
            QString error;
            ASSERT_TRUE(XlsxExporter::write(pages, settings, xlsx, &error)) << error.toStdString();
            // The spreadsheet must carry the CPF too, not only the PDF page.
            EXPECT_TRUE(SpreadsheetGrid(xlsx).find(cpf));
        }
    }
}

// RO's state layout without the IRRF line: line 16 is not printed, lines 17 and 18 are.
TEST_F(Rgf1ModuloTest, RoLeavesOutTheLinesItsParametersExclude)
{
    // The empty months store an RCL row of twelve zeros.
    open(u"RO"_s, 31, u"N"_s, {});
    databases->current().run(u"INSERT INTO PARAMSTN (IRRF, PACS, VERBAS, PACS_RE_DESP) VALUES "
                             u"('N', 'S', 'S', 'D')"_s);
    auto anexo = stored(u"N"_s, false);
    print(*anexo);
    const QString printed = texts().join(u'\n');
    EXPECT_FALSE(printed.contains(u"IRRF Pessoal ativo"_s));
    EXPECT_TRUE(printed.contains(u"PACS/PSF (Parecer Prévio"_s));
    EXPECT_TRUE(printed.contains(u"APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL"_s));
    // The percentage line is not printed in this run, unlike the runs calculated with the detail
    // flag set.
    EXPECT_FALSE(printed.contains(u"% DA DESPESA SOBRE A RCL"_s));
    EXPECT_EQ(exported(u"rgf1_ro"_s), 2);
}

// April 2020 with an RCL of 5000: the expense exceeds the maximum of 60 %, the module's print
// records the excess of period 1 and shows the one-period trajectory table.
TEST_F(Rgf1ModuloTest, ExcessAtMonth4PrintsTheOnePeriodTrajectory)
{
    open(u"SP"_s, 29, u"S"_s, {});
    // An April RCL row with only TOTAL 5000 and null months, low enough that the expense exceeds
    // 60 %.
    databases->current().run(
            u"INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
            u"TIPO_RELATORIO, TOTAL) VALUES (29, '04', '2020', 'S', 'RCL', 5000)"_s);
    auto anexo = stored(u"S"_s, false, u"04"_s);
    print(*anexo);
    Query row(databases->current().connection(),
              u"select QUAD, ANO, ENTIDADE, PRAZO, DTP_M from ANEXO_RGF_01_TRAJETORIA"_s);
    row.execute();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 1);
    EXPECT_EQ(row.value(1).toInt(), 2020);
    EXPECT_EQ(row.value(2).toString(), u"C"_s);
    // PRAZO holds the period's months in the heading's month-and-year label form.
    EXPECT_EQ(row.value(3).toString(), u"22020/32020"_s);
    EXPECT_EQ(row.value(4).toString(), u"60%"_s);
    EXPECT_FALSE(row.next());
    const QStringList printed = texts();
    for (const QString &text :
         {u"TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL"_s, u"1º Quadrimestre"_s,
          u"2020"_s, u"60%"_s, u"MAI/2019 A ABR/2020"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString();
    // The one-period trajectory table has no residual reducer line.
    EXPECT_FALSE(printed.contains(u"Redutor Residual"_s));
}

} // namespace
