/*
 * Drives the PAD screen through widgets found by object name, on a fresh installation whose 2019
 * database holds the fixture code lists, and checks the seven code lists from end to end: which
 * list tabs an entity or a group shows, the messages of a refused confirm, include, alter and
 * delete reaching the table, saves the database refuses, and how the edit panel moves keyboard
 * focus. Each test first changes the database if it needs to, then calls showScreen and
 * chooseEntity or chooseGroup before touching a list, because the tabs only show once an owner is
 * chosen. What the screen says is read from the recording sink, and what it stored is read back as
 * text lines through a separate connection. The listControls table ties each list kind to the
 * names of its tab, grid, panel and buttons.
 */
#include "googletest.h"

#include "FixtureInstallation.h"
#include "HeldRows.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"
#include "ShortLockWait.h"
#include "TestEnvironment.h"
#include "WaitBound.h"

#include "pad/PadCodeList.h"
#include "pad/TdmPAD.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "shell/AccountingDatabase.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/KovalParamIni.h"
#include "shell/ProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// The object names of a list's tab, grid, panel, buttons ("BtnIncluir" + buttons) and the
// panel's confirm and cancel buttons.
struct ListControls
{
    // Also the index of this entry in listControls, since controlsOf looks the entry up by kind.
    PadCodeList::Kind kind;
    const char *tab;
    const char *grid;
    const char *panel;
    // Suffix joined to an action name, and not always the tab's word: SubFuncao uses "SubFunc", so
    // its include button is "BtnIncluirSubFunc".
    const char *buttons;
    const char *confirm;
    const char *cancel;
};

// controlsOf indexes this array by Kind, so the entries must stay in the order of the Kind values,
// starting at zero.
const ListControls listControls[] = {
        {PadCodeList::Funcao, "tsFuncao", "dgFuncao", "pnFuncao", "Funcao", "RzBitBtn2",
         "RzBitBtn3"},
        {PadCodeList::Orgao, "tsOrgao", "dgOrgao", "pnOrgao", "Orgao", "RzBitBtn4", "RzBitBtn5"},
        {PadCodeList::Programa, "tsPrograma", "dgPrograma", "pnPrograma", "Programa", "RzBitBtn6",
         "RzBitBtn7"},
        {PadCodeList::ProjAtiv, "tsProjAtiv", "dgProjAtiv", "pnProjAtiv", "ProjAtiv", "RzBitBtn8",
         "RzBitBtn9"},
        {PadCodeList::Rubrica, "tsRubrica", "dgRubrica", "pnRubrica", "Rubrica", "RzBitBtn10",
         "RzBitBtn11"},
        {PadCodeList::SubFuncao, "tsSubFuncoes", "dgSubFuncao", "pnSubFuncoes", "SubFunc",
         "RzBitBtn12", "RzBitBtn13"},
        {PadCodeList::UnidOrcam, "tsUnidOrcam", "dgUnidOrcam", "pnUnidOrcam", "UnidOrc",
         "RzBitBtn14", "RzBitBtn15"},
};

const ListControls &controlsOf(PadCodeList::Kind kind)
{
    // Indexes by the enum value, so the result is only the kind's own entry while listControls
    // keeps the Kind order.
    return listControls[kind];
}

// The screen's text after any failed save; tests compare it exactly, so it must match the screen
// character for character.
const QString saveError = QStringLiteral("Erro ao Gravar o Regitro!!!");

// The PAD screen on the fixture year 2019 with the code lists of codelists.sql.
class PadCodeListTest : public testing::Test
{
protected:
    // Each test gets its own folder, installation and 2019 database built from basic.sql and
    // codelists.sql; the screen itself is made later by showScreen, so a test can drop or create
    // tables before it opens.
    void SetUp() override
    {
        // Removes APPDATA from this process's environment before anything else is set up.
        qunsetenv("APPDATA");
        const QString root = TestEnvironment::newFolder();
        installation = std::make_unique<FixtureInstallation>(
                root + QStringLiteral("/PROGRAMA/"), root, TestEnvironment::fixturesFolder());
        installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
        database = installation->createYearDatabase(
                QStringLiteral("2019"),
                {QStringLiteral("basic.sql"), QStringLiteral("codelists.sql")});
        ProgramFolder::setPath(installation->programFolder());
        sink = std::make_unique<RecordingMessageSink>();
        start = std::make_unique<ProgramStart>();
    }

    // The screen goes first because it was made last, after the program start; then the
    // process-wide program folder and client library name go back to their defaults, so the next
    // test starts from nothing.
    void TearDown() override
    {
        screen.reset();
        start.reset();
        sink.reset();
        installation.reset();
        ProgramFolder::reset();
        FirebirdClientLibrary::resetDefaultName();
    }

    void showScreen()
    {
        // A new screen per call; none of the helpers below works before this, since they all look
        // widgets up on it.
        screen = std::make_unique<TfrmGeraArquivoTXT>();
        screen->show();
    }

    template<typename T>
    T *child(const QString &name) const
    {
        // A missing widget only adds a non-fatal failure naming it; the null pointer is still
        // returned to the caller.
        T *found = screen->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    template<typename T>
    T *child(const char *name) const
    {
        // Lets callers pass the names of listControls and string literals directly.
        return child<T>(QString::fromLatin1(name));
    }

    // Types the entity code and leaves the edit, as the user does.
    void chooseEntity(const QString &code)
    {
        // Qt only moves focus inside an active window, and leaving the edit is a focus change, so
        // the screen is activated and waited for first; a failed wait ends only this helper, not
        // the test.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
        // Index 0 is the entity mode; chooseGroup picks index 1.
        child<QComboBox>("cbGeraPadPor")->setCurrentIndex(0);
        auto *entity = child<QLineEdit>("edEmpresa");
        // Focus first so the typed keys and the Tab go where a user's would; the edit is cleared
        // so an earlier code does not stay in front of the new one.
        entity->setFocus();
        entity->clear();
        QTest::keyClicks(entity, code);
        QTest::keyClick(entity, Qt::Key_Tab);
    }

    void chooseGroup(const QString &code)
    {
        // Unlike chooseEntity, the group code is set directly and the screen's exit handler for
        // the group edit is called by hand instead of moving focus.
        child<QComboBox>("cbGeraPadPor")->setCurrentIndex(1);
        child<QLineEdit>("edgrupo")->setText(code);
        screen->edgrupoExit();
    }

    void showTab(const ListControls &list)
    {
        // The tab is chosen by its widget, not its index, since hidden tabs keep their places
        // among the pages.
        auto *pages = child<QTabWidget>("pgPrincipal");
        pages->setCurrentWidget(child<QWidget>(list.tab));
    }

    QPushButton *button(const char *action, const ListControls &list)
    {
        // For example "BtnAlterar" with the organ list gives "BtnAlterarOrgao".
        return child<QPushButton>(QString::fromLatin1(action) + QString::fromLatin1(list.buttons));
    }

    // isVisible is only true while the panel and every widget above it are shown, so a closed
    // panel reads false.
    bool panelOpen(const ListControls &list) { return child<QWidget>(list.panel)->isVisible(); }

    // Makes the grid row whose columns hold these texts the current one.
    void selectRow(const ListControls &list, const QStringList &leadingColumns)
    {
        auto *grid = child<QTableView>(list.grid);
        const QAbstractItemModel *model = grid->model();
        // The first row whose leading columns all match wins; with {"2019", "01"} it is the first
        // 2019 row of code 01, whatever the later columns hold.
        for (int row = 0; row < model->rowCount(); ++row) {
            bool matches = true;
            // Columns are compared as display strings, one per given text; the columns after the
            // given ones are ignored.
            for (int column = 0; column < leadingColumns.size(); ++column)
                matches = matches
                          && model->index(row, column).data().toString()
                                     == leadingColumns.at(column);
            if (matches) {
                // Column 0 is enough: the current row decides what alter and delete act on.
                grid->setCurrentIndex(model->index(row, 0));
                return;
            }
        }
        // Non-fatal, so the test goes on with whatever row was current before.
        ADD_FAILURE() << "no row " << leadingColumns.join(u'|').toStdString();
    }

    // Fills the panel's controls in field order; a drop-down takes the item of that text, or
    // none when the text is empty.
    void type(const ListControls &list, const QStringList &values)
    {
        // The values follow the list's field order, one per field; a wrong count ends this helper
        // only, and the confirm that follows still runs.
        const PadCodeList &definition = PadCodeList::of(list.kind);
        ASSERT_EQ(values.size(), qsizetype(definition.fields.size()));
        for (std::size_t field = 0; field < definition.fields.size(); ++field) {
            const QString name = definition.fields.at(field).name;
            const QString value = values.at(qsizetype(field));
            // Choice fields are drop-downs named "cb" plus the field name, the rest edits named
            // "ed" plus it; findText gives -1 for a text not in the list, so an unknown text also
            // leaves no item chosen.
            if (definition.fields.at(field).input == PadCodeListInput::Choice) {
                auto *combo = child<QComboBox>(QStringLiteral("cb") + name);
                combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findText(value));
            } else {
                child<QLineEdit>(QStringLiteral("ed") + name)->setText(value);
            }
        }
    }

    // Callers take the sink's size before an action and pass it here, so only that action's
    // messages are compared.
    QStringList shownTexts(qsizetype from = 0) const
    {
        QStringList texts;
        for (const Message &message : sink->messages().mid(from))
            texts.append(message.text);
        return texts;
    }

    // The table's rows, one line each, read through a connection of the test's own.
    QStringList stored(const QString &select) const
    {
        // Reading through another connection shows what the database holds, not what the screen's
        // own dataset shows.
        Connection connection(AccountingDatabase::parameters(database));
        Query query(connection, select);
        query.execute();
        QStringList lines;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column)
                values.append(query.value(column).toString());
            // One line per row, the columns joined by '|', for example "2019|01|GABINETE DO
            // PREFEITO|E|1".
            lines.append(values.join(u'|'));
        }
        return lines;
    }

    QStringList storedOrgans() const
    {
        // Ordered by type, owner, year and code, so entity 1's rows come first, 2018 before 2019,
        // then entity 2's and then the group's; the expected lists of the tests depend on this
        // order.
        return stored(QStringLiteral("SELECT ORGANO, ORGCOD, ORGNOME, ORGTIPO, ORGCODENTGRP FROM "
                                     "KOVAL_ORGAO ORDER BY ORGTIPO, ORGCODENTGRP, ORGANO, ORGCOD"));
    }

    int storedCount(const QString &table) const
    {
        // The table text is pasted after FROM, so a condition can ride along, as in "KOVAL_ORGAO
        // WHERE ORGCOD = '08'"; a count that yields no line reads as 0.
        return stored(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
    }

    std::unique_ptr<FixtureInstallation> installation;
    // What createYearDatabase returned; it is handed to installation->run and
    // AccountingDatabase::parameters to reach the same database.
    QString database;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;
    std::unique_ptr<TfrmGeraArquivoTXT> screen;
};

// The cases run one after another on one screen, so each choice must replace the tabs of the one
// before, not add to them.
TEST_F(PadCodeListTest, OnlyTheListsWithRowsOfTheOwnerHaveATab)
{
    struct Case
    {
        bool group;
        const char *code;
        std::vector<PadCodeList::Kind> tabs;
    };
    // Entity 2 has only organs, group 1 functions and organs, group 2 nothing; entity 1 comes
    // last, after the group with no tab, so every tab must return.
    const Case cases[] = {
            {false, "2", {PadCodeList::Orgao}},
            {true, "1", {PadCodeList::Funcao, PadCodeList::Orgao}},
            {true, "2", {}},
            {false,
             "1",
             {PadCodeList::Funcao, PadCodeList::Orgao, PadCodeList::Programa, PadCodeList::ProjAtiv,
              PadCodeList::Rubrica, PadCodeList::SubFuncao, PadCodeList::UnidOrcam}},
    };
    showScreen();
    auto *pages = child<QTabWidget>("pgPrincipal");
    // Before any owner is chosen no list tab is shown.
    for (const ListControls &list : listControls)
        EXPECT_FALSE(pages->isTabVisible(pages->indexOf(child<QWidget>(list.tab)))) << list.tab;
    for (const Case &c : cases) {
        if (c.group)
            chooseGroup(QString::fromLatin1(c.code));
        else
            chooseEntity(QString::fromLatin1(c.code));
        for (const ListControls &list : listControls) {
            const bool expected
                    = std::find(c.tabs.begin(), c.tabs.end(), list.kind) != c.tabs.end();
            EXPECT_EQ(pages->isTabVisible(pages->indexOf(child<QWidget>(list.tab))), expected)
                    << (c.group ? "group " : "entity ") << c.code << ' ' << list.tab;
        }
    }
    EXPECT_TRUE(sink->messages().isEmpty());

    screen->close();
    // Closing the screen must leave each of the Count lists of the data module closed.
    for (int kind = 0; kind < PadCodeList::Count; ++kind)
        EXPECT_FALSE(dmPAD->codeList(PadCodeList::Kind(kind)).Active()) << kind;
}

TEST_F(PadCodeListTest, ListThatDoesNotOpenIsReportedOnceAndInTheErrorList)
{
    // With one table gone one list cannot open; the test expects one message for the whole
    // opening, not one per list.
    installation->run(database, QStringLiteral("DROP TABLE KOVAL_RUBRICA"));
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const QString message = QStringLiteral("Ocorreu erro na abertura dos arquivos auxiliares!");
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().first().text, message);
    EXPECT_EQ(sink->messages().first().type, Message::Type::Information);
    // The same text also goes to the error list on the screen.
    EXPECT_EQ(child<QPlainTextEdit>("mErro")->toPlainText(), message);
}

// Every check of a list runs, each failure with its own message, and nothing is stored.
TEST_F(PadCodeListTest, ConfirmShowsEveryFailedCheckOfTheListInOrderAndStoresNothing)
{
    struct Case
    {
        PadCodeList::Kind list;
        QStringList typed;
        QStringList messages;
    };
    // The item text of the unit's identifier drop-down, chosen by type().
    const QString unitType = QStringLiteral("04 - Secretaria da Saúde");
    // Expected messages come in field order, one per failed check; for example the organ typed as
    // "19", "" and "SECRETARIA" fails the year's length and the missing code, while the given name
    // adds nothing.
    const Case cases[] = {
            {PadCodeList::Funcao,
             {"", "", ""},
             {"Informe o ano da função !", "Informe o código da função !",
              "Informe o nome da função !"}},
            {PadCodeList::Orgao,
             {"19", "", "SECRETARIA"},
             {"Informe o ano com 4 dígitos !", "Informe o código do orgão !"}},
            {PadCodeList::Orgao, {"2019", "03", ""}, {"Informe o nome do orgão  !"}},
            // A text of blanks counts as empty.
            {PadCodeList::Programa, {"2019", "  ", "PROGRAMA"}, {"Informe o código do programa !"}},
            {PadCodeList::ProjAtiv,
             {"", "", "", ""},
             {"Informe o ano do projeto/atividade !", "Informe o código do projeto\\atividade !",
              "Informe o nome do projeto\\atividade !",
              "Informe o identificador do projeto\\atividade !"}},
            {PadCodeList::Rubrica,
             {"", "", "", "", ""},
             {"Informe o ano da rubrica !", "Informe o código da rubrica !",
              "Informe o nome da rubrica !", "Informe o tipo de nível da rubrica !",
              "Informe o número do nível da rubrica !"}},
            {PadCodeList::Rubrica,
             {"2019", "339039000000000", "SERVIÇOS", "A", ""},
             {"Informe o número do nível da rubrica !"}},
            {PadCodeList::SubFuncao,
             {"201", "", "ADMINISTRAÇÃO"},
             {"Informe o ano com 4 dígitos !", "Informe o código da subfunção !"}},
            {PadCodeList::SubFuncao, {"2019", "123", ""}, {"Informe o nome da subfunção !"}},
            // Too short and failing the check digits.
            {PadCodeList::UnidOrcam,
             {"2019", "03", "01", "OBRAS", unitType, "1234"},
             {"CNPJ Inválido !!!", "CNPJ Inválido !!!"}},
            {PadCodeList::UnidOrcam,
             {"2019", "03", "01", "OBRAS", unitType, "87612826000191"},
             {"CNPJ Inválido !!!"}},
            {PadCodeList::UnidOrcam,
             {"2019", "", "", "", "", ""},
             {"Informe o código do orgão !", "Informe o código da unidade orçamentária !",
              "Informe o nome da unidade orçamentária !",
              "Informe o identificador da unidade orçamentária !",
              "Informe o CNPJ da unidade orçamentária !", "CNPJ Inválido !!!",
              "CNPJ Inválido !!!"}},
            {PadCodeList::UnidOrcam,
             {"", "03", "01", "OBRAS", unitType, "87612826000190"},
             {"Informe o ano da unidade orçamentária !"}},
    };
    showScreen();
    chooseEntity(QStringLiteral("1"));
    // Each case starts from the row count it finds, so the cases need not know what earlier ones
    // did; the cancel at the end is what frees the panel for the next include.
    for (const Case &c : cases) {
        const ListControls &list = controlsOf(c.list);
        const QString table = PadCodeList::of(c.list).table;
        const int rows = storedCount(table);
        showTab(list);
        button("BtnIncluir", list)->click();
        type(list, c.typed);
        const qsizetype before = sink->messages().size();
        child<QPushButton>(list.confirm)->click();
        // The table and the typed values are printed on failure to tell which case it was.
        EXPECT_EQ(shownTexts(before), c.messages)
                << table.toStdString() << ' ' << c.typed.join(u'|').toStdString();
        for (const Message &message : sink->messages().mid(before)) {
            // A failed check is shown as information with no caption, never as an error.
            EXPECT_EQ(message.type, Message::Type::Information);
            EXPECT_TRUE(message.caption.isEmpty());
        }
        // A refused confirm keeps the panel open so the user can correct the values.
        EXPECT_TRUE(panelOpen(list)) << table.toStdString();
        child<QPushButton>(list.cancel)->click();
        EXPECT_FALSE(panelOpen(list));
        EXPECT_EQ(storedCount(table), rows) << table.toStdString();
    }
}

TEST_F(PadCodeListTest, AlteredUnitShowsItsStoredTypeAndConfirmsWithoutANewChoice)
{
    struct Case
    {
        const char *organ;
        const char *shownType;
        const char *storedType;
    };
    // The drop-down shows code and name, for example "12 - Outras", yet the table must keep only
    // "12" after the confirm.
    const Case cases[] = {{"01", "12 - Outras", "12"}, {"02", "01 - Prefeitura Municipal", "01"}};
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::UnidOrcam);
    showTab(list);
    for (const Case &c : cases) {
        selectRow(list, {QStringLiteral("2019"), QString::fromLatin1(c.organ)});
        button("BtnAlterar", list)->click();
        // Opening the alter must choose the stored item in the drop-down, since the confirm below
        // leaves it untouched.
        EXPECT_EQ(child<QComboBox>("cbUNIINDENT")->currentText(), QString::fromLatin1(c.shownType));
        child<QLineEdit>("edUNINOME")->setText(QStringLiteral("UNIDADE ") + c.organ);
        child<QPushButton>(list.confirm)->click();
        EXPECT_FALSE(panelOpen(list));
        // Only the name was changed; the stored type must come out as it went in.
        EXPECT_EQ(stored(QStringLiteral("SELECT UNINOME, UNIINDENT FROM KOVAL_UNIORCAM WHERE "
                                        "UNICOD = '%1'")
                                 .arg(QString::fromLatin1(c.organ))),
                  QStringList(QStringLiteral("UNIDADE %1|%2").arg(c.organ, c.storedType)));
    }
    EXPECT_TRUE(sink->messages().isEmpty());
}

// Include, alter and delete reach the table; the year, code and owner locate the row, so the
// same organ of 2018, of entity 2 and of group 1 stays as it was.
TEST_F(PadCodeListTest, IncludeAlterAndDeleteStoreOnlyTheOwnersRow)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    button("BtnIncluir", list)->click();
    // A new row's year starts with the screen's year, 2019 here.
    EXPECT_EQ(child<QLineEdit>("edORGANO")->text(), QStringLiteral("2019"));
    type(list, {"2019", "07", "SECRETARIA DE OBRAS"});
    child<QPushButton>(list.confirm)->click();

    selectRow(list, {QStringLiteral("2019"), QStringLiteral("01")});
    button("BtnAlterar", list)->click();
    EXPECT_EQ(child<QLineEdit>("edORGNOME")->text(), QStringLiteral("GABINETE DO PREFEITO"));
    child<QLineEdit>("edORGNOME")->setText(QStringLiteral("GABINETE DO PREFEITO MUNICIPAL"));
    child<QPushButton>(list.confirm)->click();
    // Six rows: the fixture's five with the 01 renamed, plus the new 07; the 2018 row, entity 2's
    // and the group's row of code 01 are left as they were.
    EXPECT_EQ(storedOrgans(),
              QStringList({"2018|01|GABINETE DO PREFEITO|E|1",
                           "2019|01|GABINETE DO PREFEITO MUNICIPAL|E|1",
                           "2019|02|SECRETARIA DA FAZENDA|E|1", "2019|07|SECRETARIA DE OBRAS|E|1",
                           "2019|01|CÂMARA MUNICIPAL|E|2", "2019|01|ÓRGÃO CONSOLIDADO|G|1"}));
    EXPECT_TRUE(sink->messages().isEmpty());

    auto *grid = child<QTableView>(list.grid);
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("01")});
    // The sink answers the next question with No, so the first Delete must leave all six rows.
    sink->prepareAnswer(Message::Button::No);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(storedCount(QStringLiteral("KOVAL_ORGAO")), 6);
    sink->prepareAnswer(Message::Button::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    // Two messages: the same question, once for each Delete.
    ASSERT_EQ(sink->messages().size(), 2);
    const Message &question = sink->messages().last();
    EXPECT_EQ(question.text, QStringLiteral("Deseja Realmente Excluir o registro selecionado ?"));
    EXPECT_EQ(question.caption, QStringLiteral("ZOBRIA"));
    EXPECT_EQ(question.type, Message::Type::Confirmation);
    EXPECT_EQ(question.buttons, Message::Button::Yes | Message::Button::No);
    EXPECT_EQ(storedOrgans(),
              QStringList({"2018|01|GABINETE DO PREFEITO|E|1", "2019|02|SECRETARIA DA FAZENDA|E|1",
                           "2019|07|SECRETARIA DE OBRAS|E|1", "2019|01|CÂMARA MUNICIPAL|E|2",
                           "2019|01|ÓRGÃO CONSOLIDADO|G|1"}));
    // The three rows entity 1 still has are 2018|01, 2019|02 and 2019|07.
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

// The translator explains the refusal, then the save error; the row stays in the open panel
// for correction and is stored once corrected.
TEST_F(PadCodeListTest, RefusedIncludeKeepsThePanelOpenAndStoresNothing)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    const QStringList before = storedOrgans();
    button("BtnIncluir", list)->click();
    // Code 02 is already stored for entity 1 in 2019, so the insert breaks the primary key.
    type(list, {"2019", "02", "SECRETARIA REPETIDA"});
    child<QPushButton>(list.confirm)->click();
    // First the translated database error, then the save error.
    ASSERT_EQ(sink->messages().size(), 2);
    const Message &translated = sink->messages().first();
    EXPECT_EQ(translated.caption, QStringLiteral("Erro"));
    EXPECT_TRUE(translated.text.startsWith(
            QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...")))
            << translated.text.toStdString();
    EXPECT_EQ(sink->messages().last().text, saveError);
    EXPECT_EQ(sink->messages().last().type, Message::Type::Error);
    EXPECT_TRUE(panelOpen(list));
    EXPECT_EQ(storedOrgans(), before);

    // Only the code is corrected; the rest of what was typed is still in the panel and is stored
    // with it.
    child<QLineEdit>("edORGCOD")->setText(QStringLiteral("08"));
    child<QPushButton>(list.confirm)->click();
    // Still two: the corrected confirm adds no message.
    EXPECT_EQ(sink->messages().size(), 2);
    EXPECT_FALSE(panelOpen(list));
    EXPECT_EQ(storedCount(QStringLiteral("KOVAL_ORGAO WHERE ORGCOD = '08'")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("KOVAL_ORGAO")), before.size() + 1);
}

// A colleague's open edit holds the organ's row while the clerk stores a change of it: the save
// ends within its bound in the locked-record text naming the row as the grid shows it, then the
// save error, and the row stays as stored.
TEST_F(PadCodeListTest, AChangeOfARowAnotherUserHoldsNamesItInTheLockedRecordText)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    // Kept for the whole test; it bounds how long the save waits for the held row.
    const ShortLockWait shortWait(KovalParamIni::path(), 2);
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    const QStringList before = storedOrgans();
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("01")});
    button("BtnAlterar", list)->click();
    child<QLineEdit>("edORGNOME")->setText(QStringLiteral("GABINETE DO PREFEITO MUNICIPAL"));
    // An update that changes nothing still takes the row's lock, and the lock stays until the
    // rollback below, so the confirm runs into a row held by another transaction.
    HeldRows holder(AccountingDatabase::parameters(database),
                    QStringLiteral("UPDATE KOVAL_ORGAO SET ORGNOME = ORGNOME WHERE ORGANO = 2019 "
                                   "AND ORGCOD = '01' AND ORGTIPO = 'E' AND ORGCODENTGRP = 1"));

    QTest::mouseClick(child<QPushButton>(list.confirm), Qt::LeftButton);
    // Released only after the click has returned, so the screen's save met the lock for its whole
    // wait.
    holder.rollback();

    // The row is named by year and code as the grid shows them, then the save error follows.
    EXPECT_EQ(shownTexts(),
              (QStringList {QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso "
                                           "por outro usuário.\r\rVerifique, ou tente mais "
                                           "tarde.\r\rRegistro: Orgão Ano 2019, Código 01"),
                            saveError}));
    EXPECT_EQ(storedOrgans(), before);
}

// Cancel after a refused change drops it: the row shows its stored values and nothing of the
// change is left to be stored with a later save.
TEST_F(PadCodeListTest, CancelAfterARefusedChangeRestoresTheRow)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    const QStringList before = storedOrgans();
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("02")});
    button("BtnAlterar", list)->click();
    // Code 01 is taken by another row, so this change is refused.
    child<QLineEdit>("edORGCOD")->setText(QStringLiteral("01"));
    child<QPushButton>(list.confirm)->click();
    ASSERT_EQ(shownTexts().last(), saveError);
    child<QPushButton>(list.cancel)->click();
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("02"),
                     QStringLiteral("SECRETARIA DA FAZENDA")});
    // After the cancel the screen's organ dataset must hold no pending change that a later save
    // could apply.
    EXPECT_EQ(dmPAD->cdsKOVAL_ORGAO.ChangeCount(), 0);

    button("BtnIncluir", list)->click();
    type(list, {"2019", "09", "SECRETARIA DE TURISMO"});
    child<QPushButton>(list.confirm)->click();
    QStringList expected = before;
    // Index 3 follows storedOrgans' order: 2018|01, 2019|01 and 2019|02 of entity 1 come before
    // the new 09, then entity 2's and the group's rows.
    expected.insert(3, QStringLiteral("2019|09|SECRETARIA DE TURISMO|E|1"));
    EXPECT_EQ(storedOrgans(), expected);
}

// A delete the database refuses (another table refers to the organ) is dropped: the row shows
// again.
TEST_F(PadCodeListTest, RefusedDeleteShowsTheRowAgain)
{
    // The new table refers to the organ's full key and holds a row for entity 1's organ 02 of
    // 2019, so the database refuses to delete that organ.
    installation->run(database,
                      QStringLiteral("CREATE TABLE USA_ORGAO (ANO INTEGER, COD VARCHAR(2), "
                                     "TIPO CHAR(1), GRP INTEGER, CONSTRAINT FK_USA_ORGAO "
                                     "FOREIGN KEY (ANO, COD, TIPO, GRP) REFERENCES KOVAL_ORGAO);"
                                     "INSERT INTO USA_ORGAO VALUES (2019, '02', 'E', 1);"));
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("02")});
    sink->prepareAnswer(Message::Button::Yes);
    button("BtnExcluir", list)->click();
    // The question, the database's dependency text and the save error.
    ASSERT_EQ(sink->messages().size(), 3);
    EXPECT_TRUE(sink->messages().at(1).text.contains(
            QStringLiteral("Existem Registros que dependem do Registro")));
    EXPECT_EQ(sink->messages().at(2).text, saveError);
    // The five rows of the fixture remain.
    EXPECT_EQ(storedCount(QStringLiteral("KOVAL_ORGAO")), 5);
    auto *grid = child<QTableView>(list.grid);
    // Entity 1 keeps its three rows, 02 among them again.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    selectRow(list, {QStringLiteral("2019"), QStringLiteral("02")});
}

TEST_F(PadCodeListTest, DeleteOnAnEmptyGridDoesNothing)
{
    showScreen();
    // Entity 2 has a single organ, so the first Delete, answered Yes, empties its grid.
    chooseEntity(QStringLiteral("2"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    auto *grid = child<QTableView>(list.grid);
    sink->prepareAnswer(Message::Button::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(grid->model()->rowCount(), 0);
    // Only that one question so far.
    ASSERT_EQ(sink->messages().size(), 1);
    // On the empty grid the Delete key and the delete and alter buttons must neither ask anything
    // nor open the panel.
    QTest::keyClick(grid, Qt::Key_Delete);
    button("BtnExcluir", list)->click();
    button("BtnAlterar", list)->click();
    EXPECT_EQ(sink->messages().size(), 1);
    EXPECT_FALSE(panelOpen(list));
}

TEST_F(PadCodeListTest, GenerateIsRefusedWhileAPanelIsOpen)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Rubrica);
    showTab(list);
    // Any open edit panel of a list blocks the generation.
    button("BtnAlterar", list)->click();
    // While the panel is open the list's include, alter and delete buttons stay disabled.
    for (const char *action : {"BtnIncluir", "BtnAlterar", "BtnExcluir"})
        EXPECT_FALSE(button(action, list)->isEnabled()) << action;
    child<QPushButton>("btnGeraArq")->click();
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().first().text,
              QStringLiteral("Existe(m) cadastro(s) auxiliar(es) em edição, verifique"));
    EXPECT_EQ(sink->messages().first().type, Message::Type::Warning);
    // The refusal is a warning only and puts nothing in the error list.
    EXPECT_TRUE(child<QPlainTextEdit>("mErro")->toPlainText().isEmpty());

    child<QPushButton>(list.cancel)->click();
    for (const char *action : {"BtnIncluir", "BtnAlterar", "BtnExcluir"})
        EXPECT_TRUE(button(action, list)->isEnabled()) << action;
    // Once no panel is open the screen reports no edit in progress.
    EXPECT_FALSE(screen->VerificaPanelEdicao());
}

// The lists are opened again for the new entity: a panel left open would edit a row of
// another list, so it closes and nothing is stored.
TEST_F(PadCodeListTest, LeavingANewEntityWhileEditingClosesThePanel)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::Orgao);
    showTab(list);
    const QStringList before = storedOrgans();
    button("BtnAlterar", list)->click();
    child<QLineEdit>("edORGNOME")->setText(QStringLiteral("ALTERADO"));
    // Choosing another entity while the panel is open must close the panel, not store the typed
    // name.
    chooseEntity(QStringLiteral("2"));
    EXPECT_FALSE(screen->VerificaPanelEdicao());
    EXPECT_TRUE(button("BtnAlterar", list)->isEnabled());
    // The grid shows entity 2's one organ.
    EXPECT_EQ(child<QTableView>(list.grid)->model()->rowCount(), 1);
    EXPECT_EQ(storedOrgans(), before);
    EXPECT_TRUE(sink->messages().isEmpty());
}

// For every field of every list, a stored row altered with only that field left empty: once the
// messages of "Confirmar" are answered, the keys go to that field.
TEST_F(PadCodeListTest, TheKeysGoToTheFirstFieldRefused)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    // The first row of each list is altered once per field with that field alone emptied, the
    // other fields keeping their stored values.
    for (const ListControls &list : listControls) {
        const PadCodeList &definition = PadCodeList::of(list.kind);
        showTab(list);
        auto *grid = child<QTableView>(list.grid);
        ASSERT_GT(grid->model()->rowCount(), 0) << definition.table.toStdString();
        for (const PadCodeListField &field : definition.fields) {
            const std::string place = (definition.table + u'.' + field.name).toStdString();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            button("BtnAlterar", list)->click();
            QWidget *input = nullptr;
            // Looked up without a check, since a field without a drop-down has an edit instead;
            // child then reports a missing edit.
            if (auto *choice = screen->findChild<QComboBox *>(QStringLiteral("cb") + field.name)) {
                choice->setCurrentIndex(-1);
                input = choice;
            } else {
                auto *edit = child<QLineEdit>(QStringLiteral("ed") + field.name);
                // Select all and Backspace empty the edit by keys, as a user would.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                input = edit;
            }
            const qsizetype before = sink->messages().size();
            QTest::mouseClick(child<QPushButton>(list.confirm), Qt::LeftButton);
            // value gives an empty message when none was shown, so a confirm that says nothing
            // fails here with the field's place.
            EXPECT_EQ(sink->messages().value(before).text, field.missingMessage) << place;
            EXPECT_EQ(QApplication::focusWidget(), input) << place;
            if (auto *edit = qobject_cast<QLineEdit *>(input)) {
                // Keys sent to no widget go to the focused one; getting "7" in the emptied edit
                // proves that typing reaches the refused field.
                QTest::keyClicks(nullptr, QStringLiteral("7"));
                EXPECT_EQ(edit->text(), QStringLiteral("7")) << place;
            }
            // Cancel drops the emptied field, so each round starts again from the stored row.
            child<QPushButton>(list.cancel)->click();
        }
    }
}

// Enter in the grid alters its row; Enter and Down move to the next edit, Up to the previous
// one; Enter in a drop-down moves on too.
TEST_F(PadCodeListTest, KeysAlterAndMoveThroughThePanel)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    const ListControls &list = controlsOf(PadCodeList::ProjAtiv);
    showTab(list);
    auto *grid = child<QTableView>(list.grid);
    grid->setFocus();
    // Enter alters the grid's current row, here the first project, 02001.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(panelOpen(list));
    auto *year = child<QLineEdit>("edPROJANO");
    auto *code = child<QLineEdit>("edPROJCOD");
    // The panel opens with the year edit focused.
    EXPECT_EQ(QApplication::focusWidget(), year);
    EXPECT_EQ(code->text(), QStringLiteral("02001"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), code);
    QTest::keyClick(code, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), code);
    auto *identifier = child<QComboBox>("cbPROJINDENT");
    EXPECT_EQ(identifier->currentText(), QStringLiteral("02"));
    identifier->setFocus();
    // Enter in the drop-down goes on past the last field to the confirm button.
    QTest::keyClick(identifier, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(list.confirm));
    // Space presses the focused confirm; with nothing changed it stores without any message.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(panelOpen(list));
    // After the panel closes, focus goes back to the grid.
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(PadCodeListTest, ListTabShownWithoutAnEntityFocusesTheModeChoice)
{
    showScreen();
    chooseEntity(QStringLiteral("1"));
    // setText does not leave the edit, so the chosen entity's tabs stay shown while the entity
    // code is now empty.
    child<QLineEdit>("edEmpresa")->setText(QString());
    showTab(controlsOf(PadCodeList::Funcao));
    // Showing a list tab without an entity asks for one and sends focus to the mode choice.
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Informe a Entidade Contábil!")));
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>("cbGeraPadPor"));
}

} // namespace
