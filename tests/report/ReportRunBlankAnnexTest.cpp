#include "HeadlessRunProcess.h"
#include "PrintedPdfText.h"
#include "SpreadsheetGrid.h"
#include "TestEnvironment.h"
#include "ToolOutput.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The headless education annex II of an entity without a row of its own (entity 3, added to
// the demo's sample municipality): as the screen prints it, the blank report with its heading,
// every block and their totals at zero, on one page of the PDF and in the spreadsheet.
class ReportRunBlankAnnexTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = buildOneMonthSample(programFolder);
        Connection connection(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
        Query(connection, QStringLiteral("insert into TABEMPRESA (EMPRESA, NOME, TIPO, "
                                         "INCORPORADO) values (3, 'FUNDO SEM MOVIMENTO', 1, 'N')"))
                .execute();
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

TEST_F(ReportRunBlankAnnexTest, AnEntityWithoutRowsGetsTheBlankAnnex)
{
    HeadlessRunProcess run(
            QStringLiteral(ZOBRIA_REPORT_RUN), {"--program", programFolder, "--entity", "3"},
            TestEnvironment::newFolder(), QStringLiteral("--folder"), {QStringLiteral("*")});
    ASSERT_TRUE(run.finish());
    const QString said = run.said();
    ASSERT_EQ(run.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Anexo II +1 page\\(s\\)"),
                                   QRegularExpression::MultilineOption)
                        .match(said)
                        .hasMatch())
            << said.toStdString();

    const QString folder = run.outputFolder() + u'/';
    const QString printed
            = runTool(QStringLiteral("pdftotext"), {folder + QStringLiteral("anexo2.pdf"), "-"})
                      .simplified();
    // The heading, then each block with its total at zero.
    for (const char *block :
         {"Anexo II - ÍNDICES CONSTITUCIONAIS REFERENTES AO FUNDEB",
          "BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DO FUNDEB, A PARTIR DAS CONTAS",
          "SUBTOTAL 0,00", "TOTAL I - BASE DA RECEITA DO FUNDEB - 20% DA RECEITA AJUSTADA 0,00",
          "BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DO FUNDEB A PARTIR DOS RECURSOS VINCULADOS",
          "TOTAL II 0,00", "CÁLCULO DA DESPESA CONSTITUCIONAL COM FUNDEB, POR RECURSO VINCULADO",
          "SUBTOTAL I 0,00", "TOTAL III - GASTOS CONSTITUCIONAIS COM O FUNDEB",
          "BASE DE CÁLCULO PARA APLICAÇÃO DOS 60% DOS RECURSOS DO FUNDEB", "TOTAL IV 0,00",
          "TOTAL V 0,00", "TOTAL VI 0,00", "TOTAL VII"})
        EXPECT_TRUE(printedInOrder(printed, QString::fromUtf8(block))) << block << '\n'
                                                                       << printed.toStdString();

    const SpreadsheetGrid sheet(folder + QStringLiteral("anexo2.xlsx"));
    for (const char *total : {"SUBTOTAL", "TOTAL IV", "TOTAL V", "TOTAL VII"}) {
        const std::optional<QPoint> at = sheet.find(QString::fromLatin1(total));
        ASSERT_TRUE(at) << total;
        // The total's figure stands on its row, at zero.
        bool zeroOnTheRow = false;
        for (int column = at->x() + 1; column < at->x() + 12; ++column) {
            const SpreadsheetGrid::Cell *cell = sheet.at(at->y(), column);
            zeroOnTheRow = zeroOnTheRow || (cell && cell->number && *cell->number == 0);
        }
        EXPECT_TRUE(zeroOnTheRow) << total;
    }
}

} // namespace
