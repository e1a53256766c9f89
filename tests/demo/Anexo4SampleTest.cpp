#include "googletest.h"

#include "ModalWindows.h"
#include "TestEnvironment.h"

#include "ProgramScreens.h"
#include "SampleMunicipality.h"

#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "reports/AnexoLayout.h"
#include "reports/screens/RgfRamoDialog.h"
#include "reports/screens/TFrmAnexo4.h"
#include "reports/screens/TFrmAnexosLC101.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class NoMainWindowData : public MainWindowData
{
public:
    void ensureParameterRow() override { }
    ClientSummary readClient() override { return {}; }
};

QString pageTexts(const PageModel &model)
{
    QStringList lines;
    for (const Page &page : model.pages) {
        for (const PageText &text : page.texts)
            lines << text.text;
    }
    return lines.join(u'\n');
}

// Clicks the menu's row and, in the annex dialog it opens, "&Imprimir": the preview's texts.
template<typename Dialog>
QString printedFromRow(QTreeWidget *list, int row)
{
    QString texts;
    ModalWindows::whenOpened<Dialog>(u"the annex dialog"_s, [&texts](Dialog &dialog) {
        ModalWindows::whenOpened<ReportPreview>(u"the preview"_s, [&texts](ReportPreview &preview) {
            texts = pageTexts(preview.pageModel());
            preview.reject();
        });
        dialog.BtnImprimir->click();
        dialog.reject();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
    return texts;
}

// The way the program takes to RREO annex IV on the sample: side bar "LC 101", the RREO row
// "ANEXO IV", "&Imprimir" with no entity and no dates; the preview shows the sample's figures.
TEST(Anexo4SampleTest, TheMenuPrintsTheSamplesAnnexIV)
{
    const QString folder = TestEnvironment::newFolder() + u"/sample/"_s;
    SampleMunicipality sample(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    ASSERT_TRUE(sample.build({.months = 3, .entities = 2, .rowsPerMonth = 2, .tenders = 1}));
    ProgramFolder::setPath(folder);
    {
        Tdm data;
        dm = &data;
        ProgramScreens::registerAll();
        NoMainWindowData windowData;
        TFrmPrincipalRS window(windowData);
        window.show();
        window.findChild<QToolButton *>(u"btnRelLC101"_s)->click();
        ASSERT_NE(FrmAnexosLC101, nullptr);

        // The sample's capital expenses, summed here on their own.
        Query capital(data.Conexao,
                      u"SELECT SUM(A.VADEM) FROM VIEWLIQ A INNER JOIN DESPES C ON C.PKEMP = "
                      "A.PKEMP INNER JOIN DESDIS B ON B.FICHA = C.FICHA WHERE B.EXTRA = 'N' AND "
                      "COALESCE(SUBSTRING(C.CATEC_ANT FROM 1 FOR 1), C.CATEGORIA) = '4'"_s);
        capital.execute();
        ASSERT_TRUE(capital.next());
        const Decimal capitalTotal = capital.value(0).toDecimal();
        const Decimal totalI(capitalTotal.rescaled(2).scaledValue() - 1000000, 2);
        const QString texts = printedFromRow<TFrmAnexo4>(FrmAnexosLC101->LstRREO, 1);

        // The one capital line carries the whole total; the town hall's loan of 10.000,00 is
        // deducted; 150.000,00 borrowed, less than total I, so no excess.
        for (const QString &expected :
             {u"PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO"_s,
              u"Período de 01/01/2019 a 31/12/2019"_s, u"DESPESAS DE CAPITAL"_s,
              AnexoLayout::texto(capitalTotal), u"EMPRÉSTIMOS CONCEDIDOS"_s, u"-10.000,00"_s,
              AnexoLayout::texto(totalI), u"OPERAÇÕES DE CRÉDITO PARA INVESTIMENTOS"_s,
              u"150.000,00"_s})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << '\n'
                                                  << texts.toStdString();
        dm = nullptr;
    }
    ModuleCatalog::clearFactories();
    ProgramFolder::reset();
}

// Side bar "LC 101", tab "RGF", rows "ANEXO VI" and "ANEXO VII", "&Imprimir" for the executive:
// the previews show the sample's figures (III = 305.500,00 + 105.000,00; the processed unpaid
// commitments of resource 0001, 45.600,00 carried and 18.750,00 of the year).
TEST(Anexo4SampleTest, TheMenuPrintsTheSamplesAnnexesVIAndVII)
{
    const QString folder = TestEnvironment::newFolder() + u"/sample/"_s;
    SampleMunicipality sample(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    ASSERT_TRUE(sample.build({.months = 3, .entities = 2, .rowsPerMonth = 2, .tenders = 1}));
    ProgramFolder::setPath(folder);
    {
        Tdm data;
        dm = &data;
        ProgramScreens::registerAll();
        NoMainWindowData windowData;
        TFrmPrincipalRS window(windowData);
        window.show();
        window.findChild<QToolButton *>(u"btnRelLC101"_s)->click();
        ASSERT_NE(FrmAnexosLC101, nullptr);
        FrmAnexosLC101->PageControl->setCurrentIndex(1);
        const auto printRow = [](int row) {
            return printedFromRow<RgfRamoDialog>(FrmAnexosLC101->LstRGF, row);
        };
        const QString operacoes = printRow(4);
        for (const QString &expected : {u"ANEXO VI - DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"_s,
                                        u"PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO"_s,
                                        u"410.500,00"_s, u"30.000,00"_s, u"12.500,00"_s})
            EXPECT_TRUE(operacoes.contains(expected)) << expected.toStdString();
        const QString restos = printRow(5);
        for (const QString &expected : {u"ANEXO VII - DEMONSTRATIVO DOS RESTOS A PAGAR"_s,
                                        u"45.600,00"_s, u"64.350,00"_s, u"22.000,00"_s})
            EXPECT_TRUE(restos.contains(expected)) << expected.toStdString();
        dm = nullptr;
    }
    ModuleCatalog::clearFactories();
    ProgramFolder::reset();
}

} // namespace
