/*
 * Tests the personnel-expense dialog TFrmRGF01_ENTE by clicking its controls and reading what a
 * print hands on. The fixture builds a current-year and a previous-year database, attaches them to
 * a Tdm and swaps the dialog's calcula for a lambda that copies the TDM_RGF_ANEXO1 settings into
 * calculations and returns false, so no preview opens. Each print() presses Imprimir and yields a
 * PageModel only when a preview opened. Later tests put the real CALCULA_ANEXO_RGF1 back into
 * calcula, check the laid-out page and export it to PDF/A and xlsx, reading the files with the
 * external tools pdfinfo, pdftotext and unzip. The last test builds the three report data sets by
 * hand.
 */
#include "FiscalDatabases.h"
#include "PreviewOfPress.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/XlsxExporter.h"
#include "reports/Rgf1EnteReport.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "reports/screens/TFrmRGF01_ENTE.h"
#include "shell/Tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a print handed to the calculation.
struct Calculation
{
    // Each field copies one TDM_RGF_ANEXO1 setting as calcula saw it: MES,
    // FILTRO_PERIODO_ANEXOII_RS, TipoEntidade, ENTIDADE, TIPO_UG, LAYOUT_STN and DIVISOR.
    QString mes;
    QString filtroPeriodo;
    QString tipoEntidade;
    QString entidade;
    QString tipoUG;
    QString layout;
    int divisor = 0;
};

class Rgf1DialogTest : public testing::Test
{
protected:
    Rgf1DialogTest()
        : databases({u"basic.sql"_s, u"rgf1.sql"_s}, FiscalDatabases::PreviousYear::Present,
                    {u"basic.sql"_s, u"rgf1_anterior.sql"_s})
    {
        // The test data is of 2020, and the RCL rows inserted later carry ANO '2020'; the update
        // runs before the dialog is built from dm.
        databases.current().run(u"update CADCLI set MEXER = '2020'"_s);
        databases.attach(dm);
        dialog = std::make_unique<TFrmRGF01_ENTE>(dm);
        // Records the module's settings; computing nothing, it prints nothing.
        dialog->calcula = [this](TDM_RGF_ANEXO1 &anexo) {
            // Returning false is what makes print() come back without a value in the tests that
            // keep this lambda.
            calculations.push_back({anexo.MES, anexo.FILTRO_PERIODO_ANEXOII_RS, anexo.TipoEntidade,
                                    anexo.ENTIDADE, anexo.TIPO_UG, anexo.LAYOUT_STN,
                                    anexo.DIVISOR});
            return false;
        };
        // Shown here because isVisible() is false for every child of a hidden window, and the
        // tests check which controls are visible.
        dialog->show();
    }

    // Clicks "&Imprimir"; the preview that opens is read and closed. No value when none opened.
    std::optional<PageModel> print() { return previewOfPress(dialog->BtnImprimir); }

    // Clicking the check box toggles it, so a second call, or a later click on
    // cbPrefConsorcioPublico, turns consortium mode off again. Kind 0 asks for a four-month period
    // ("2 - Maio a Agosto") and kind 1 for a half-year ("2 - Julho a Dezembro").
    void consortium(int kind)
    {
        dialog->cbPrefConsorcioPublico->click();
        dialog->OPItems.at(kind)->click();
    }

    // Button 3 is the "Unidade Gestora" scope. findText returns -1 when no item starts with the
    // prefix, and index -1 leaves no entity chosen.
    void chooseEntity(const QString &prefix)
    {
        dialog->rbEntidadeItems.at(3)->click();
        dialog->EdtEntidade->setCurrentIndex(
                dialog->EdtEntidade->findText(prefix, Qt::MatchStartsWith));
    }

    // In the order the dialog posted them, one per refused print.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &message : messages.messages())
            texts << message.text;
        return texts;
    }

    // Declared first, so it is built before, and destroyed after, the databases and the dialog
    // that post messages.
    RecordingMessageSink messages;
    FiscalDatabases databases;
    Tdm dm;
    std::unique_ptr<TFrmRGF01_ENTE> dialog;
    // One entry per call of calcula, in call order; it stays empty when a print is refused before
    // calculating.
    std::vector<Calculation> calculations;
};

TEST_F(Rgf1DialogTest, ControlsAtShow)
{
    // The drawn size, or more where the face's captions need it: nothing is squeezed.
    EXPECT_GE(dialog->width(), 514);
    EXPECT_GE(dialog->height(), 376);
    // Passes only if the size is at least minimumSizeHint() in both dimensions.
    EXPECT_EQ(dialog->size().expandedTo(dialog->minimumSizeHint()), dialog->size());
    EXPECT_EQ(dialog->PnTitulo->text(), u"Despesa com Pessoal"_s);
    // Framed and titled like the other dialogs of the LC 101 menu, with a close button.
    EXPECT_EQ(dialog->windowTitle(), u"Despesa com Pessoal"_s);
    for (const Qt::WindowType flag : {Qt::WindowTitleHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(dialog->windowFlags().testFlag(flag)) << flag;
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
    // One item per month; the item data is the two-digit month, so index 2 carries "03" and index
    // 1 carries "02".
    ASSERT_EQ(dialog->cbref->count(), 12);
    EXPECT_EQ(dialog->cbref->itemText(2), u"03 - Março"_s);
    EXPECT_EQ(dialog->cbref->itemData(2).toString(), u"03"_s);
    // No month is chosen at start, which is why MissingChoices' first print asks for the month.
    EXPECT_EQ(dialog->cbref->currentIndex(), -1);
    EXPECT_TRUE(dialog->GroupBox3->isVisible());
    for (QWidget *hidden : std::initializer_list<QWidget *> {
                 dialog->grunid, dialog->ImpNota, dialog->ImpErrata, dialog->cbDetalhado,
                 dialog->OP, dialog->GroupBox4, dialog->EdtEntidade, dialog->btnParametro})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(dialog->rbEntidadeItems.at(0)->isChecked());
    EXPECT_EQ(dialog->rbEntidadeItems.at(3)->text(), u"Unidade Gestora"_s);

    // Half-year consortium mode swaps the month box GroupBox3 for the period box GroupBox4.
    consortium(1);
    EXPECT_FALSE(dialog->GroupBox3->isVisible());
    EXPECT_TRUE(dialog->GroupBox4->isVisible());
    EXPECT_EQ(dialog->Panel4->text(), u"Semestre de Referência"_s);
    EXPECT_EQ(dialog->combomes->count(), 2);
    EXPECT_EQ(dialog->combomes->itemText(1), u"2 - Julho a Dezembro"_s);
    // mkpath creates the pictures folder when it is missing; the picture shows the half-year
    // state.
    QDir().mkpath(QStringLiteral(ZOBRIA_PICTURES_DIR));
    dialog->grab().save(QStringLiteral(ZOBRIA_PICTURES_DIR "/TFrmRGF01_ENTE.png"));
}

// Each missing choice is named and nothing is computed.
TEST_F(Rgf1DialogTest, MissingChoices)
{
    // No month chosen: "Especifique o Mês!".
    EXPECT_FALSE(print().has_value());
    // Four-month mode with no period: "Especifique o Quadrimestre!".
    consortium(0);
    EXPECT_FALSE(print().has_value());
    // Half-year mode with no period: "Especifique o Semestre!".
    dialog->OPItems.at(1)->click();
    EXPECT_FALSE(print().has_value());
    // Consortium off and February chosen, but the "Unidade Gestora" scope has no entity: the
    // fourth message.
    dialog->cbPrefConsorcioPublico->click();
    dialog->cbref->setCurrentIndex(1);
    dialog->rbEntidadeItems.at(3)->click();
    EXPECT_FALSE(print().has_value());
    EXPECT_EQ(messageTexts(),
              (QStringList {u"Especifique o Mês!"_s, u"Especifique o Quadrimestre!"_s,
                            u"Especifique o Semestre!"_s, u"Especifique uma Unidade Gestora!"_s}));
    EXPECT_EQ(messages.messages().last().type, Message::Type::Information);
    EXPECT_TRUE(calculations.empty());
}

TEST_F(Rgf1DialogTest, SecondFourMonthPeriodComputesAugust)
{
    consortium(0);
    // Index 1 is the second four-month period, May to August; its last month, 08, becomes MES.
    dialog->combomes->setCurrentIndex(1);
    EXPECT_FALSE(print().has_value());
    ASSERT_EQ(calculations.size(), 1u);
    EXPECT_EQ(calculations[0].mes, u"08"_s);
    EXPECT_EQ(calculations[0].filtroPeriodo, u"2 - Maio a Agosto"_s);
    EXPECT_EQ(calculations[0].layout, u"N"_s);
    EXPECT_EQ(calculations[0].divisor, 1);
    EXPECT_EQ(dialog->periodoImpresso(), u"Mês de Referência 08 - Agosto"_s);
}

// The entity code is used whole, with the entity's type; the header names the scope's entity.
TEST_F(Rgf1DialogTest, ScopesAndTheirHeaders)
{
    // February; chooseEntity("101 - ") then yields ENTIDADE "101", without the " - " and the name
    // that follow it in the list item.
    dialog->cbref->setCurrentIndex(1);
    chooseEntity(u"101 - "_s);
    print();
    dialog->rbEntidadeItems.at(2)->click();
    print();
    dialog->rbEntidadeItems.at(1)->click();
    print();
    ASSERT_EQ(calculations.size(), 3u);
    EXPECT_EQ(calculations[0].tipoEntidade, u"UG"_s);
    EXPECT_EQ(calculations[0].entidade, u"101"_s);
    EXPECT_EQ(calculations[0].tipoUG, u"8"_s);
    EXPECT_EQ(calculations[0].filtroPeriodo, QString());
    // Scope button 2 gives "L" and button 1 gives "E"; with consortium off the period filter stays
    // empty.
    EXPECT_EQ(calculations[1].tipoEntidade, u"L"_s);
    EXPECT_EQ(calculations[2].tipoEntidade, u"E"_s);
    // Read after the last print, made with scope button 1.
    EXPECT_EQ(dialog->entidadeImpressa(), u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s);
    // Leaving the "Unidade Gestora" scope hides the entity list again.
    EXPECT_FALSE(dialog->EdtEntidade->isVisible());
}

TEST_F(Rgf1DialogTest, HeaderOfOneEntityAndOfTheChamber)
{
    dialog->cbref->setCurrentIndex(1);
    chooseEntity(u"101 - "_s);
    print();
    // For UG 101 the header names the fund, not the municipality.
    EXPECT_EQ(dialog->entidadeImpressa(), u"FUNDO DE PREVIDÊNCIA DOS SERVIDORES"_s);
    dialog->rbEntidadeItems.at(2)->click();
    print();
    EXPECT_EQ(dialog->entidadeImpressa(), u"CÂMARA MUNICIPAL DE VEREADORES"_s);
}

// A print of the standard layout's rows through the dialog, then the same report to PDF/A and
// xlsx.
TEST_F(Rgf1DialogTest, TheReportOverStandardRows)
{
    // Real calculation forced to the standard layout "S"; its result decides whether the preview
    // opens.
    dialog->calcula = [](TDM_RGF_ANEXO1 &anexo) {
        anexo.LAYOUT_STN = u"S"_s;
        return anexo.CALCULA_ANEXO_RGF1(true);
    };
    dialog->cbref->setCurrentIndex(1);
    const std::optional<PageModel> shown = print();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->pages.size(), 1);
    // The standard layout fills only the expense rows; the RCL and limit sets stay empty.
    EXPECT_EQ(dialog->CDSRel.RecordCount(), 16);
    EXPECT_EQ(dialog->CDSRCL.RecordCount(), 0);
    EXPECT_EQ(dialog->CdsLimites.RecordCount(), 0);
    EXPECT_TRUE(messages.messages().isEmpty());
    // Keyed by text, so when a text appears twice only its last occurrence's weight is kept.
    std::map<QString, bool> bold;
    for (const PageText &text : shown->pages.first().texts)
        bold[text.text] = text.font.bold;
    EXPECT_TRUE(bold.at(u"DESPESA BRUTA COM PESSOAL(I)"_s));
    EXPECT_TRUE(bold.at(u"    Pessoal Ativo"_s));
    EXPECT_FALSE(bold.at(u"        Obrigações Patronais"_s));
    EXPECT_TRUE(bold.at(u"7.800,00"_s));
    EXPECT_FALSE(bold.at(u"4.980,00"_s));
    EXPECT_TRUE(bold.at(u"Mês de Referência 02 - Fevereiro"_s));

    ClientDataSetPipeline rel(dialog->CDSRel);
    ClientDataSetPipeline rcl(dialog->CDSRCL);
    ClientDataSetPipeline limites(dialog->CdsLimites);
    // Rewinds the master set, which the preview left at its end, so the report starts at the first
    // row.
    dialog->CDSRel.First();
    // The pipelines go in the order expense rows, RCL, limits, logo, as in the other report test
    // below.
    Rgf1EnteReport relatorio(dialog->CDSRel, {&rel, &rcl, &limites, &dm.ppLogo}, false,
                             dialog->entidadeImpressa(), dialog->periodoImpresso());
    relatorio.report().settings() = houseReportSettings();
    const PageModel model = ReportLayout::layout(relatorio.report());
    EXPECT_EQ(model.pages.size(), 1);
    const QString folder = TestEnvironment::newFolder();
    QString error;
    ASSERT_TRUE(PdfExporter::write(model, relatorio.report().settings(), folder + u"/rgf.pdf"_s,
                                   &error))
            << error.toStdString();
    // pdfinfo -meta prints the XMP metadata; part 1 with conformance B is PDF/A-1b.
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/rgf.pdf"_s}).toStdString();
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    EXPECT_THAT(runTool(u"pdfinfo"_s, {folder + u"/rgf.pdf"_s}).toStdString(),
                testing::ContainsRegex("Pages: +1"));
    // -layout keeps the columns on their lines, and "-" sends the text to standard output.
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/rgf.pdf"_s, u"-"_s}).toStdString();
    for (const char *expected :
         {"ANEXO II - DEMONSTRATIVO DA DESPESA COM PESSOAL", "Mês de Referência 02 - Fevereiro",
          "PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO", "Valor Contábil",
          "DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)", "4.980,00", "2.820,00"})
        EXPECT_THAT(text, testing::HasSubstr(expected));
    ASSERT_TRUE(XlsxExporter::write(model, relatorio.report().settings(), folder + u"/rgf.xlsx"_s,
                                    &error))
            << error.toStdString();
    // unzip -p writes the named sheet member to standard output without extracting it.
    const std::string sheet
            = runTool(u"unzip"_s, {u"-p"_s, folder + u"/rgf.xlsx"_s, u"xl/worksheets/sheet1.xml"_s})
                      .toStdString();
    // A styled cell holding the plain number 4980 shows the value was stored as a number, not as
    // the text "4.980,00".
    EXPECT_THAT(sheet, testing::ContainsRegex("s=\"[0-9]+\"><v>4980</v></c>"));
    EXPECT_THAT(sheet, testing::ContainsRegex("s=\"[0-9]+\"><v>7800</v></c>"));
}

// escopo indexes rbEntidadeItems; entidade is read only for button 3.
struct RsScopeCase
{
    // Button of rbEntidade, and for "Unidade Gestora" the entity's list prefix.
    int escopo;
    const char *entidade;
    // Alert, prudential and maximum: values and percentages of the RCL 85000.
    std::array<std::array<double, 2>, 3> limites;
};

// The limits are shares of 85000. Whole entity: 60% = 51000 maximum, 95% of it (57%) = 48450
// prudential, 90% of it (54%) = 45900 alert. Button 1: 54% maximum, so 48.6% = 41310 and 51.3% =
// 43605. Button 2: 6% = 5100. UG 101 takes button 1's limits.
const RsScopeCase rsScopes[] = {
        {0, "", {{{45900, 54}, {48450, 57}, {51000, 60}}}},
        {1, "", {{{41310, 48.6}, {43605, 51.3}, {45900, 54}}}},
        {2, "", {{{4590, 5.4}, {4845, 5.7}, {5100, 6}}}},
        {3, "101 - ", {{{41310, 48.6}, {43605, 51.3}, {45900, 54}}}},
};

// Brazilian format with two decimals, e.g. 85000 -> "85.000,00" and 57 -> "57,00", matching the
// printed texts.
QString brl(double value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2);
}

// The RS layout through the dialog: February 2020 in each scope, then the second four-month
// period of a consortium municipality (August). The stored annex III RCL of 100000 becomes line
// 50's 90000 (line 51 > 0) less line 53's 5000; lines 60 to 64 print with the scope's limits.
// The period's consortium accounts (May to August) leave out the first half-year's account.
TEST_F(Rgf1DialogTest, RsLimitLinesOfEveryScopeAndAConsortiumPeriod)
{
    // Real calculation; the layout is whatever the dialog set.
    dialog->calcula = [](TDM_RGF_ANEXO1 &anexo) {
        return anexo.CALCULA_ANEXO_RGF1(true);
    };
    // Rows are written for both printed months, February and August, so each print finds its own
    // month's RCL.
    for (const QString &mes : {u"02"_s, u"08"_s}) {
        const std::array<std::pair<int, int>, 4> anexo3 {
                {{50, 90000}, {51, 10}, {52, 100000}, {53, 5000}}};
        for (const auto &[codigo, total] : anexo3)
            databases.current().run(u"INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                                    u"TIPO_RELATORIO, TOTAL) VALUES (%1, '%2', '2020', 'N', "
                                    u"'RCL', %3)"_s.arg(codigo)
                                            .arg(mes)
                                            .arg(total));
    }
    databases.current().run(uR"(
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('853240201001', 'A');
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('853240103001', 'A');
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('853240102001', 'A');
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('853240201001', 1, 1, 0, 50);
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('853240103001', 1, 2, 0, 30);
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('853240102001', 1, 3, 0, 7);
    )"_s);
    // A failed ASSERT inside the lambda leaves only the lambda, so the loop still goes on to the
    // next scope.
    const auto expectLimitLines
            = [this](const PageModel &shown, const std::array<std::array<double, 2>, 3> &limites) {
                  ASSERT_EQ(shown.pages.size(), 1);
                  QStringList printed;
                  for (const PageText &text : shown.pages.first().texts)
                      printed << text.text;
                  ASSERT_EQ(dialog->CDSRCL.RecordCount(), 1);
                  EXPECT_EQ(dialog->CDSRCL.FieldByName(u"CODIGO"_s).AsInteger(), 60);
                  EXPECT_DOUBLE_EQ(dialog->CDSRCL.FieldByName(u"VALOR"_s).AsFloat(), 85000);
                  EXPECT_TRUE(dialog->CDSRCL.FieldByName(u"PERC"_s).IsNull());
                  EXPECT_TRUE(printed.contains(u"RECEITA CORRENTE LÍQUIDA - RCL"_s));
                  EXPECT_TRUE(printed.contains(u"85.000,00"_s));
                  ASSERT_EQ(dialog->CdsLimites.RecordCount(), 4);
                  ClientDataSet &lines = dialog->CdsLimites;
                  lines.First();
                  EXPECT_EQ(lines.FieldByName(u"CODIGO"_s).AsInteger(), 61);
                  const double dtp = lines.FieldByName(u"VALOR"_s).AsFloat();
                  EXPECT_GT(dtp, 0);
                  EXPECT_NEAR(lines.FieldByName(u"PERC"_s).AsFloat(), dtp / 85000 * 100, 0.005);
                  // The three following rows must come in order: alert, prudential, maximum.
                  for (const auto &[valor, perc] : limites) {
                      lines.Next();
                      EXPECT_DOUBLE_EQ(lines.FieldByName(u"VALOR"_s).AsFloat(), valor);
                      EXPECT_DOUBLE_EQ(lines.FieldByName(u"PERC"_s).AsFloat(), perc);
                  }
                  for (lines.First(); !lines.Eof(); lines.Next()) {
                      SCOPED_TRACE(lines.FieldByName(u"CODIGO"_s).AsInteger());
                      EXPECT_TRUE(printed.contains(lines.FieldByName(u"DESCRICAO"_s).AsString()));
                      EXPECT_TRUE(printed.contains(brl(lines.FieldByName(u"VALOR"_s).AsFloat())));
                      EXPECT_TRUE(printed.contains(brl(lines.FieldByName(u"PERC"_s).AsFloat())));
                  }
              };
    // If Locate fails, the EXPECT records it and the value read is that of the current row.
    const auto line53 = [this] {
        EXPECT_TRUE(dialog->CDSRel.Locate(u"CODIGO"_s, {Value(53)}));
        return dialog->CDSRel.FieldByName(u"VALOR"_s).AsFloat();
    };

    // February stays chosen for every scope below.
    dialog->cbref->setCurrentIndex(1);
    for (const RsScopeCase &scope : rsScopes) {
        SCOPED_TRACE(scope.escopo);
        if (scope.escopo == 3)
            chooseEntity(QString::fromLatin1(scope.entidade));
        else
            dialog->rbEntidadeItems.at(scope.escopo)->click();
        const std::optional<PageModel> shown = print();
        ASSERT_TRUE(shown.has_value());
        expectLimitLines(*shown, scope.limites);
        // The RS layout fills 39 expense rows, against 16 in the standard one.
        EXPECT_EQ(dialog->CDSRel.RecordCount(), 39);
    }
    // Every account of January and February.
    EXPECT_DOUBLE_EQ(line53(), 80);

    // Back to the whole entity before turning consortium mode on, so the August print uses
    // rsScopes[0]'s limits.
    dialog->rbEntidadeItems.at(0)->click();
    consortium(0);
    dialog->combomes->setCurrentIndex(1);
    const std::optional<PageModel> shown = print();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(dialog->periodoImpresso(), u"Mês de Referência 08 - Agosto"_s);
    expectLimitLines(*shown, rsScopes[0].limites);
    // January's and February's accounts of the period; March's account is not one of them.
    EXPECT_DOUBLE_EQ(line53(), 80);
    EXPECT_TRUE(messages.messages().isEmpty()) << messageTexts().join(u'\n').toStdString();
    // A description wider than its column wraps onto a second line, whole.
    QStringList printedLines;
    for (const PageText &text : shown->pages.first().texts)
        printedLines << text.text.trimmed();
    EXPECT_TRUE(
            printedLines.join(u' ').contains(u"Reformas dos Militares (com recursos do RPPS)"_s));

    const QString folder = TestEnvironment::newFolder();
    QString error;
    // Exports the shown page model directly with the house settings, without building a report
    // first.
    ASSERT_TRUE(PdfExporter::write(*shown, houseReportSettings(), folder + u"/rs.pdf"_s, &error))
            << error.toStdString();
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/rs.pdf"_s}).toStdString();
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    // The newline anchors the count, so "Pages: 12" would not match.
    EXPECT_THAT(runTool(u"pdfinfo"_s, {folder + u"/rs.pdf"_s}).toStdString(),
                testing::ContainsRegex("Pages: +1\n"));
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/rs.pdf"_s, u"-"_s}).toStdString();
    for (const char *expected : {"Mês de Referência 08 - Agosto", "RECEITA CORRENTE LÍQUIDA - RCL",
                                 "TOTAL DA DESPESA COM PESSOAL", "LIMITE MÁXIMO (IX)", "85.000,00",
                                 "45.900,00", "48.450,00", "51.000,00", "57,00"})
        EXPECT_THAT(text, testing::HasSubstr(expected));
    ASSERT_TRUE(XlsxExporter::write(*shown, houseReportSettings(), folder + u"/rs.xlsx"_s, &error))
            << error.toStdString();
    const std::string sheet
            = runTool(u"unzip"_s, {u"-p"_s, folder + u"/rs.xlsx"_s, u"xl/worksheets/sheet1.xml"_s})
                      .toStdString();
    for (const char *value : {"85000", "45900", "48450", "51000"})
        EXPECT_THAT(sheet, testing::ContainsRegex(std::string("<v>") + value + "</v>"));
}

// The RS rows the dialog picks: the expense lines, the RCL line 60 and lines 61 to 64, with the
// RS headings and totals in bold.
TEST_F(Rgf1DialogTest, TheLimitTablesOfTheStateRows)
{
    ClientDataSet rel;
    ClientDataSet rcl;
    ClientDataSet limites;
    // The expense set gets no PERC field; only the RCL and limit sets do.
    const auto make = [](ClientDataSet &dataSet, bool perc) {
        dataSet.AddFieldDef({.name = u"DESCRICAO"_s, .type = FieldType::String, .size = 250});
        dataSet.AddFieldDef({.name = u"VALOR"_s, .type = FieldType::Float});
        dataSet.AddFieldDef({.name = u"CODIGO"_s, .type = FieldType::Integer});
        if (perc)
            dataSet.AddFieldDef({.name = u"PERC"_s, .type = FieldType::Float});
        dataSet.CreateDataSet();
    };
    make(rel, false);
    make(rcl, true);
    make(limites, true);
    // A perc of nullopt leaves PERC null; rows of rel must pass nullopt, since rel has no PERC
    // field.
    const auto add = [](ClientDataSet &dataSet, int codigo, const QString &text, double valor,
                        std::optional<double> perc) {
        dataSet.Append();
        dataSet.FieldByName(u"CODIGO"_s).SetAsInteger(codigo);
        dataSet.FieldByName(u"DESCRICAO"_s).SetAsString(text);
        dataSet.FieldByName(u"VALOR"_s).SetAsFloat(valor);
        if (perc)
            dataSet.FieldByName(u"PERC"_s).SetAsFloat(*perc);
        dataSet.Post();
    };
    add(rel, 35, u"DESPESA TOTAL"_s, 1000, std::nullopt);
    add(rel, 36, u"  Pessoal"_s, 600, std::nullopt);
    add(rcl, 60, u"RECEITA CORRENTE LÍQUIDA"_s, 20000, std::nullopt);
    add(limites, 61, u"DESPESA TOTAL COM PESSOAL"_s, 1000, 5);
    add(limites, 64, u"LIMITE MÁXIMO"_s, 10800, 54);
    rel.First();
    // Opened before the report that receives dm.ppLogo is laid out.
    dm.cdsLogo.Open();
    ClientDataSetPipeline pRel(rel);
    ClientDataSetPipeline pRcl(rcl);
    ClientDataSetPipeline pLimites(limites);
    Rgf1EnteReport relatorio(rel, {&pRel, &pRcl, &pLimites, &dm.ppLogo}, false, u"ENTIDADE"_s,
                             u"Mês de Referência 12 - Dezembro"_s);
    relatorio.report().settings() = houseReportSettings();
    const PageModel model = ReportLayout::layout(relatorio.report());
    ASSERT_EQ(model.pages.size(), 1);
    std::map<QString, bool> bold;
    for (const PageText &text : model.pages.first().texts)
        bold[text.text] = text.font.bold;
    EXPECT_TRUE(bold.at(u"DESPESA TOTAL"_s));
    EXPECT_FALSE(bold.at(u"  Pessoal"_s));
    EXPECT_TRUE(bold.at(u"20.000,00"_s));
    EXPECT_FALSE(bold.at(u"10.800,00"_s));
    EXPECT_FALSE(bold.at(u"54,00"_s));
    EXPECT_TRUE(bold.at(u"%"_s));
}

} // namespace
