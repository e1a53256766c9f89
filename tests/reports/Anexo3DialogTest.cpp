#include "AccountListFile.h"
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
#include "reports/RclAnexo3Linhas.h"
#include "reports/RclAnexo3Report.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "reports/screens/TFrmRREO_RCL_Anexo3.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Clicks "&Imprimir"; the preview that opens is read and closed. No value when none opened.
std::optional<PageModel> print(TFrmRREO_RCL_Anexo3 &dialog)
{
    return previewOfPress(dialog.BtnImprimir);
}

// The fixture's databases (the client in RS).
class Anexo3DialogTest : public testing::Test
{
protected:
    Anexo3DialogTest()
        : databases({u"basic.sql"_s, u"anexo3.sql"_s}, FiscalDatabases::PreviousYear::Present,
                    {u"basic.sql"_s, u"anexo3_anterior.sql"_s})
    {
        databases.current().run(u"update CADCLI set MEXER = '2020'"_s);
        databases.attach(dm);
    }

    RecordingMessageSink messages;
    FiscalDatabases databases;
    Tdm dm;
};

TEST_F(Anexo3DialogTest, AMonthMustBeChosen)
{
    TFrmRREO_RCL_Anexo3 dialog(dm);
    dialog.show();
    ASSERT_EQ(dialog.combomes->count(), 12);
    EXPECT_EQ(dialog.combomes->itemText(0), u"01 - Janeiro"_s);
    EXPECT_EQ(dialog.combomes->itemText(2), u"03 - Março"_s);
    EXPECT_EQ(dialog.combomes->itemText(11), u"12 - Dezembro"_s);
    // No month is chosen when the dialog opens and none can be typed, so the first press must
    // warn.
    EXPECT_EQ(dialog.combomes->currentIndex(), -1);
    EXPECT_FALSE(dialog.combomes->isEditable());

    EXPECT_FALSE(print(dialog).has_value());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text, u"Especifique o Mês!"_s);
    EXPECT_EQ(messages.messages().first().type, Message::Type::Warning);
    // The dialog's picture is saved under ZOBRIA_PICTURES_DIR, which mkpath creates first when it
    // is absent.
    QDir().mkpath(QStringLiteral(ZOBRIA_PICTURES_DIR));
    dialog.grab().save(QStringLiteral(ZOBRIA_PICTURES_DIR "/TFrmRREO_RCL_Anexo3.png"));
}

TEST_F(Anexo3DialogTest, AStateWithoutLayoutPrintsOneBlankPage)
{
    databases.current().run(u"update CADCLI set EST = 'SC'"_s);
    TFrmRREO_RCL_Anexo3 dialog(dm);
    dialog.show();
    dialog.combomes->setCurrentIndex(2);
    const std::optional<PageModel> shown = print(dialog);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->pages.size(), 1);
    // The preview still opens with one page, but no rows are computed and no warning is given.
    EXPECT_EQ(dialog.CDSRCL.RecordCount(), 0);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Notes whether the program had read the client's or the logo's record when a wait form first
// showed.
class WaitFormWatch : public QObject
{
public:
    explicit WaitFormWatch(Tdm &dm)
        : m_dm(dm)
    {
        qApp->installEventFilter(this);
    }
    ~WaitFormWatch() override { qApp->removeEventFilter(this); }

    // Empty until the first wait form shows; then true when either record was already open.
    std::optional<bool> readBeforeShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first Show of a TfrmAguardeVista counts; later ones leave the recorded answer
        // alone.
        if (event->type() == QEvent::Show && qobject_cast<TfrmAguardeVista *>(watched)
            && !readBeforeShown)
            readBeforeShown = m_dm.qrCliente.Active() || m_dm.cdsLogo.Active();
        // Returning false lets each event reach its object as before.
        return false;
    }

private:
    Tdm &m_dm;
};

// On the first press the wait form is up before anything is read, and gone when the preview is.
TEST_F(Anexo3DialogTest, TheWaitFormShowsBeforeTheFirstRead)
{
    // Both datasets are closed first, so Active reports only a read done during the press.
    dm.qrCliente.Close();
    dm.cdsLogo.Close();
    TFrmRREO_RCL_Anexo3 dialog(dm);
    dialog.show();
    dialog.combomes->setCurrentIndex(2);
    // Made after the month is chosen, so only the press is watched.
    WaitFormWatch watch(dm);
    ASSERT_TRUE(print(dialog).has_value());
    ASSERT_TRUE(watch.readBeforeShown.has_value());
    EXPECT_FALSE(*watch.readBeforeShown);
    // The logo is read during the press, and no wait form is left among the dialog's children once
    // the preview is back.
    EXPECT_TRUE(dm.cdsLogo.Active());
    EXPECT_TRUE(dialog.findChildren<TfrmAguardeVista *>().isEmpty());
}

// The rows the dialog prints: a gain on line 51 (the RS layout's loss to FUNDEB) as 0, a loss or
// nothing as computed; in code order, without the month-label row.
TEST_F(Anexo3DialogTest, ThePrintedRowsZeroAGainOnLine51AndLeaveOutTheLabels)
{
    // A positive 250 is a gain and prints as 0; -250, a loss, and 0 print as computed.
    for (const double computedTotal : {250.0, -250.0, 0.0}) {
        SCOPED_TRACE(computedTotal);
        TDM_RREO_ANEXO3 anexo(dm.Conexao, dm.ConexaoAnt, u"03"_s, u"S"_s, false, 1, false, false);
        ASSERT_TRUE(anexo.CALCULA_ANEXO3(QString(), true));
        ClientDataSet &lines = anexo.cdsGeral;
        lines.Append();
        lines.FieldByName(u"CODIGO"_s).SetAsInteger(51);
        lines.FieldByName(u"FILTRO"_s).SetAsString(u"SQL"_s);
        lines.FieldByName(u"MES12"_s).SetAsFloat(computedTotal);
        lines.FieldByName(u"TOTAL"_s).SetAsFloat(computedTotal);
        lines.Post();
        // zeraPerdaFundeb works on the annex's cdsGeral before copia reads it, so rows sees the
        // zeroed line.
        RclAnexo3Linhas::zeraPerdaFundeb(anexo);
        ClientDataSet rows;
        RclAnexo3Linhas::copia(lines, rows);

        // The 34 computed rows plus the appended one, less the code 0 label row, leave 34.
        EXPECT_EQ(rows.RecordCount(), 34);
        QList<int> codes;
        for (rows.First(); !rows.Eof(); rows.Next())
            codes << rows.FieldByName(u"CODIGO"_s).AsInteger();
        EXPECT_EQ(codes.first(), 1);
        EXPECT_FALSE(codes.contains(0));
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
        const double printed = computedTotal > 0 ? 0 : computedTotal;
        ASSERT_TRUE(rows.Locate(u"CODIGO"_s, {Value(51)}));
        EXPECT_DOUBLE_EQ(rows.FieldByName(u"TOTAL"_s).AsFloat(), printed);
        EXPECT_DOUBLE_EQ(rows.FieldByName(u"MES12"_s).AsFloat(), printed);
        ASSERT_TRUE(rows.Locate(u"CODIGO"_s, {Value(29)}));
        EXPECT_DOUBLE_EQ(rows.FieldByName(u"TOTAL"_s).AsFloat(), 3545);
    }
}

// The standard layout's rows as the dialog prints them: one column of totals.
TEST_F(Anexo3DialogTest, TheReportOverStandardRows)
{
    TDM_RREO_ANEXO3 anexo(dm.Conexao, dm.ConexaoAnt, u"03"_s, u"S"_s, false, 1, false, false);
    ASSERT_TRUE(anexo.CALCULA_ANEXO3(QString(), true));
    // The report's header reads the client and the logo through dm's pipelines, so both are opened
    // before the layout.
    dm.cdsCliente.Open();
    dm.cdsLogo.Open();
    ClientDataSet rows;
    // The rows are copied into a second dataset, indexed by CODIGO and stripped of the label row,
    // as the dialog prints them.
    rows.LoadPacket(anexo.cdsGeral.ToPacket());
    rows.SetIndexFieldNames(u"CODIGO"_s);
    ASSERT_TRUE(rows.Locate(u"CODIGO"_s, {Value(0)}));
    rows.Delete();
    ClientDataSetPipeline pipeline(rows);
    RclAnexo3Report relatorio(rows, pipeline, dm.ppCliente, dm.ppLogo, false,
                              u"Mês de Referência 03 - Março"_s);
    // houseReportSettings replaces the report's own settings, so the layout and both exports use
    // the same ones.
    relatorio.report().settings() = houseReportSettings();
    const PageModel model = ReportLayout::layout(relatorio.report());
    EXPECT_EQ(model.pages.size(), 1);
    // Code 1 and code 3 print bold, code 2 regular.
    std::map<QString, bool> bold;
    for (const PageText &text : model.pages.first().texts)
        bold[text.text] = text.font.bold;
    EXPECT_TRUE(bold.at(u"RECEITAS CORRENTES (I) "_s));
    EXPECT_TRUE(bold.at(u"    IPTU "_s));
    EXPECT_FALSE(bold.at(u"  Impostos, Taxas e Contribuições de Melhoria"_s));
    // 4.545,00 is code 1's total, printed bold like its caption.
    EXPECT_TRUE(bold.at(u"4.545,00"_s));

    const QString folder = TestEnvironment::newFolder();
    QString error;
    ASSERT_TRUE(PdfExporter::write(model, relatorio.report().settings(), folder + u"/rcl.pdf"_s,
                                   &error))
            << error.toStdString();
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/rcl.pdf"_s}).toStdString();
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/rcl.pdf"_s, u"-"_s}).toStdString();
    for (const char *expected :
         {"MODELO 1 - DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA", "Mês de Referência 03 - Março",
          "PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO", "Valor Contábil",
          "RECEITA CORRENTE LÍQUIDA (I)-(II)", "3.545,00", "4.545,00"})
        EXPECT_THAT(text, testing::HasSubstr(expected));

    ASSERT_TRUE(XlsxExporter::write(model, relatorio.report().settings(), folder + u"/rcl.xlsx"_s,
                                    &error))
            << error.toStdString();
    const std::string sheet
            = runTool(u"unzip"_s, {u"-p"_s, folder + u"/rcl.xlsx"_s, u"xl/worksheets/sheet1.xml"_s})
                      .toStdString();
    // 3545 is code 29's total and 720 code 3's, each in a numeric cell with a style.
    EXPECT_THAT(sheet, testing::ContainsRegex("s=\"[0-9]+\"><v>3545</v></c>"));
    EXPECT_THAT(sheet, testing::ContainsRegex("s=\"[0-9]+\"><v>720</v></c>"));
}

// A PI client of 2020 over the state fixture: its layout reads the PAC/PSF list.
class Anexo3DialogPiauiTest : public testing::Test
{
protected:
    Anexo3DialogPiauiTest()
        : databases({u"basic.sql"_s, u"anexo3_estados.sql"_s},
                    FiscalDatabases::PreviousYear::Present,
                    {u"basic.sql"_s, u"anexo3_estados_anterior.sql"_s})
    {
        databases.current().run(u"update CADCLI set EST = 'PI', MEXER = '2020'"_s);
        databases.attach(dm);
        // The dialog finds the account list in this folder; the destructor resets it so no later
        // test reads from it.
        ProgramFolder::setPath(folder);
    }
    ~Anexo3DialogPiauiTest() override { ProgramFolder::reset(); }

    RecordingMessageSink messages;
    FiscalDatabases databases;
    Tdm dm;
    const QString folder = TestEnvironment::newFolder() + u'/';
};

// The list reaches the database as the user gives it: a file put beside the program. Without
// it the print is refused with the request for the links; with it the same press prints the
// listed links' amounts (0101 and 0202: 746 on line 25) and the file is marked as imported.
TEST_F(Anexo3DialogPiauiTest, PrintsOnceTheListIsPutBesideTheProgram)
{
    TFrmRREO_RCL_Anexo3 dialog(dm);
    dialog.show();
    dialog.combomes->setCurrentIndex(2);
    EXPECT_FALSE(print(dialog).has_value());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text,
              u"Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
              "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF."_s);

    // The list is written only after the refusal, as the file a user puts beside the program, with
    // links 0101 and 0202.
    ASSERT_TRUE(AccountListFile::write(folder + u"DESPSA_PESSOAL_PI.XML"_s, u"0101;0202"_s));
    const std::optional<PageModel> shown = print(dialog);

    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->pages.isEmpty());
    // The second press adds no message; the only one is the refusal.
    EXPECT_EQ(messages.messages().size(), 1);
    ASSERT_TRUE(dialog.CDSRCL.Locate(u"CODIGO"_s, {Value(25)}));
    EXPECT_DOUBLE_EQ(dialog.CDSRCL.FieldByName(u"TOTAL"_s).AsFloat(), 746);
    // The read file is renamed with the _IMPORTADO_ prefix, and nothing else is left in the
    // folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList {u"_IMPORTADO_DESPSA_PESSOAL_PI.XML"_s});
}

} // namespace
