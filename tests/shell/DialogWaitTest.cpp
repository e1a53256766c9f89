#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "WaitWindowSeen.h"

#include "DataModuleMainWindowData.h"
#include "ProgramScreens.h"

#include "platform/db/DatabaseError.h"
#include "shell/AccountingDatabase.h"
#include "shell/AppException.h"
#include "shell/KovalParamIni.h"
#include "shell/LockWaitSeconds.h"
#include "shell/ModuleCatalog.h"
#include "shell/RecordInUse.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using Step = std::function<void(QDialog &, RecordingMessageSink &)>;

// A save of a screen that opens as a dialog from the main window's side bar, made on a row a
// colleague holds.
struct DialogSave
{
    const char *name;
    const char *dataScript;
    const char *setUp; // statements run before the screen opens, or none
    const char *sideBarButton;
    const char *screen; // the dialog's object name
    Step change; // what the clerk changes before the save
    Step save; // the press that stores
    const char *hold; // the colleague's open update
    const char *table; // the table the save writes
    const char *stored; // what the save would change
    WaitWindowSeen::End end;
};

void PrintTo(const DialogSave &save, std::ostream *out)
{
    *out << save.name;
}

template<typename T>
T *childOf(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void press(const char *button, QDialog &dialog)
{
    QTest::mouseClick(childOf<QPushButton>(dialog, button), Qt::LeftButton);
}

Step pressing(const char *button)
{
    return [button](QDialog &dialog, RecordingMessageSink &) {
        press(button, dialog);
    };
}

void retype(QDialog &dialog, const char *name, const QString &text)
{
    auto *edit = childOf<QLineEdit>(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ScreenFixture::typeText(edit, text);
}

// A cell of a grid: the column that identifies the row, what it shows there, the cell's column.
struct Cell
{
    int keySection;
    const char *key;
    int section;
};

// The row of the grid that shows key in the column.
int rowShowing(const QAbstractItemModel &model, int column, const QString &key)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data().toString() == key)
            return row;
    }
    return -1;
}

// Types into the cell of the row that shows key in the key column, as a user does: the editor
// opens, the keys go to it, Enter ends it.
void typeInCell(QDialog &dialog, const Cell &cell, const QString &text)
{
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("Dbxml"));
    if (!view)
        view = childOf<QTableView>(dialog, "DBGrid1");
    const int row = rowShowing(*view->model(), cell.keySection, QString::fromLatin1(cell.key));
    ASSERT_GE(row, 0) << cell.key;
    const QModelIndex index = view->model()->index(row, cell.section);
    view->setCurrentIndex(index);
    view->edit(index);
    // The editor: a line, or a list of codes for a column that takes only those.
    QWidget *editor = view->viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    ScreenFixture::typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text through a queued call.
    QCoreApplication::processEvents();
}

Step typing(Cell cell, const char *text)
{
    return [=](QDialog &dialog, RecordingMessageSink &) {
        typeInCell(dialog, cell, QString::fromLatin1(text));
    };
}

// A revenue's code typed, and the question whether to replicate it to the entity's other
// revenues answered.
Step typingRevenue(const char *ficha, const char *text, Message::Button replicate)
{
    return [=](QDialog &dialog, RecordingMessageSink &sink) {
        sink.prepareAnswer(replicate);
        typeInCell(dialog, {1, ficha, 4}, QString::fromLatin1(text));
    };
}

void nothing(QDialog &, RecordingMessageSink &) { }

// The renumbering's error leaves its button's slot, pressed as its screen's own tests press it:
// the application's event dispatch hands it to the program's handler, as here.
void renumber(QDialog &dialog, RecordingMessageSink &)
{
    try {
        childOf<QPushButton>(dialog, "BtnOk")->click();
    } catch (const DatabaseError &) {
        handleUncaughtException(&dialog, std::current_exception());
    }
}

const DialogSave dialogSaves[] = {
        {"Parametros", "cadastro.sql",
         "INSERT INTO KOVAL_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, MUNICIPIO, "
         "CONTRATO_PAD, CONTRATO_LICITACON) VALUES ('V', 'R', 'S', '000', '2018', 'VALDORA', 'N', "
         "'C')",
         "SpeedButton4", "TFrmParametros",
         [](QDialog &dialog, RecordingMessageSink &) {
             retype(dialog, "edMascOrcamentaria", QStringLiteral("00"));
         },
         pressing("BtnOk"), "UPDATE KOVAL_PARAM SET LICANO = LICANO", "KOVAL_PARAM",
         "SELECT RUBZEROS FROM KOVAL_PARAM", WaitWindowSeen::End::Cancelar},
        {"UnidadesDeMedida", "mapping.sql", nullptr, "btn_unidmed", "TFrmCadastroMaterial",
         typing({0, "UN", 2}, "un"), pressing("BtnConfirma"),
         "UPDATE CADUNIMEDIDA SET SIGLA_TCE = SIGLA_TCE WHERE SIGLA = 'UN'", "CADUNIMEDIDA",
         "SELECT COALESCE(SIGLA_TCE, '-') FROM CADUNIMEDIDA WHERE SIGLA = 'UN'",
         WaitWindowSeen::End::Esc},
        {"Orgaos", "mapping.sql", nullptr, "btnOrgao", "TFrmRelacionaUniOrcam",
         typing({1, "01", 3}, "01"), pressing("btnOK"),
         "UPDATE TABUNIDADE SET CODTCE = CODTCE WHERE CODLO = '010101'", "TABUNIDADE",
         "SELECT CODTCE FROM TABUNIDADE WHERE CODLO = '010101'", WaitWindowSeen::End::Cancelar},
        {"UnidadesOrcamentariasDasEntidades", "mapping.sql", nullptr, "BtnConfigEnt",
         "TFrmRelacionaEntUniOrcam", typing({0, "2", 2}, "0101"), pressing("btnOK"),
         "UPDATE TABEMPRESA SET TIPO_TCE4 = TIPO_TCE4 WHERE EMPRESA = 2", "TABEMPRESA",
         "SELECT COALESCE(TIPO_TCE4, '-') FROM TABEMPRESA WHERE EMPRESA = 2",
         WaitWindowSeen::End::Cancelar},
        {"ReceitasOk", "mapping.sql", nullptr, "BtnConfigRec", "TFrmRelacionaRecUniOrcam",
         typingRevenue("4", "0101", Message::Button::No), pressing("btnOK"),
         "UPDATE RECDIS SET TIPO_TCE = TIPO_TCE WHERE FICHA = 4", "RECDIS",
         "SELECT COALESCE(TIPO_TCE, '-') FROM RECDIS WHERE FICHA = 4",
         WaitWindowSeen::End::Cancelar},
        // The replication stores the entity's other revenues as soon as the code is typed.
        {"ReceitasReplicacao", "mapping.sql", nullptr, "BtnConfigRec", "TFrmRelacionaRecUniOrcam",
         nothing, typingRevenue("2", "0202", Message::Button::Yes),
         "UPDATE RECDIS SET TIPO_TCE = TIPO_TCE WHERE FICHA = 1", "RECDIS",
         "SELECT LIST(COALESCE(TIPO_TCE, '-'), ',') FROM (SELECT TIPO_TCE FROM RECDIS ORDER BY "
         "FICHA)",
         WaitWindowSeen::End::Esc},
        {"Renumeracao", "control_numbers.sql", nullptr, "SpeedButton2", "TFrmNumContabil",
         [](QDialog &dialog, RecordingMessageSink &) {
             childOf<QComboBox>(dialog, "ComboMes")->setCurrentIndex(0);
             childOf<QComboBox>(dialog, "cbSeqPadPor")->setCurrentIndex(0);
             childOf<QLineEdit>(dialog, "edEmpresa")->setText(QStringLiteral("1"));
         },
         renumber, "UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES WHERE BALCO = 'L4'", "CONDIA_TCE",
         "SELECT LIST(BALCO || '=' || COALESCE(SEQ_SAGRES, 0), ',') FROM (SELECT BALCO, "
         "SEQ_SAGRES FROM CONDIA_TCE ORDER BY BALCO)",
         WaitWindowSeen::End::Cancelar},
        {"Responsaveis", "cadastro.sql", nullptr, "SpeedButton1", "TFrmCadastro",
         [](QDialog &dialog, RecordingMessageSink &) {
             press("BtnAlterar", dialog);
             retype(dialog, "edtObs30", QStringLiteral("REVISAR"));
         },
         pressing("BtnOk"), "UPDATE KOVAL_CADASTRO SET OBS30 = OBS30", "KOVAL_CADASTRO",
         "SELECT OBS30 FROM KOVAL_CADASTRO", WaitWindowSeen::End::Cancelar},
};

// The program's main window on the fixture's year, its screens registered, the wait for a held
// row as long as it may be: a wait that "Cancelar" or Esc did not end would keep the wait window
// on top until the modal windows' guard fails the test.
class DialogWaitTest : public ScreenFixture, public testing::WithParamInterface<DialogSave>
{
protected:
    DialogWaitTest()
        : ScreenFixture({QString::fromLatin1(GetParam().dataScript)})
    { }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (GetParam().setUp)
            run(QString::fromLatin1(GetParam().setUp));
        ProgramScreens::registerAll();
    }

    void TearDown() override
    {
        ModuleCatalog::clearFactories();
        ScreenFixture::TearDown();
    }

    QString stored() const { return single(QString::fromLatin1(GetParam().stored)).toString(); }
};

// The clerk opens the screen from the side bar, changes it and saves while a colleague's open edit
// holds the row. The wait window shows over the dialog, as the modal window on top, naming the
// record; the clerk ends the wait with "Cancelar" (or Esc): the save ends in the locked-record
// text and, once the colleague lets the row go, nothing of it is stored.
TEST_P(DialogWaitTest, TheWaitShowsAboveTheDialogAndCancelarEndsItStoringNothing)
{
    const DialogSave &save = GetParam();
    const ShortLockWait longestWait(KovalParamIni::path(), LockWaitSeconds::ceiling);
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    const QString before = stored();
    DataModuleMainWindowData mainWindowData;
    TFrmPrincipalRS window(mainWindowData);
    showActive(window);
    std::unique_ptr<WaitWindowSeen> seen;
    QString storedAfter;
    ModalWindows::whenOpened(
            QString::fromLatin1(save.screen),
            [&save](QWidget &opened) { return opened.objectName() == QLatin1String(save.screen); },
            [&](QWidget &opened) {
                auto &dialog = static_cast<QDialog &>(opened);
                save.change(dialog, *sink);
                HeldRows holder(colleague, QString::fromLatin1(save.hold));
                const WaitingWriteWatch watch(colleague, QString::fromLatin1(save.table));
                seen = std::make_unique<WaitWindowSeen>(watch, dialog, save.end);
                save.save(dialog, *sink);
                holder.rollback();
                storedAfter = stored();
                dialog.reject();
            });

    window.findChild<QToolButton *>(QString::fromLatin1(save.sideBarButton))->click();

    ASSERT_NE(seen, nullptr) << "the screen did not open";
    EXPECT_TRUE(seen->shown());
    EXPECT_TRUE(seen->modalOnTop());
    EXPECT_TRUE(seen->overTheDialog());
    EXPECT_TRUE(seen->text().startsWith(QStringLiteral("Aguardando a liberação ")))
            << seen->text().toStdString();
    EXPECT_EQ(frmAguardeVista, nullptr);
    const QStringList shown = shownTexts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), RecordInUse::tells))
            << shown.join(u'|').toStdString();
    EXPECT_EQ(storedAfter, before);
}

INSTANTIATE_TEST_SUITE_P(DialogSaves, DialogWaitTest, testing::ValuesIn(dialogSaves),
                         [](const testing::TestParamInfo<DialogSave> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
