/*
 * Drives the RGF annex dialogs as a user would: clicking branch radio buttons, choosing periods,
 * pressing Escape and clicking Imprimir. It then checks captions, the printed texts, the recorded
 * messages and the dialog's state. The print helper arms a 20 ms timer before the click, so it can
 * catch the report preview once it becomes the active modal widget, copy its page model and close
 * it. The fixture's texts helper then flattens that model into a list. The parameterized suite
 * repeats annex VI and VII printing for the executive, the legislative branch and the pension
 * scheme, on data extended by rgf_operacoes.sql.
 */
#include "RgfFixture.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/ReportPreview.h"
#include "reports/TDMRGF_DividaConsolidada.h"
#include "reports/screens/GradientTitle.h"
#include "reports/screens/TFrmRGFDispCaixa.h"
#include "reports/screens/TFrmRGF_DividaConsolidada.h"
#include "reports/screens/TFrmRGF_Garantia.h"
#include "reports/screens/TFrmRGF_OperCredito.h"
#include "reports/screens/TFrmRGF_Restos.h"
#include "shell/TfrmAguardeVista.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

class RgfDialogTest : public RgfFixture
{
protected:
    // Lets subclasses add data scripts; the plain tests use only the fixture's base data.
    explicit RgfDialogTest(const QStringList &extraScripts = {})
        : RgfFixture(extraScripts)
    { }

    // Clicks the button; the preview that opens is read and closed, after checking that the
    // wait form is gone. No value when no preview opened.
    std::optional<PageModel> print(QWidget &dialog, QPushButton *button)
    {
        std::optional<PageModel> shown;
        QTimer watcher;
        watcher.setInterval(20);
        // The timer is started before the click so it keeps firing while the click is still being
        // handled, including inside any event loop the preview runs while shown; polling stops at
        // the first preview found, so only one model is taken.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
                // By the time the preview is up, no wait form may remain among the dialog's
                // children.
                EXPECT_TRUE(dialog.findChildren<TfrmAguardeVista *>().isEmpty());
                shown = preview->pageModel();
                watcher.stop();
                preview->close();
            }
        });
        watcher.start();
        QTest::mouseClick(button, Qt::LeftButton);
        // Delivers events still pending after the click returns, so a preview shown without
        // blocking the click is still caught.
        QApplication::processEvents();
        return shown;
    }

    // Compares the full caption exactly and returns the first match, or null when no radio button
    // has that text.
    static QRadioButton *radio(QWidget &dialog, const QString &text)
    {
        for (QRadioButton *button : dialog.findChildren<QRadioButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    static QStringList items(QComboBox *combo)
    {
        QStringList all;
        for (int i = 0; i < combo->count(); ++i)
            all << combo->itemText(i);
        return all;
    }
};

TEST_F(RgfDialogTest, TheBranchDialogsShowTheirCaptionsAndBranches)
{
    TFrmRGFDispCaixa caixa(dm);
    TFrmRGF_Garantia garantia(dm);
    EXPECT_EQ(caixa.windowTitle(), u"Anexo III"_s);
    EXPECT_EQ(caixa.PnTitulo->text(), u"Demonstrativo da Disponibilidade de Caixa"_s);
    EXPECT_EQ(garantia.windowTitle(), u"Anexo V"_s);
    EXPECT_EQ(garantia.PnTitulo->text(),
              u"Demonstrativo da Garantia e Contragarantia de Valores"_s);
    for (RgfRamoDialog *dialog :
         {static_cast<RgfRamoDialog *>(&caixa), static_cast<RgfRamoDialog *>(&garantia)}) {
        EXPECT_EQ(dialog->RgFiltroEntidade->title(), u"Filtro Entidade"_s);
        // Each dialog starts at position 0 and offers the legislative and pension-scheme branches
        // among its radio buttons.
        EXPECT_EQ(dialog->posicao(), 0);
        EXPECT_NE(radio(*dialog, u"Poder Legislativo"_s), nullptr);
        EXPECT_NE(radio(*dialog, u"RPPS"_s), nullptr);
        EXPECT_EQ(dialog->BtnImprimir->text(), u"&Imprimir"_s);
        EXPECT_EQ(dialog->BtnFechar->text(), u"Fechar"_s);
    }
}

TEST_F(RgfDialogTest, CashOfTheChosenBranchReachesThePreview)
{
    TFrmRGFDispCaixa dialog(dm);
    dialog.show();
    QTest::mouseClick(radio(dialog, u"Poder Legislativo"_s), Qt::LeftButton);
    const std::optional<PageModel> shown = print(dialog, dialog.BtnImprimir);
    ASSERT_TRUE(shown.has_value());
    const QStringList printed = texts(*shown);
    // The legislative cash report prints 650,00 twice, and choosing that radio leaves
    // TIPO_ENTIDADE at L.
    EXPECT_TRUE(printed.contains(u"CÂMARA MUNICIPAL DE VEREADORES"_s));
    EXPECT_EQ(printed.count(u"650,00"_s), 2);
    EXPECT_EQ(dialog.TIPO_ENTIDADE, u"L"_s);
    EXPECT_TRUE(dialog.isVisible());
    // An empty sink shows the print went through without any message.
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(RgfDialogTest, GuaranteesOfThePensionSchemeReachThePreview)
{
    TFrmRGF_Garantia dialog(dm);
    dialog.show();
    QTest::mouseClick(radio(dialog, u"RPPS"_s), Qt::LeftButton);
    const std::optional<PageModel> shown = print(dialog, dialog.BtnImprimir);
    ASSERT_TRUE(shown.has_value());
    const QStringList printed = texts(*shown);
    EXPECT_TRUE(printed.contains(u"INSTITUTO DE PREVIDÊNCIA MUNICIPAL"_s));
    EXPECT_EQ(printed.count(u"50,00"_s), 2);
}

TEST_F(RgfDialogTest, AFailingQueryTakesTheWaitFormAndLeavesTheDialogOpen)
{
    // Dropping ORDCAI makes the cash query fail when the button is clicked.
    databases.current().run(u"DROP TABLE ORDCAI"_s);
    TFrmRGFDispCaixa dialog(dm);
    dialog.show();
    // QAbstractButton::click does nothing on a disabled button, so these guards keep the expected
    // throw from being missed for the wrong reason.
    ASSERT_TRUE(dialog.BtnImprimir->isVisible());
    ASSERT_TRUE(dialog.BtnImprimir->isEnabled());
    // The button's click runs the handler at once, so what it throws reaches the assertion.
    EXPECT_THROW(dialog.BtnImprimir->click(), DatabaseError);
    // Even though the handler threw, no wait form may be left as a child of the dialog.
    EXPECT_TRUE(dialog.findChildren<TfrmAguardeVista *>().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RgfDialogTest, EscClosesEachDialog)
{
    TFrmRGFDispCaixa caixa(dm);
    TFrmRGF_DividaConsolidada divida(dm);
    TFrmRGF_Garantia garantia(dm);
    for (QDialog *dialog : {static_cast<QDialog *>(&caixa), static_cast<QDialog *>(&divida),
                            static_cast<QDialog *>(&garantia)}) {
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
        // Escape reaches QDialog's reject, so the dialog closes with the Rejected result.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

TEST_F(RgfDialogTest, AnEmptyPeriodWarnsAndDropsTheListDown)
{
    TFrmRGF_DividaConsolidada dialog(dm);
    dialog.show();
    EXPECT_EQ(dialog.PnTitulo->text(), u"Demonstrativo da Dívida Consolidada"_s);
    EXPECT_EQ(items(dialog.CbPeriodo),
              QStringList({u"1 - Janeiro  a  Abril"_s, u"2 - Maio a  Agosto"_s,
                           u"3 - Setembro  a  Dezembro"_s}));
    // -1 means no period is chosen, which is the state that makes printing refuse below.
    EXPECT_EQ(dialog.CbPeriodo->currentIndex(), -1);
    // With no period the click opens no preview and records exactly one warning instead.
    EXPECT_FALSE(print(dialog, dialog.BtnImprimir).has_value());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text, u"Especifique o Quadrimestre!"_s);
    EXPECT_EQ(messages.messages().first().type, Message::Type::Warning);
    // The combo's list is left open after the warning, so it is hidden again before the next step.
    EXPECT_TRUE(dialog.CbPeriodo->view()->isVisible());
    dialog.CbPeriodo->hidePopup();

    QTest::mouseClick(radio(dialog, u"Semestre"_s), Qt::LeftButton);
    EXPECT_EQ(dialog.LblPeriodo->text(), u"Semestre de Referência"_s);
    EXPECT_EQ(items(dialog.CbPeriodo),
              QStringList({u"1 - Janeiro  a  Junho"_s, u"2 - Julho a  Dezembro"_s}));
    EXPECT_FALSE(print(dialog, dialog.BtnImprimir).has_value());
    // The message list still holds the first warning, so the newest one is read from its end.
    EXPECT_EQ(messages.texts().last(), u"Especifique o Semestre!"_s);
    dialog.CbPeriodo->hidePopup();
}

TEST_F(RgfDialogTest, ASwitchEmptiesThePeriod)
{
    TFrmRGF_DividaConsolidada dialog(dm);
    dialog.show();
    // A period chosen under one kind is cleared by switching to the other kind, in both
    // directions.
    dialog.CbPeriodo->setCurrentIndex(1);
    QTest::mouseClick(radio(dialog, u"Semestre"_s), Qt::LeftButton);
    EXPECT_EQ(dialog.CbPeriodo->currentIndex(), -1);
    dialog.CbPeriodo->setCurrentIndex(0);
    QTest::mouseClick(radio(dialog, u"Quadrimestre"_s), Qt::LeftButton);
    EXPECT_EQ(dialog.LblPeriodo->text(), u"Quadrimestre de Referência"_s);
    EXPECT_EQ(items(dialog.CbPeriodo),
              QStringList({u"1 - Janeiro  a  Abril"_s, u"2 - Maio  a  Agosto"_s,
                           u"3 - Setembro  a  Dezembro"_s}));
    EXPECT_EQ(dialog.CbPeriodo->currentIndex(), -1);
}

TEST_F(RgfDialogTest, TheFirstHalfYearReachesThePreview)
{
    TFrmRGF_DividaConsolidada dialog(dm);
    dialog.show();
    EXPECT_EQ(dialog._Ano, 2019);
    QTest::mouseClick(radio(dialog, u"Semestre"_s), Qt::LeftButton);
    // Index 0 under Semestre ends up as Combo 1 on the dialog's data module, with the open year
    // 2019 as Ano.
    dialog.CbPeriodo->setCurrentIndex(0);
    const std::optional<PageModel> shown = print(dialog, dialog.BtnImprimir);
    ASSERT_TRUE(shown.has_value());
    const QStringList printed = texts(*shown);
    EXPECT_TRUE(printed.contains(u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s));
    EXPECT_EQ(printed.count(u"15.000,00"_s), 3);
    EXPECT_EQ(printed.count(u"11.000,00"_s), 1);
    EXPECT_EQ(dialog.SEMESTRAL, u"S"_s);
    ASSERT_NE(dialog._DMRGF_Div(), nullptr);
    EXPECT_EQ(dialog._DMRGF_Div()->Combo, u"1"_s);
    EXPECT_EQ(dialog._DMRGF_Div()->Ano(), u"2019"_s);
}

// ---- Annexes VI and VII ----

struct RamoCase
{
    // Shown text of the branch's radio button; it also gives the test name, e.g. Poder Legislativo
    // becomes PoderLegislativo.
    const char *radio;
    const char *entidade;
    // Figures of the branch in the preview: annex VI's III, annex VII's cash total.
    const char *limite;
    const char *caixa;
};

class OperacoesDialogTest : public RgfDialogTest, public testing::WithParamInterface<RamoCase>
{
protected:
    OperacoesDialogTest()
        : RgfDialogTest({u"rgf_operacoes.sql"_s})
    { }

    // Returns an empty list when no preview opened, so the caller's contains checks then fail too;
    // EXPECT is used because googletest allows ASSERT only in functions returning void.
    QStringList imprime(RgfRamoDialog &dialog)
    {
        dialog.show();
        QTest::mouseClick(radio(dialog, QString::fromUtf8(GetParam().radio)), Qt::LeftButton);
        const std::optional<PageModel> shown = print(dialog, dialog.BtnImprimir);
        EXPECT_TRUE(shown.has_value());
        return shown ? texts(*shown) : QStringList();
    }
};

TEST_P(OperacoesDialogTest, CreditOperationsOfTheBranchReachThePreview)
{
    TFrmRGF_OperCredito dialog(dm);
    EXPECT_EQ(dialog.windowTitle(), u"Anexo VI"_s);
    EXPECT_EQ(dialog.PnTitulo->text(), u"Demonstrativo das Operações de Crédito"_s);
    const QStringList printed = imprime(dialog);
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().entidade)));
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().limite)))
            << printed.join(u'/').toStdString();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_P(OperacoesDialogTest, UnpaidCommitmentsOfTheBranchReachThePreview)
{
    TFrmRGF_Restos dialog(dm);
    EXPECT_EQ(dialog.windowTitle(), u"Anexo VII"_s);
    EXPECT_EQ(dialog.PnTitulo->text(), u"Demonstrativo dos Restos a Pagar"_s);
    const QStringList printed = imprime(dialog);
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().entidade)));
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().caixa)))
            << printed.join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Ramos, OperacoesDialogTest,
        testing::Values(RamoCase {"Poder Executivo", "PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO",
                                  "1.700,00", "615,94"},
                        RamoCase {"Poder Legislativo", "CÂMARA MUNICIPAL DE VEREADORES", "370,00",
                                  "650,00"},
                        RamoCase {"RPPS", "INSTITUTO DE PREVIDÊNCIA MUNICIPAL", "0,00",
                                  "2.000,00"}),
        [](const testing::TestParamInfo<RamoCase> &info) {
            // Spaces are removed because googletest test names may hold only letters, digits and
            // underscores.
            return QString::fromUtf8(info.param.radio).remove(u' ').toStdString();
        });

TEST_F(RgfDialogTest, EscClosesTheAnnexVIAndVIIDialogs)
{
    TFrmRGF_OperCredito operacoes(dm);
    TFrmRGF_Restos restos(dm);
    for (QDialog *dialog : {static_cast<QDialog *>(&operacoes), static_cast<QDialog *>(&restos)}) {
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
    }
}

} // namespace
