#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "WaitFormText.h"

#include "shell/AccountingDatabase.h"
#include "shell/AppException.h"
#include "shell/KovalParamIni.h"
#include "shell/ProgramTermination.h"
#include "shell/TFrmNumContabil.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Journal = std::map<QString, int>;

// The renumbering screen over the journal of control_numbers.sql.
class ControlNumberScreenTest : public ScreenFixture
{
protected:
    ControlNumberScreenTest()
        : ScreenFixture({QStringLiteral("control_numbers.sql")})
    { }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        screen = std::make_unique<TFrmNumContabil>();
        screen->show();
    }

    void TearDown() override
    {
        screen.reset();
        ScreenFixture::TearDown();
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Month 1 to 12; "E" for an entity, "G" for a group; the code as typed.
    void choose(int month, const char *mode, const QString &code)
    {
        child<QComboBox>("ComboMes")->setCurrentIndex(month - 1);
        const bool group = QLatin1String(mode) == QLatin1String("G");
        child<QComboBox>("cbSeqPadPor")->setCurrentIndex(group ? 1 : 0);
        child<QLineEdit>(group ? "edgrupo" : "edEmpresa")->setText(code);
    }

    Journal journal() const
    {
        Query query(dm->Conexao, QStringLiteral("SELECT BALCO, SEQ_SAGRES FROM CONDIA_TCE"));
        query.execute();
        Journal lines;
        while (query.next())
            lines[query.value(0).toString()] = query.value(1).toInt();
        return lines;
    }

    // The lines whose number changed, as "L1=1", by line.
    static QStringList changes(const Journal &before, const Journal &after)
    {
        QStringList changed;
        for (const auto &[line, number] : after) {
            if (before.at(line) != number)
                changed.append(line + u'=' + QString::number(number));
        }
        return changed;
    }

    // Presses "Confirmar" as the clerk does: a hidden or disabled button does nothing.
    void pressConfirmar()
    {
        QPushButton *ok = child<QPushButton>("BtnOk");
        EXPECT_TRUE(ok->isVisible());
        if (ok->isVisible())
            ok->click();
    }

    // The end of the program leaves every event loop until the application's own loop has run;
    // it is run once here so the next cases can open dialogs.
    void confirmExpectingTheEnd()
    {
        EXPECT_THROW(pressConfirmar(), ProgramTermination);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    std::unique_ptr<TFrmNumContabil> screen;
};

struct RenumberCase
{
    const char *name;
    const char *setUp; // statements run before the click
    int month;
    const char *mode;
    const char *code;
    const char *refusal; // empty when the month is renumbered
    QStringList changes;
};

const QString success
        = QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!");

TEST_F(ControlNumberScreenTest, RenumbersTheMonthOrRefusesIt)
{
    const RenumberCase cases[] = {
            // L3's kind 0 counts as 1: one number for the three lines of one entry.
            {"january from 1", "", 1, "E", "1", "", {"L1=1", "L2=1", "L3=1", "L4=2"}},
            // January ends at 57; the entry without key ("NC") sorts after K3.
            {"after 57, 58", "", 2, "E", "1", "", {"L5=59", "L6=58"}},
            // March has no line: April follows February's 61, not 0; the event holds a quote.
            {"after an empty month", "", 4, "E", "1", "", {"L7=62"}},
            {"trava in March refuses April",
             "UPDATE TABEMPRESA SET TRAVA = '2019-03-31' WHERE EMPRESA = 1",
             4,
             "E",
             "1",
             "Diário Razão não Lançado para o Mês",
             {}},
            {"trava in March takes March",
             "UPDATE TABEMPRESA SET TRAVA = '2019-03-31' WHERE EMPRESA = 1",
             3,
             "E",
             "1",
             "",
             {}},
            {"travadiario in May refuses April",
             "UPDATE TABEMPRESA SET TRAVADIARIO = '2019-05-31' WHERE EMPRESA = 1",
             4,
             "E",
             "1",
             "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta "
             "travado até 31/05/2019",
             {}},
            {"travadiario in May takes May",
             "UPDATE TABEMPRESA SET TRAVADIARIO = '2019-05-31' WHERE EMPRESA = 1",
             5,
             "E",
             "1",
             "",
             {"L11=62"}},
            {"a group's second member without books",
             "UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = 2",
             1,
             "G",
             "1",
             "Diário Razão não lançado para a Entidade",
             {}},
            // Type 3 has no unit type: its entry sorts first and takes number 1 as any other;
            // FUNDO FUNDEB of type 1 is "03", after the chamber's "02".
            {"a group by unit type",
             "",
             1,
             "G",
             "2",
             "",
             {"L1=2", "L10=1", "L2=2", "L3=2", "L4=3", "L8=4", "L9=5"}},
            {"an empty group",
             "",
             1,
             "G",
             "3",
             "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!",
             {}},
            {"a typed condition as entity",
             "",
             1,
             "E",
             "1' OR '1'='1",
             "Diário Razão não lançado para a Entidade",
             {}},
            {"a typed condition as group",
             "",
             1,
             "G",
             "1' OR '1'='1",
             "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!",
             {}},
    };
    for (const RenumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (*c.setUp)
            run(QString::fromUtf8(c.setUp));
        const Journal before = journal();
        choose(c.month, c.mode, QString::fromUtf8(c.code));
        if (*c.refusal) {
            pressConfirmar();
            EXPECT_EQ(shownTexts(), QStringList {QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(child<QPushButton>("BtnOk")->isEnabled());
        } else {
            confirmExpectingTheEnd();
            EXPECT_EQ(shownTexts(), QStringList {success});
        }
        EXPECT_EQ(changes(before, journal()), c.changes);
    }
}

// The clerk picks February and entity 1 with the keyboard and confirms: lines without a kind of
// entry are grouped as the others are (by date, event and key; a null kind sorts first) and every
// line of the month gets a number, with none skipped after January's 57.
TEST_F(ControlNumberScreenTest, EveryLineOfTheMonthGetsANumberWithoutGaps)
{
    run(QStringLiteral(
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, EVENTO, CHAVE) VALUES "
            "(1, 'L12', '2019-02-01', NULL, 'E3', 'K3');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, EVENTO, CHAVE) VALUES "
            "(1, 'L13', '2019-02-01', NULL, 'E3', 'K3');"
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, EVENTO, CHAVE, SEQ_SAGRES) VALUES "
            "(1, 'L14', '2019-02-03', NULL, NULL, 'K4', 70)"));
    const Journal before = journal();
    showActive(*screen);
    auto *month = child<QComboBox>("ComboMes");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_Down);
    QTest::keyClick(month, Qt::Key_Down);
    auto *mode = child<QComboBox>("cbSeqPadPor");
    mode->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mode, Qt::Key_Down);
    auto *entity = child<QLineEdit>("edEmpresa");
    QTest::mouseClick(entity, Qt::LeftButton);
    typeText(entity, QStringLiteral("1"));
    ASSERT_EQ(month->currentText(), QStringLiteral("02 - FEVEREIRO"));
    ASSERT_EQ(mode->currentText(), QStringLiteral("ENTIDADE"));

    EXPECT_THROW(pressConfirmar(), ProgramTermination);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_EQ(shownTexts(), QStringList {success});
    // L5 and L6 happen to keep the numbers they had.
    const Journal after = journal();
    const Journal february {{"L12", 58}, {"L13", 58}, {"L14", 59}, {"L5", 61}, {"L6", 60}};
    for (const auto &[line, number] : february)
        EXPECT_EQ(after.at(line), number) << line.toStdString();
    EXPECT_EQ(changes(before, after), (QStringList {"L12=58", "L13=58", "L14=59"}));
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NULL"))
                      .toInt64(),
              0);
}

TEST_F(ControlNumberScreenTest, ChecksMonthAndOwnerFirst)
{
    pressConfirmar();
    child<QComboBox>("ComboMes")->setCurrentIndex(0);
    pressConfirmar();
    child<QComboBox>("cbSeqPadPor")->setCurrentIndex(1);
    pressConfirmar();
    EXPECT_EQ(shownTexts(),
              (QStringList {QStringLiteral("Informe o Mês!!!"),
                            QStringLiteral("Informe a Entidade Contábil!"),
                            QStringLiteral("Informe o Grupo de Entidade Contábil!")}));
    EXPECT_TRUE(child<QGroupBox>("PAINELGRUPO")->isVisibleTo(screen.get()));
    EXPECT_FALSE(child<QGroupBox>("PAINELEMPRESA")->isVisibleTo(screen.get()));
}

// An error on the way rolls every number of the month back; "Confirmar", "Cancelar" and the month
// take input again, so that the clerk can try again or leave.
TEST_F(ControlNumberScreenTest, AnErrorMidwayLeavesTheMonthUnchanged)
{
    run(QStringLiteral("CREATE EXCEPTION E_NUMERO 'numero recusado'"));
    // One statement with its own semicolons, so not through run().
    Query(dm->Conexao, QStringLiteral("CREATE TRIGGER T_NUMERO FOR CONDIA_TCE BEFORE UPDATE AS "
                                      "BEGIN IF (NEW.SEQ_SAGRES = 2) THEN EXCEPTION E_NUMERO; END"))
            .execute();
    const Journal before = journal();
    choose(1, "E", QStringLiteral("1"));
    EXPECT_THROW(pressConfirmar(), DatabaseError);
    EXPECT_EQ(changes(before, journal()), QStringList());
    EXPECT_TRUE(child<QPushButton>("BtnOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("BtnCancel")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("ComboMes")->isEnabled());
    EXPECT_EQ(child<QProgressBar>("ProgTotal")->value(), 1);
}

// A colleague's open edit holds one of January's journal lines of entity 1 while the clerk
// renumbers the month. Once the monitoring shows the renumbering waiting, the wait form names the
// month's lines; the colleague keeps the line: the renumbering ends within its bound in the
// locked-record text naming them, and no number of the month changes.
TEST_F(ControlNumberScreenTest,
       ARenumberingOnALineAnotherUserHoldsShowsItsWaitAndEndsInTheLockedRecordText)
{
    const ShortLockWait shortWait(KovalParamIni::path(), 3);
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    const Journal before = journal();
    choose(1, "E", QStringLiteral("1"));
    HeldRows holder(colleague, QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES "
                                              "WHERE BALCO = 'L4'"));
    const WaitingWriteWatch watch(colleague, QStringLiteral("CONDIA_TCE"));
    const WaitFormText shownWhileWaiting(watch);

    try {
        pressConfirmar();
        ADD_FAILURE() << "the renumbering ended without an error";
    } catch (const DatabaseError &) {
        // As the application's event dispatch hands it on.
        handleUncaughtException(screen.get(), std::current_exception());
    }

    EXPECT_EQ(shownWhileWaiting.text(),
              QStringLiteral("Aguardando a liberação do registro (lançamentos "
                             "do mês 1 da entidade 1), em uso por outro "
                             "usuário..."));
    EXPECT_EQ(frmAguardeVista, nullptr);
    ASSERT_EQ(sink->messages().size(), 1) << shownTexts().join(u'|').toStdString();
    const QString shown = sink->messages().last().text;
    EXPECT_TRUE(shown.contains(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em "
                                              "uso por outro usuário.\r\rVerifique, ou tente "
                                              "mais tarde.\r\rRegistro: lançamentos do mês 1 "
                                              "da entidade 1")))
            << shown.toStdString();
    holder.rollback();
    EXPECT_EQ(changes(before, journal()), QStringList());
}

} // namespace
