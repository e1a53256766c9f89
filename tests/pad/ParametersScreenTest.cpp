/*
 * Tests the PAD parameters screen against the single KOVAL_PARAM row the fixture inserts. Each
 * test builds and shows the form with showScreen, edits widgets by simulated keys, confirms or
 * cancels, then checks the table through stored() and the shown messages through sink. The form
 * lives in the fixture's screen member and is destroyed before the base fixture tears down.
 */
#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "WaitFormText.h"

#include "pad/TdmPAD.h"
#include "pad/screens/TFrmParametros.h"
#include "shell/AccountingDatabase.h"
#include "shell/KovalParamIni.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The parameters screen over a parameter row of municipality VALDORA, shown and active.
class ParametersScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The row exists before any form is built, so showScreen reads it; the test that needs an
        // empty table deletes it first.
        run(QStringLiteral("INSERT INTO KOVAL_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, "
                           "LICANO, MUNICIPIO, CONTRATO_PAD, CONTRATO_LICITACON) VALUES ('V', "
                           "'R', 'S', '000', '2018', 'VALDORA', 'N', 'C')"));
    }

    void TearDown() override
    {
        // The form is released first, while the base fixture's setup is still in place.
        screen.reset();
        ScreenFixture::TearDown();
    }

    void showScreen()
    {
        // Each call replaces the previous form, so every tender-year case starts from a fresh form
        // over what is stored.
        screen = std::make_unique<TFrmParametros>();
        showActive(*screen);
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        // The check does not stop the test: a missing widget is reported by its object name and
        // the null pointer is still returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void retype(const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(name);
        // Selecting all and pressing Backspace clears the old text as a user would, so typing
        // "2020" over "2018" gives "2020", not "20182020".
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }

    void confirm() { child<QPushButton>("BtnOk")->click(); }

    Value stored(const char *column) const
    {
        // Reads the table itself, not the form; the tests keep exactly one row, so one value
        // answers.
        return single(QStringLiteral("SELECT %1 FROM KOVAL_PARAM").arg(QLatin1String(column)));
    }

    std::unique_ptr<TFrmParametros> screen;
};

TEST_F(ParametersScreenTest, ShowsTheRowWithItsCaptionsAndHints)
{
    showScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("PARÂMETROS"));
    EXPECT_EQ(child<QComboBox>("CTA_DISPDBComboBox")->currentText(), QStringLiteral("R"));
    EXPECT_EQ(child<QComboBox>("CAD_RELAC_FICHADBComboBox")->currentText(), QStringLiteral("S"));
    EXPECT_EQ(child<QLineEdit>("edMascOrcamentaria")->text(), QStringLiteral("000"));
    EXPECT_EQ(child<QLineEdit>("LICANODBEdit")->text(), QStringLiteral("2018"));
    EXPECT_EQ(child<QLineEdit>("MUNICIPIODBEdit")->text(), QStringLiteral("VALDORA"));
    EXPECT_EQ(child<QComboBox>("CONTRATO_PADDBComboBox")->currentText(), QStringLiteral("N"));
    EXPECT_EQ(child<QLineEdit>("LICANODBEdit")->maxLength(), 4);
    EXPECT_EQ(child<QLineEdit>("MUNICIPIODBEdit")->toolTip(),
              QStringLiteral("Informe o Nome do Município, Exemplo : LUMBERA"));
    EXPECT_EQ(child<QComboBox>("CAD_RELAC_FICHADBComboBox")->toolTip(),
              QStringLiteral("Informe (S) para Sim ou (N) para Não"));
    EXPECT_EQ(child<QLabel>("Label2")->text(),
              QStringLiteral("Unidade orçamentária vinculada á ficha ? Utilize (S) para Sim ou (N) "
                             "para Não"));
    // Showing the form already puts the parameter dataset into edit.
    EXPECT_EQ(dmPAD->cdsParam.DataSetState(), ClientDataSet::State::Edit);
}

TEST_F(ParametersScreenTest, TenderYearHasFourDigitsOrNone)
{
    struct Case
    {
        const char *typed;
        bool saved;
    };
    // Only digits count: letters or a blank of four characters are refused as a short year is.
    const Case cases[] = {{"2019", true},  {"", true},      {"201", false},
                          {"abcd", false}, {"20 9", false}, {"-201", false}};
    for (const Case &c : cases) {
        showScreen();
        retype("LICANODBEdit", QString::fromLatin1(c.typed));
        // Counted after retyping, so only messages raised by confirming are compared.
        const qsizetype before = sink->messages().size();
        confirm();
        // A saved year closes the form; a refused one leaves it open.
        EXPECT_EQ(screen->isVisible(), !c.saved) << c.typed;
        if (c.saved) {
            EXPECT_EQ(sink->messages().size(), before) << c.typed;
            // The cases run in order: "2019" is stored, then "" stores a blank year, so every
            // refused case after them finds an empty value.
            EXPECT_EQ(stored("LICANO").toString(), QString::fromLatin1(c.typed));
            continue;
        }
        ASSERT_EQ(sink->messages().size(), before + 1);
        EXPECT_EQ(sink->messages().last().text, QStringLiteral("Informe o ano com 4 dígitos !"));
        EXPECT_EQ(sink->messages().last().type, Message::Type::Information);
        EXPECT_EQ(stored("LICANO").toString(), QString());
    }
    // The blank year is stored as NULL, and none of the refused cases that follow it changes that.
    EXPECT_TRUE(stored("LICANO").isNull());
}

TEST_F(ParametersScreenTest, MunicipalityIsStoredTrimmedInCapitalsWithoutAccents)
{
    showScreen();
    retype("MUNICIPIODBEdit", QStringLiteral("  são joão do sul  "));
    // Capitals appear while typing, but the spaces and accents stay until the save: "  são joão do
    // sul  " is stored as "SAO JOAO DO SUL".
    EXPECT_EQ(child<QLineEdit>("MUNICIPIODBEdit")->text(), QStringLiteral("  SÃO JOÃO DO SUL  "));
    auto *contrato = child<QComboBox>("CONTRATO_PADDBComboBox");
    contrato->setFocus();
    // Moves the selection one item up from "N"; the stored "C" below shows which item that is.
    QTest::keyClick(contrato, Qt::Key_Up);
    confirm();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(stored("MUNICIPIO").toString(), QStringLiteral("SAO JOAO DO SUL"));
    EXPECT_EQ(stored("CONTRATO_PAD").toString(), QStringLiteral("C"));
    // The columns the screen does not show keep their values.
    EXPECT_EQ(stored("SIAPC").toString(), QStringLiteral("V"));
    EXPECT_EQ(stored("CONTRATO_LICITACON").toString(), QStringLiteral("C"));
    // Still one row, so confirming updated the row rather than adding one.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_PARAM")).toInt64(), 1);
}

TEST_F(ParametersScreenTest, RefusedSaveShowsTheErrorAndKeepsTheForm)
{
    showScreen();
    // Another user changes the row after the form read it.
    run(QStringLiteral("UPDATE KOVAL_PARAM SET RUBZEROS = '00'"));
    retype("LICANODBEdit", QStringLiteral("2020"));
    confirm();
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().first().text, QStringLiteral("Erro ao Gravar o Regitro!!!"));
    EXPECT_EQ(sink->messages().first().type, Message::Type::Error);
    EXPECT_TRUE(screen->isVisible());
    // The refused save leaves no transaction open, and neither LICANO nor the other user's
    // RUBZEROS is overwritten.
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(stored("LICANO").toString(), QStringLiteral("2018"));
    EXPECT_EQ(stored("RUBZEROS").toString(), QStringLiteral("00"));
}

TEST_F(ParametersScreenTest, CancelarDropsTheChanges)
{
    showScreen();
    retype("edMascOrcamentaria", QStringLiteral("00000"));
    child<QPushButton>("BtnCancel")->click();
    EXPECT_FALSE(screen->isVisible());
    // Cancelling rejects the dialog and discards the pending edit, so the dataset holds no
    // changes.
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(stored("RUBZEROS").toString(), QStringLiteral("000"));
    EXPECT_EQ(dmPAD->cdsParam.ChangeCount(), 0);
}

TEST_F(ParametersScreenTest, WithoutARowConfirmarInsertsOne)
{
    run(QStringLiteral("DELETE FROM KOVAL_PARAM"));
    showScreen();
    auto *conta = child<QComboBox>("CTA_DISPDBComboBox");
    // With no row, the combo starts with nothing selected; Key_Down then picks the first item,
    // which the test expects to be stored as "R".
    EXPECT_EQ(conta->currentIndex(), -1);
    conta->setFocus();
    QTest::keyClick(conta, Qt::Key_Down);
    retype("MUNICIPIODBEdit", QStringLiteral("lumbera"));
    confirm();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_PARAM")).toInt64(), 1);
    EXPECT_EQ(stored("CTA_DISP").toString(), QStringLiteral("R"));
    EXPECT_EQ(stored("MUNICIPIO").toString(), QStringLiteral("LUMBERA"));
}

// A colleague's open edit holds the parameter row while the clerk confirms a new tender year.
// Once the monitoring shows the save waiting, the wait form names the parameters; the colleague
// keeps the row: the save ends within its bound in the locked-record text naming them, then the
// screen's own refusal, nothing stored and the form still open.
TEST_F(ParametersScreenTest,
       ConfirmarOnARowAnotherUserHoldsShowsItsWaitAndEndsInTheLockedRecordText)
{
    // Shortens the lock wait configured in the parameters ini for this test, so the save gives up
    // within the test's run.
    const ShortLockWait shortWait(KovalParamIni::path(), 3);
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    showScreen();
    retype("LICANODBEdit", QStringLiteral("2020"));
    // A second connection's update of the row to its own value holds the row's lock until
    // rollback.
    HeldRows holder(colleague, QStringLiteral("UPDATE KOVAL_PARAM SET LICANO = LICANO"));
    const WaitingWriteWatch watch(colleague, QStringLiteral("KOVAL_PARAM"));
    // Captures the wait form's text at the moment the watch sees the save waiting on KOVAL_PARAM.
    const WaitFormText shownWhileWaiting(watch);

    QTest::mouseClick(child<QPushButton>("BtnOk"), Qt::LeftButton);

    EXPECT_EQ(shownWhileWaiting.text(),
              QStringLiteral("Aguardando a liberação do registro (parâmetros "
                             "do PAD), em uso por outro usuário..."));
    // The wait form is gone once the save has given up.
    EXPECT_EQ(frmAguardeVista, nullptr);
    // The locked-record text comes first, then the screen's own save error, in that order.
    EXPECT_EQ(shownTexts(),
              (QStringList {QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso "
                                           "por outro usuário.\r\rVerifique, ou tente mais "
                                           "tarde.\r\rRegistro: parâmetros do PAD"),
                            QStringLiteral("Erro ao Gravar o Regitro!!!")}));
    EXPECT_TRUE(screen->isVisible());
    // The lock is released only after the checks, so nothing the clerk typed could have been
    // stored while it was held.
    holder.rollback();
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(stored("LICANO").toString(), QStringLiteral("2018"));
}

} // namespace
