#include "googletest.h"

#include "ModalWindows.h"
#include "TestEnvironment.h"

#include "ProgramScreens.h"
#include "SampleMunicipality.h"

#include "controls/TEvNumEdit.h"
#include "platform/report/ReportPreview.h"
#include "reports/screens/TFrmRelOutros.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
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

// The way the program takes to annex V on the sample: side bar "Outros" shows the stored
// parameters (8.500 inhabitants, 25.322,25 and 4.500,00 a month); the list's row prints them
// with the council's subsidy of the three months booked (3 x 45.000,00).
TEST(Anexo5SampleTest, OutrosShowsTheStoredParametersAndPrintsAnnexV)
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
        window.findChild<QToolButton *>(u"btnRelOutros"_s)->click();
        QCoreApplication::processEvents();
        ASSERT_NE(FrmRelOutros, nullptr);
        EXPECT_EQ(FrmRelOutros->edHabitantes->text(), u"8500"_s);
        EXPECT_EQ(FrmRelOutros->edSubsDepEstadual[12]->text(), u"25322,25"_s);
        EXPECT_EQ(FrmRelOutros->edSubsFixVereador[0]->text(), u"4500,00"_s);

        QString texts;
        ModalWindows::whenOpened<ReportPreview>(u"the preview"_s, [&texts](ReportPreview &preview) {
            for (const Page &page : preview.pageModel().pages)
                for (const PageText &text : page.texts)
                    texts += text.text + u'\n';
            preview.reject();
        });
        QTreeWidget *list = FrmRelOutros->ListView1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
        // 25.322,25 x 20 % = 5.064,45, above the 4.500,00 fixed: no excess.
        for (const QString &expected :
             {u"ANEXO V - LIMITE DE REMUNERAÇÃO DOS VEREADORES"_s, u"20% sobre (A)"_s,
              u"25.322,25"_s, u"5.064,45"_s, u"4.500,00"_s, u"SUBSÍDIOS DE VEREADORES"_s,
              u"135.000,00"_s, u"TOTAL I - RECEITA TOTAL DO MUNICÍPIO"_s})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << '\n'
                                                  << texts.toStdString();
        window.findChild<QMdiArea *>()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm = nullptr;
    }
    ModuleCatalog::clearFactories();
    ProgramFolder::reset();
}

} // namespace
