/*
 * Drives the responsible-persons screen, TFrmCadastro, through its buttons, edits and modal
 * searches as a user would. It checks the screen's mode, the messages that reach the fixture's
 * sink, and the rows stored in KOVAL_CADASTRO. showScreen builds the screen, and retype, leave and
 * insertRecord act on it once it is shown. inEditMode and inBrowseMode read the screen's mode from
 * which buttons and edits are enabled. A modal dialog is answered by a handler registered with
 * ModalWindows::whenShown before the click that opens it, and a confirmation by
 * sink->prepareAnswer. The tests expect the database to start with one record, sequence 1 of
 * entity 1.
 */
#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"

#include "DataModuleMainWindowData.h"
#include "ProgramScreens.h"

#include "pad/TdmPAD.h"
#include "pad/screens/TFrmCadastro.h"
#include "pad/screens/TFrmParametros.h"
#include "pad/screens/TFrmpesqFor.h"
#include "shell/AccountingDatabase.h"
#include "shell/KovalParamIni.h"
#include "shell/ModuleCatalog.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The seven person columns, in the same order as Confirmar asks for them; insertRecord gives them
// the codes 20 to 26 in this order.
const char *const personColumns[] = {
        "CODIF_RESPENTE",      "CODIF_RESPENTE_EPOCA", "CODIF_EMPRESA_PREST", "CODIF_RESPEMP_PREST",
        "CODIF_RESPGERADADOS", "CODIF_CONTABILISTA",   "CODIF_CONTRINT",
};

// The responsible-persons screen over record 1 of entity 1, shown and active.
class CadastroScreenTest : public ScreenFixture
{
protected:
    // Each call builds a fresh screen and drops any earlier one, so tests that close and reopen
    // see the screen reload from the database.
    void showScreen()
    {
        screen = std::make_unique<TFrmCadastro>();
        showActive(*screen);
    }

    void TearDown() override
    {
        // The screen is destroyed before the base class tears down, so it goes while the data
        // module and connection it uses still exist.
        screen.reset();
        ScreenFixture::TearDown();
    }

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        // Found by object name; the template argument picks the widget type, and a wrong type
        // finds nothing, just as a wrong name does.
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        // A missing child is reported with its name, but null is still returned to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    // Tests write the person columns straight into this dataset when the search dialogs are not
    // what they check.
    ClientDataSet &cdsCadastro() const { return dmPAD->cdsCadastro; }

    // Replaces the edit's text by typing, as a user does, in the active screen.
    void retype(QLineEdit *edit, const QString &text)
    {
        // The screen is made active again first, because a message or modal dialog may have taken
        // activation, and setFocus and the key events below are meant for the active screen.
        showActive(*screen);
        edit->setFocus();
        edit->selectAll();
        // Select-all then Backspace clears the text through a key event, so the edit's change
        // handling sees the clearing as well as the new text.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Leaves the edit for the next control with Tab.
    void leave(QLineEdit *edit)
    {
        showActive(*screen);
        edit->setFocus();
        // Tab moves the focus on as a user would, which runs the edit's leave handling, such as
        // the entity lookup of edEmpresa.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // A new record with the sequence typed, entity 1 and persons 20 to 26.
    void insertRecord(const QString &sequencia)
    {
        button("BtnIncluir")->click();
        retype(edit("edSequencia"), sequencia);
        retype(edit("edEmpresa"), QStringLiteral("1"));
        // The first column, CODIF_RESPENTE, gets 20 and the last, CODIF_CONTRINT, gets 26.
        int codif = 20;
        for (const char *column : personColumns)
            cdsCadastro().FieldByName(QString::fromLatin1(column)).SetAsInteger(codif++);
    }

    bool inEditMode() const
    {
        // Edit mode as these tests see it: Ok and Cancel on, Incluir off, and the sequence
        // editable.
        return button("BtnOk")->isEnabled() && button("BtnCancel")->isEnabled()
               && !button("BtnIncluir")->isEnabled() && edit("edSequencia")->isEnabled();
    }

    bool inBrowseMode() const
    {
        // Browse mode is the reverse: only the record actions and Sair are on, and the sequence is
        // read-only.
        return !button("BtnOk")->isEnabled() && !button("BtnCancel")->isEnabled()
               && button("BtnIncluir")->isEnabled() && button("BtnAlterar")->isEnabled()
               && button("BtnExcluir")->isEnabled() && button("BtnSair")->isEnabled()
               && !edit("edSequencia")->isEnabled();
    }

    int storedRows() const
    {
        // Counts rows in the table itself, apart from what the dataset or the grid holds.
        return int(single(QStringLiteral("SELECT COUNT(*) FROM KOVAL_CADASTRO")).toInt64());
    }

    // Rows the screen lists, which can differ from storedRows while a save or delete is pending or
    // was refused.
    int listedRows() const { return child<QTableView>("gridCadastro")->model()->rowCount(); }

    std::unique_ptr<TFrmCadastro> screen;
};

TEST_F(CadastroScreenTest, ShowListsTheRecordsWithTheLookedUpNamesInBrowseMode)
{
    showScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("   Cadastro de Arquivos Suplementares"));
    EXPECT_EQ(child<QTabWidget>("pgCadastro")->tabText(0), QStringLiteral("CADASTRO.TXT"));
    EXPECT_TRUE(inBrowseMode());
    // In browse mode the entity and person search buttons are shown but disabled.
    for (const char *name : {"btnEntidade", "btnPesq1", "btnPesq6", "btnPesq7"}) {
        EXPECT_TRUE(button(name)->isVisible()) << name;
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    const QAbstractItemModel *list = child<QTableView>("gridCadastro")->model();
    // An assertion, so that index(0, 2) below refers to an existing row.
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sequência"));
    EXPECT_EQ(list->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("Nome do atual Titular Responsável pelo ente jurisdicionado"));
    // Column 2 shows the entity's name looked up from its code, not the code itself.
    EXPECT_EQ(list->index(0, 2).data().toString(), QStringLiteral("PREFEITURA MUNICIPAL"));
    const std::pair<const char *, const char *> shown[] = {
            {"edSequencia", "1"},
            {"edEmpresa", "1"},
            {"edNomeEmpresa", "PREFEITURA MUNICIPAL"},
            {"edNomeRespEnte", "ANTONIO CARLOS BORTOLINI"},
            {"edCargoRespEnte", "PREFEITO MUNICIPAL"},
            {"edNomeRespEnteEpoca", "BEATRIZ HELENA MOREIRA"},
            {"edTelefEmpresaPrest", "(54) 3999-4100"},
            {"edNomeRespEmpPrest", "RICARDO PEZZI"},
            {"edCargoRespGeraDados", "AGENTE ADMINISTRATIVO"},
            {"edNomeContabilista", "MARCIA REGINA FONTANA"},
            {"edCrcContabilista", "RS-045678/O"},
            {"edCargoContrInt", "CONTROLADOR INTERNO"},
            {"edtObs30", "SEM PENDENCIAS"},
    };
    for (const auto &[name, text] : shown)
        EXPECT_EQ(edit(name)->text(), QString::fromLatin1(text)) << name;
    EXPECT_EQ(child<QPlainTextEdit>("mmObs")->toPlainText(),
              QStringLiteral("Dados conferidos pela contabilidade."));
}

TEST_F(CadastroScreenTest, ConfirmarNamesTheFirstEmptyRequiredColumnThenStoresTheRecord)
{
    struct Required
    {
        const char *column;
        const char *message;
    };
    // One entry per required column, in the order Confirmar checks them; each message must match
    // exactly, including its doubled spaces.
    const Required required[] = {
            {"SEQUENCIA", "Sequência deve ser informado!"},
            {"EMPRESA", "Entidade deve ser informada!"},
            {"CODIF_RESPENTE", "Informações do atual Titular Responsável pelo ente "
                               "jurisdicionado deve ser informado!"},
            {"CODIF_RESPENTE_EPOCA", "Informações do Titular Responsável pelo ente jurisdicionado "
                                     "na época das Informações deve ser informado!"},
            {"CODIF_EMPRESA_PREST", "Informações da Empresa Prestadora do Serviço de Informática "
                                    "deve ser informado!"},
            {"CODIF_RESPEMP_PREST", "Responsável pela Empresa Prestadora do Serviço de "
                                    "Informática  deve ser informado!"},
            {"CODIF_RESPGERADADOS", "Informações  do Responsável pela geração dos Dados e "
                                    "Informações deve ser informado!"},
            {"CODIF_CONTABILISTA", "Informações  do Contabilista responsável pelos Dados e "
                                   "Informações deve ser informado!"},
            {"CODIF_CONTRINT", "Informações do Responsável pelo Controle Interno deve ser "
                               "informado!"},
    };
    showScreen();
    button("BtnIncluir")->click();
    EXPECT_TRUE(inEditMode());
    // Person columns get 20, 21 and so on as they are reached, so CODIF_CONTRINT, the last, ends
    // at 26.
    int codif = 20;
    for (const Required &column : required) {
        // Counting from the current size checks that each Ok adds exactly one message.
        const qsizetype before = sink->messages().size();
        button("BtnOk")->click();
        // With every column empty, only the first is named.
        ASSERT_EQ(sink->messages().size(), before + 1) << column.column;
        const Message &shown = sink->messages().last();
        EXPECT_EQ(shown.text, QString::fromUtf8(column.message));
        EXPECT_EQ(shown.shownCaption(), QStringLiteral("Atenção"));
        EXPECT_EQ(shown.type, Message::Type::Warning);
        EXPECT_TRUE(inEditMode()) << column.column;
        // column.column is a char pointer, so it is compared as a std::string; comparing pointers
        // would not compare the text.
        if (column.column == std::string("SEQUENCIA"))
            retype(edit("edSequencia"), QStringLiteral("2"));
        else if (column.column == std::string("EMPRESA"))
            retype(edit("edEmpresa"), QStringLiteral("2"));
        else
            cdsCadastro().FieldByName(QString::fromLatin1(column.column)).SetAsInteger(codif++);
    }
    const qsizetype before = sink->messages().size();
    button("BtnOk")->click();
    // With every column filled, Ok adds no message.
    EXPECT_EQ(sink->messages().size(), before);
    EXPECT_TRUE(inBrowseMode());
    // 2 rows: the starting record plus the new one.
    EXPECT_EQ(storedRows(), 2);
    // One query checks two columns at once: EMPRESA 2 plus CODIF_CONTRINT 26 gives 28.
    EXPECT_EQ(single(QStringLiteral("SELECT EMPRESA + CODIF_CONTRINT FROM KOVAL_CADASTRO "
                                    "WHERE SEQUENCIA = 2"))
                      .toInt64(),
              2 + 26);
    EXPECT_EQ(listedRows(), 2);
}

// After each message of Confirmar the keys go to the control that fills the column it names:
// digits typed at once land in the column's edit; a person's column is filled through its search
// button, which has the focus.
TEST_F(CadastroScreenTest, ConfirmarGivesTheFocusToTheControlOfTheColumnItNames)
{
    showScreen();
    button("BtnIncluir")->click();
    int codif = 20;
    // Walks the screen's own table of required columns, each with its message and the name of the
    // control that fills it.
    for (const TFrmCadastro::RequiredInput &required : TFrmCadastro::requiredInputs()) {
        const std::string column = required.column.toStdString();
        // A mouse click, unlike click(), can itself move the focus to Ok; the screen must still
        // leave the focus on the control that fills the named column.
        QTest::mouseClick(button("BtnOk"), Qt::LeftButton);
        ASSERT_FALSE(sink->messages().isEmpty()) << column;
        ASSERT_EQ(sink->messages().last().text, required.message) << column;
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << column;
        EXPECT_EQ(focused->objectName(), required.input) << column;
        EXPECT_TRUE(focused->isVisible() && focused->isEnabled()) << column;
        // An edit must write what is typed straight into its column; typing 1 must show as 1 in
        // the dataset.
        if (qobject_cast<QLineEdit *>(focused)) {
            QTest::keyClicks(focused, QStringLiteral("1"));
            EXPECT_EQ(cdsCadastro().FieldByName(required.column).AsString(), QStringLiteral("1"))
                    << column;
        } else {
            // Any other focused control must be a search button; its column is filled directly so
            // that the next Ok moves on.
            ASSERT_NE(qobject_cast<QPushButton *>(focused), nullptr) << column;
            cdsCadastro().FieldByName(required.column).SetAsInteger(codif++);
        }
    }
}

TEST_F(CadastroScreenTest, PersonButtonsChooseACreditorShowItsNameAndMoveTheFocusOn)
{
    struct Person
    {
        const char *button;
        const char *column;
        const char *nameEdit;
        const char *typed; // the creditor's name, as searched for
        int codif;
        const char *next;
    };
    const Person persons[] = {
            {"btnPesq1", "CODIF_RESPENTE", "edNomeRespEnte", "RICARDO", 23, "btnPesq2"},
            {"btnPesq2", "CODIF_RESPENTE_EPOCA", "edNomeRespEnteEpoca", "ANTONIO", 20, "btnPesq3"},
            {"btnPesq3", "CODIF_EMPRESA_PREST", "edNomeEmpresaPrest", "D'AVILA", 27, "btnPesq4"},
            {"btnPesq4", "CODIF_RESPEMP_PREST", "edNomeRespEmpPrest", "JULIANA", 24, "btnPesq5"},
            {"btnPesq5", "CODIF_RESPGERADADOS", "edNomeRespGeraDados", "PAULO", 26, "btnPesq6"},
            {"btnPesq6", "CODIF_CONTABILISTA", "edNomeContabilista", "MARCIA", 25, "btnPesq7"},
            {"btnPesq7", "CODIF_CONTRINT", "edNomeContrInt", "BEATRIZ", 21, "edtObs30"},
    };
    showScreen();
    // Alterar edits the stored record, so every pick below replaces a stored code.
    button("BtnAlterar")->click();
    for (const Person &person : persons) {
        // Registered before the click, because the click opens a modal search and returns only
        // after the handler has closed it.
        ModalWindows::whenShown(QStringLiteral("the person search"), [&person](QDialog &dialog) {
            ASSERT_NE(qobject_cast<TFrmpesqFor *>(&dialog), nullptr);
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("ednome"));
            typeText(name, QString::fromUtf8(person.typed));
            // Return in the name edit runs the search, and Return in the grid takes the current
            // creditor.
            QTest::keyClick(name, Qt::Key_Return);
            QTest::keyClick(dialog.findChild<QTableView *>(QStringLiteral("gridpesquisa")),
                            Qt::Key_Return);
        });
        button(person.button)->click();
        EXPECT_EQ(cdsCadastro().FieldByName(QString::fromLatin1(person.column)).AsInteger(),
                  person.codif);
        // The typed text is the start of the creditor's name, so the name shown must begin with
        // it.
        EXPECT_TRUE(edit(person.nameEdit)->text().startsWith(QString::fromUtf8(person.typed)))
                << person.button;
        // The focus moves to the next person's button, and after the last to the 30-character
        // notes edit.
        EXPECT_EQ(screen->focusWidget(), child(person.next)) << person.button;
    }
    // Cancelling the search changes nothing.
    ModalWindows::whenShown(QStringLiteral("the person search"),
                            [](QDialog &dialog) { dialog.reject(); });
    button("btnPesq1")->click();
    // The rejected search leaves 23, the code btnPesq1 chose earlier.
    EXPECT_EQ(cdsCadastro().FieldByName(u"CODIF_RESPENTE").AsInteger(), 23);
    button("BtnOk")->click();
    EXPECT_EQ(single(QStringLiteral("SELECT CODIF_CONTABILISTA FROM KOVAL_CADASTRO")).toInt64(),
              25);
    // The internal-control role shown follows the creditor picked by btnPesq7, not the starting
    // record's CONTROLADOR INTERNO.
    EXPECT_EQ(edit("edCargoContrInt")->text(), QStringLiteral("PREFEITA MUNICIPAL"));
}

TEST_F(CadastroScreenTest, RefusedSaveIsReportedAndACorrectedConfirmarStoresTheRecord)
{
    showScreen();
    // Sequence 1 repeats the stored record's key, so the save is refused.
    insertRecord(QStringLiteral("1"));
    button("BtnOk")->click();
    ASSERT_EQ(sink->messages().size(), 1);
    const Message &refused = sink->messages().first();
    EXPECT_EQ(refused.shownCaption(), QStringLiteral("Erro"));
    EXPECT_TRUE(refused.text.startsWith(
            QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...")))
            << refused.text.toStdString();
    EXPECT_TRUE(inEditMode());
    // The refused save must leave no transaction open on the shared connection.
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(storedRows(), 1);

    retype(edit("edSequencia"), QStringLiteral("3"));
    button("BtnOk")->click();
    // Still one message: the corrected save reports nothing.
    EXPECT_EQ(sink->messages().size(), 1);
    EXPECT_TRUE(inBrowseMode());
    EXPECT_EQ(storedRows(), 2);
    EXPECT_EQ(single(QStringLiteral("SELECT EMPRESA FROM KOVAL_CADASTRO WHERE SEQUENCIA = 3"))
                      .toInt64(),
              1);
    // No pending changes remain in the dataset once the record is stored.
    EXPECT_EQ(cdsCadastro().ChangeCount(), 0);
}

TEST_F(CadastroScreenTest, ClosingAfterARefusedSaveLeavesNoTransactionAndNothingPending)
{
    showScreen();
    insertRecord(QStringLiteral("1"));
    button("BtnOk")->click();
    ASSERT_EQ(sink->messages().size(), 1);
    // Esc is "Sair (Esc)", which edit mode disables.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible());
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(dm->Conexao.inTransaction());
    // Closing in edit mode drops the refused insert without storing it.
    EXPECT_EQ(cdsCadastro().ChangeCount(), 0);
    EXPECT_EQ(storedRows(), 1);

    showScreen();
    EXPECT_EQ(listedRows(), 1);
    EXPECT_TRUE(inBrowseMode());
    // In browse mode Sair is enabled, so Esc closes the screen.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(CadastroScreenTest, LeavingTheEntityCodeLooksTheEntityUp)
{
    showScreen();
    button("BtnIncluir")->click();
    auto *empresa = edit("edEmpresa");

    // An unknown code is cleared and the entity picker opens; its choice is taken.
    retype(empresa, QStringLiteral("99"));
    bool pickerOpened = false;
    ModalWindows::whenShown(QStringLiteral("the entity picker"), [&pickerOpened](QDialog &picker) {
        pickerOpened = qobject_cast<TFrmPesquisaEmpresa *>(&picker) != nullptr;
        auto *entities = picker.findChild<QTableView *>(QStringLiteral("gridpesquisa"));
        // Row 1 is the picker's second entity, which the assertions below expect to be entity 2.
        entities->setCurrentIndex(entities->model()->index(1, 0));
        picker.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    leave(empresa);
    EXPECT_TRUE(pickerOpened);
    EXPECT_EQ(cdsCadastro().FieldByName(u"EMPRESA").AsInteger(), 2);
    EXPECT_EQ(empresa->text(), QStringLiteral("2"));
    EXPECT_EQ(edit("edNomeEmpresa")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
    // After the lookup the focus goes on to the first person's search button.
    EXPECT_EQ(screen->focusWidget(), button("btnPesq1"));

    // A known entity brings its accountant's name and CRC, trimmed.
    retype(empresa, QStringLiteral("1"));
    leave(empresa);
    EXPECT_EQ(edit("edNomeEmpresa")->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(edit("edNomeContabilista")->text(), QStringLiteral("MARCIA REGINA FONTANA"));
    // The CRC is compared as stored in the dataset and as shown; both must be trimmed.
    EXPECT_EQ(cdsCadastro().FieldByName(u"CRC_CONTABILISTA").AsString(),
              QStringLiteral("RS-045678/O"));
    EXPECT_EQ(edit("edCrcContabilista")->text(), QStringLiteral("RS-045678/O"));
    EXPECT_TRUE(sink->messages().isEmpty());
    EXPECT_TRUE(inEditMode());

    // An entity without a type is reported and the edit is cancelled.
    run(QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 2"));
    retype(empresa, QStringLiteral("2"));
    leave(empresa);
    ASSERT_EQ(sink->messages().size(), 1);
    const Message &shown = sink->messages().first();
    EXPECT_EQ(shown.shownCaption(), QStringLiteral("Atenção!"));
    EXPECT_EQ(shown.type, Message::Type::Warning);
    EXPECT_EQ(shown.text,
              QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                             "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE "
                             "ENTIDADE\""));
    // The failed lookup cancels the insert: the screen is back in browse mode on the stored
    // record, and nothing new is listed or stored.
    EXPECT_TRUE(inBrowseMode());
    EXPECT_EQ(listedRows(), 1);
    EXPECT_EQ(edit("edSequencia")->text(), QStringLiteral("1"));
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(CadastroScreenTest, ExcluirDeletesTheRecordOnlyWhenAnsweredYes)
{
    showScreen();
    // No is answered first, so the record still exists when Yes is tried.
    for (const Message::Button answer : {Message::Button::No, Message::Button::Yes}) {
        sink->prepareAnswer(answer);
        button("BtnExcluir")->click();
        const Message &asked = sink->messages().last();
        EXPECT_EQ(asked.text, QStringLiteral("Deseja excluir Registro ?"));
        EXPECT_EQ(asked.shownCaption(), QStringLiteral("Aviso"));
        EXPECT_EQ(asked.type, Message::Type::Confirmation);
        EXPECT_EQ(asked.buttons, Message::Button::Yes | Message::Button::No);
        // After No, 1 row stays; after Yes, 0.
        const int expected = answer == Message::Button::Yes ? 0 : 1;
        EXPECT_EQ(storedRows(), expected);
        EXPECT_EQ(listedRows(), expected);
        EXPECT_TRUE(inBrowseMode());
    }
    // One question per Excluir, two in all.
    EXPECT_EQ(sink->messages().size(), 2);
    // With no record left, the sequence edit is empty.
    EXPECT_EQ(edit("edSequencia")->text(), QString());
}

// A colleague's open edit holds the record while the clerk stores a change of it or deletes it:
// the save ends within its bound in the locked-record text naming the record as the list shows
// it, and the record stays as stored.
TEST_F(CadastroScreenTest, ASaveOnARecordAnotherUserHoldsNamesItInTheLockedRecordText)
{
    struct Case
    {
        const char *name;
        std::function<void()> save;
    };
    // Both ways the clerk can write the held record: saving a change to it, or deleting it after
    // answering Yes.
    const Case cases[] = {
            {"Alterar and Confirmar",
             [this] {
                 button("BtnAlterar")->click();
                 retype(edit("edtObs30"), QStringLiteral("ALTERADO"));
                 QTest::mouseClick(button("BtnOk"), Qt::LeftButton);
             }},
            {"Excluir",
             [this] {
                 sink->prepareAnswer(Message::Button::Yes);
                 QTest::mouseClick(button("BtnExcluir"), Qt::LeftButton);
             }},
    };
    // Bounds how long a save blocked by a held row waits, through the settings at
    // KovalParamIni::path(), for as long as this object lives.
    const ShortLockWait shortWait(KovalParamIni::path(), 2);
    // The colleague opens a connection of its own to the same database, apart from the screen's.
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    showScreen();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shownBefore = sink->messages().size();
        // The colleague's no-op update on sequence 1 holds that row while the save runs;
        // holder.rollback() releases it afterwards.
        HeldRows holder(
                colleague,
                QStringLiteral("UPDATE KOVAL_CADASTRO SET OBS30 = OBS30 WHERE SEQUENCIA = 1"));
        c.save();
        holder.rollback();

        // Only messages shown during this case are joined, starting at shownBefore, so the first
        // case's text cannot satisfy the second.
        const QString shown = shownTexts().mid(shownBefore).join(u'|');
        EXPECT_TRUE(shown.contains(
                QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                               "usuário.\r\rVerifique, ou tente mais tarde.\r\rRegistro: "
                               "responsáveis da entidade 1 (sequência 1)")))
                << shown.toStdString();
        EXPECT_EQ(storedRows(), 1);
        EXPECT_EQ(single(QStringLiteral("SELECT OBS30 FROM KOVAL_CADASTRO WHERE SEQUENCIA = 1"))
                          .toString(),
                  QStringLiteral("SEM PENDENCIAS"));
        // The refused save must not leave the screen's connection inside a transaction.
        EXPECT_FALSE(dm->Conexao.inTransaction());
        // Ends the Alterar case's edit, so the next case starts from browse mode.
        button("BtnCancel")->click();
    }
}

TEST_F(CadastroScreenTest, CancelarAndClosingDropTheChanges)
{
    showScreen();
    // The same edits are dropped once by Cancelar and once by closing; the second round reopens
    // the screen to read what was stored.
    for (const bool closeInstead : {false, true}) {
        button("BtnAlterar")->click();
        retype(edit("edtObs30"), QStringLiteral("REVISAR"));
        // The notes are changed too, so that dropping the changes covers both the edits and the
        // memo.
        child<QPlainTextEdit>("mmObs")->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
        if (closeInstead) {
            screen->close();
            showScreen();
        } else {
            button("BtnCancel")->click();
        }
        EXPECT_TRUE(inBrowseMode());
        EXPECT_EQ(edit("edtObs30")->text(), QStringLiteral("SEM PENDENCIAS"));
        EXPECT_EQ(cdsCadastro().ChangeCount(), 0);
    }
    // The database still holds the original notes after both rounds.
    EXPECT_EQ(single(QStringLiteral("SELECT OBS30 FROM KOVAL_CADASTRO")).toString(),
              QStringLiteral("SEM PENDENCIAS"));
}

TEST_F(CadastroScreenTest, NotesKeepTheirLinesWithCrLfAndTheirWidths)
{
    showScreen();
    button("BtnAlterar")->click();
    EXPECT_EQ(edit("edtObs30")->maxLength(), 30);
    auto *notes = child<QPlainTextEdit>("mmObs");
    notes->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
    button("BtnOk")->click();
    EXPECT_EQ(single(QStringLiteral("SELECT OBS FROM KOVAL_CADASTRO")).toString(),
              QStringLiteral("Linha 1\r\nLinha 2"));
    button("BtnAlterar")->click();
    notes->setPlainText(QString(1030, u'x'));
    // 1030 characters are set, but the notes keep only 1024.
    EXPECT_EQ(notes->toPlainText().size(), 1024);
}

TEST_F(CadastroScreenTest, MainWindowOpensBothSetUpScreensAsModalDialogs)
{
    // The factories must be registered before the main window opens screens through them;
    // clearFactories at the end removes them again after this test.
    ProgramScreens::registerAll();
    DataModuleMainWindowData mainWindowData;
    TFrmPrincipalRS window(mainWindowData);
    window.show();
    struct Opening
    {
        const char *sideBarButton;
        const char *screen;
    };
    // Each side-bar button must open its screen as a modal dialog, identified by the dialog's
    // object name.
    for (const Opening opening :
         {Opening {"SpeedButton1", "TFrmCadastro"}, Opening {"SpeedButton4", "TFrmParametros"}}) {
        QString opened;
        bool modal = false;
        ModalWindows::whenShown(QStringLiteral("the screen the button opens"),
                                [&opened, &modal](QDialog &dialog) {
                                    opened = dialog.objectName();
                                    modal = dialog.isModal();
                                    // Rejecting the dialog closes it, so the click returns and the
                                    // loop goes on.
                                    dialog.reject();
                                });
        window.findChild<QToolButton *>(QString::fromLatin1(opening.sideBarButton))->click();
        EXPECT_EQ(opened, QString::fromLatin1(opening.screen));
        EXPECT_TRUE(modal);
    }
    ModuleCatalog::clearFactories();
}

} // namespace
