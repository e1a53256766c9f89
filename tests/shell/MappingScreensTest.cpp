#include "HeldRows.h"
#include "ScreenFixture.h"
#include "ShortLockWait.h"
#include "WaitFormText.h"

#include "shell/AccountingDatabase.h"
#include "shell/KovalParamIni.h"
#include "shell/TFrmCadastroMaterial.h"
#include "shell/TFrmRelacionaEntUniOrcam.h"
#include "shell/TFrmRelacionaRecUniOrcam.h"
#include "shell/TFrmRelacionaUniOrcam.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include "platform/db/Query.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QColor filledCode(192, 220, 192);
const QColor emptyCode(255, 128, 128);

// A budget unit typed into a row of the entity or the revenue screen, and what is stored after.
struct UnitTyped
{
    bool revenue; // the revenue screen, else the entity screen
    const char *key; // EMPRESA or FICHA of the row
    const char *typed;
    const char *storedSql;
    const char *stored;
    const char *refused = nullptr; // the code the refusal names, if any
};

// A cell of the grid.
struct Cell
{
    int row;
    int section;
};

// The mapping screens over the half-filled mappings of mapping.sql, shown and active.
class MappingScreensTest : public ScreenFixture
{
protected:
    MappingScreensTest()
        : ScreenFixture({QStringLiteral("mapping.sql")})
    { }

    void TearDown() override
    {
        screen.reset();
        ScreenFixture::TearDown();
    }

    template<typename Screen>
    Screen &open()
    {
        auto *created = new Screen;
        screen.reset(created);
        showActive(*created);
        tester = std::make_unique<QAbstractItemModelTester>(
                grid()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        return *created;
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTableView *grid() const
    {
        const char *name
                = screen->findChild<QTableView *>(QStringLiteral("Dbxml")) ? "Dbxml" : "DBGrid1";
        return child<QTableView>(name);
    }

    // The texts of one column, top to bottom.
    QStringList column(int section) const
    {
        QStringList texts;
        const QAbstractItemModel *model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, section).data().toString());
        return texts;
    }

    QColor background(int row, int section) const
    {
        const QModelIndex index = grid()->model()->index(row, section);
        return index.data(Qt::BackgroundRole).value<QBrush>().color();
    }

    int rowOf(int section, const QString &text) const { return int(column(section).indexOf(text)); }

    // Types into the cell as a user does: the editor opens, the keys go to it, Enter ends it.
    void typeInCell(int row, int section, const QString &text)
    {
        QTableView *view = grid();
        const QModelIndex index = view->model()->index(row, section);
        view->setCurrentIndex(index);
        view->edit(index);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text through a queued call.
        QCoreApplication::processEvents();
    }

    QString stored(const QString &sql) const { return single(sql).toString(); }

    // Opens the screen the unit is typed into and finds the cell of its row's unit code.
    Cell openAtUnitCode(const UnitTyped &unit)
    {
        if (unit.revenue)
            open<TFrmRelacionaRecUniOrcam>();
        else
            open<TFrmRelacionaEntUniOrcam>();
        return {rowOf(unit.revenue ? 1 : 0, QString::fromLatin1(unit.key)), unit.revenue ? 4 : 2};
    }

    static QString refusalOf(const char *code)
    {
        return QStringLiteral("A Unidade Orçamentária %1 não existe!\rInforme uma das Unidades "
                              "Orçamentárias da lista ao lado.")
                .arg(QString::fromLatin1(code));
    }

    // What the screen the unit is typed into says once it saved.
    static QString savedText(const UnitTyped &unit)
    {
        return unit.revenue ? QStringLiteral("Alteração Salva Com Sucesso!")
                            : QStringLiteral("Salvo com sucesso!");
    }

    std::unique_ptr<QDialog> screen;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(MappingScreensTest, UnitsFilterByAbbreviationOrDescription)
{
    open<TFrmCadastroMaterial>();
    EXPECT_EQ(column(0), (QStringList {"CX", "KG", "KIT", "LT", "UN"}));
    child<QComboBox>("CbFiltro")->setCurrentIndex(1);
    typeText(child<QLineEdit>("EdFiltro"), QStringLiteral("k"));
    EXPECT_EQ(child<QLineEdit>("EdFiltro")->text(), QStringLiteral("K"));
    child<QPushButton>("BtFiltrar")->click();
    EXPECT_EQ(column(0), (QStringList {"KG", "KIT"}));

    child<QComboBox>("CbFiltro")->setCurrentIndex(0);
    child<QLineEdit>("EdFiltro")->setText(QStringLiteral("D'Á"));
    child<QPushButton>("BtFiltrar")->click();
    EXPECT_EQ(column(1), QStringList {QStringLiteral("CAIXA D'ÁGUA")});
    EXPECT_EQ(background(0, 2), QColor(255, 128, 0));
    EXPECT_THAT(child<QPlainTextEdit>("Memo1")->toPlainText().split(u'\n'),
                testing::AllOf(testing::SizeIs(121),
                               testing::Contains(QStringLiteral("UN - unidade"))));
}

// Enter in the filter box filters; nothing is saved and no message appears.
TEST_F(MappingScreensTest, EnterInTheUnitsFilterFiltersWithoutSaving)
{
    open<TFrmCadastroMaterial>();
    child<QComboBox>("CbFiltro")->setCurrentIndex(1);
    auto *filter = child<QLineEdit>("EdFiltro");
    filter->setFocus();
    typeText(filter, QStringLiteral("k"));
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(filter, enter);
        EXPECT_EQ(column(0), (QStringList {"KG", "KIT"}));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), filter);
    }
}

TEST_F(MappingScreensTest, UnitCodeIsPickedByTypingAndStored)
{
    open<TFrmCadastroMaterial>();
    typeInCell(rowOf(0, QStringLiteral("UN")), 2, QStringLiteral("un"));
    EXPECT_EQ(column(2).at(rowOf(0, QStringLiteral("UN"))), QStringLiteral("UN"));
    EXPECT_FALSE(grid()->model()->flags(grid()->model()->index(0, 0)) & Qt::ItemIsEditable);
    child<QPushButton>("BtnConfirma")->click();
    EXPECT_EQ(shownTexts(), QStringList {QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(stored(QStringLiteral("SELECT SIGLA_TCE FROM CADUNIMEDIDA WHERE SIGLA = 'UN'")),
              QStringLiteral("UN"));
    EXPECT_EQ(child<QPushButton>("BtnFechar")->text(), QStringLiteral("Fechar"));
}

TEST_F(MappingScreensTest, UnfilledOnlyListsTheRowsWithoutCode)
{
    open<TFrmRelacionaEntUniOrcam>();
    EXPECT_EQ(column(0), (QStringList {"1", "2", "3"}));
    child<QCheckBox>("CheckVazios")->click();
    EXPECT_EQ(column(0), (QStringList {"2", "3"}));
    EXPECT_EQ(child<QPlainTextEdit>("memoRelaciona")->toPlainText(),
              QStringLiteral("0101 - CÂMARA MUNICIPAL DE VEREADORES\n0201 - SECRETARIA DE "
                             "ADMINISTRAÇÃO\n0202 - FUNDO MUNICIPAL DE SAÚDE"));

    open<TFrmRelacionaUniOrcam>();
    EXPECT_EQ(column(2), (QStringList {"01", "01", "02"}));
    child<QCheckBox>("CheckVazios")->click();
    EXPECT_EQ(column(4), (QStringList {QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"),
                                       QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")}));

    open<TFrmRelacionaRecUniOrcam>();
    child<QCheckBox>("CheckVazios")->click();
    EXPECT_EQ(column(1), (QStringList {"2", "4", "3"}));
    EXPECT_EQ(column(3),
              (QStringList {"ITBI - PRINCIPAL", QStringLiteral("REMUNERAÇÃO DE DEPÓSITOS"),
                            "COTA-PARTE DO FPM"}));
}

// The code column shows whether the row is mapped; the other cells alternate by record number,
// the current record in its own colour.
TEST_F(MappingScreensTest, CellColoursShowTheMapping)
{
    open<TFrmRelacionaEntUniOrcam>();
    EXPECT_EQ(background(0, 2), filledCode);
    EXPECT_EQ(background(1, 2), emptyCode);
    EXPECT_EQ(background(2, 2), emptyCode);
    EXPECT_EQ(background(0, 1), QColor(247, 222, 156));
    EXPECT_EQ(background(1, 1), QColor(249, 249, 247));
    EXPECT_EQ(background(2, 1), QColor(218, 218, 197));

    open<TFrmRelacionaUniOrcam>();
    // A blank code counts as empty.
    EXPECT_EQ(background(0, 3), filledCode);
    EXPECT_EQ(background(2, 3), emptyCode);
}

TEST_F(MappingScreensTest, OkWithoutChangeSaysSaved)
{
    open<TFrmRelacionaEntUniOrcam>();
    child<QPushButton>("btnOK")->click();
    open<TFrmRelacionaUniOrcam>();
    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(shownTexts(), (QStringList {QStringLiteral("Salvo com sucesso!"),
                                          QStringLiteral("Salvo com sucesso!")}));
}

// A refused row rolls the whole save back and keeps every change pending, so that the next
// "&OK" stores them all.
TEST_F(MappingScreensTest, SecondOkStoresWhatAFailedOneRolledBack)
{
    run(QStringLiteral("CREATE TABLE RECUSA (SIM INTEGER)"));
    run(QStringLiteral("INSERT INTO RECUSA (SIM) VALUES (1)"));
    run(QStringLiteral("CREATE EXCEPTION E_RECUSA 'unidade recusada'"));
    Query(dm->Conexao,
          QStringLiteral("CREATE TRIGGER T_RECUSA FOR TABEMPRESA BEFORE UPDATE AS BEGIN IF "
                         "(NEW.TIPO_TCE4 = '0202' AND EXISTS (SELECT 1 FROM RECUSA)) THEN "
                         "EXCEPTION E_RECUSA; END"))
            .execute();
    open<TFrmRelacionaEntUniOrcam>();
    typeInCell(1, 2, QStringLiteral("0101"));
    typeInCell(2, 2, QStringLiteral("0202"));
    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Erro ao Gravar o Registro!"));
    const QString units = QStringLiteral("SELECT LIST(COALESCE(TIPO_TCE4, '-'), ',') FROM (SELECT "
                                         "TIPO_TCE4 FROM TABEMPRESA ORDER BY EMPRESA)");
    EXPECT_EQ(stored(units), QStringLiteral("0201,,-"));

    run(QStringLiteral("DELETE FROM RECUSA"));
    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(stored(units), QStringLiteral("0201,0101,0202"));
}

TEST_F(MappingScreensTest, OrganLevelCodeIsRefusedAndTheOldOneComesBack)
{
    open<TFrmRelacionaRecUniOrcam>();
    const int ficha1 = rowOf(1, QStringLiteral("1"));
    typeInCell(ficha1, 4, QStringLiteral("0200"));
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().at(0).text,
              QStringLiteral("A Unidade Orçamentária deve ser analítica!"));
    EXPECT_EQ(sink->messages().at(0).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(column(4).at(ficha1), QStringLiteral("0201"));
    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(stored(QStringLiteral("SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 1")),
              QStringLiteral("0201"));
}

// The replication writes at once; the pending code of another entity's revenue survives the
// reload and is stored by "&OK".
TEST_F(MappingScreensTest, ReplicationKeepsAnotherEntitysPendingCode)
{
    open<TFrmRelacionaRecUniOrcam>();
    sink->prepareAnswer(Message::Button::No);
    typeInCell(rowOf(1, QStringLiteral("4")), 4, QStringLiteral("0101"));
    sink->prepareAnswer(Message::Button::Yes);
    typeInCell(rowOf(1, QStringLiteral("2")), 4, QStringLiteral("0202"));
    EXPECT_EQ(sink->messages().last().text,
              QStringLiteral("Deseja replicar a Unidade Orçamentária para outras Receitas da "
                             "mesma entidade?"));
    EXPECT_EQ(sink->messages().last().defaultButton, Message::Button::No);
    const QString codes = QStringLiteral("SELECT LIST(COALESCE(TIPO_TCE, '-'), ',') FROM (SELECT "
                                         "TIPO_TCE FROM RECDIS ORDER BY FICHA)");
    EXPECT_EQ(stored(codes), QStringLiteral("0202,0202,0202,-,0202"));
    EXPECT_EQ(column(4).at(rowOf(1, QStringLiteral("4"))), QStringLiteral("0101"));

    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(stored(codes), QStringLiteral("0202,0202,0202,0101,0202"));
}

// The court knows only the budget units listed beside the grids: a unit typed that is not among
// them (one that does not exist, one of power 90 and above) is refused with a message when the
// user goes on to "&OK", the old code comes back and nothing of it is stored.
TEST_F(MappingScreensTest, UnitNotInTheListIsRefusedAndNotStored)
{
    const UnitTyped cases[] = {
            {false, "2", "9999", "SELECT TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA = 2", ""},
            {false, "1", "9901", "SELECT TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA = 1", "0201"},
            {true, "1", "9999", "SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 1", "0201"},
            {true, "3", "0102", "SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 3", ""},
    };
    for (const UnitTyped &c : cases) {
        const QString label = QString::fromLatin1(c.key) + u' ' + QString::fromLatin1(c.typed);
        const Cell code = openAtUnitCode(c);
        const QString before = column(code.section).at(code.row);
        QTableView *view = grid();
        view->setCurrentIndex(view->model()->index(code.row, code.section));
        view->setFocus();
        // Each key goes to the focus widget: the grid, then the editor its first key opened.
        QTest::keyClicks(nullptr, QString::fromLatin1(c.typed));
        const qsizetype shownBefore = sink->messages().size();
        QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton);
        EXPECT_EQ(shownTexts().mid(shownBefore), (QStringList {refusalOf(c.typed), savedText(c)}))
                << label.toStdString();
        EXPECT_EQ(column(code.section).at(code.row), before) << label.toStdString();
        EXPECT_EQ(stored(QString::fromLatin1(c.storedSql)), QString::fromLatin1(c.stored))
                << label.toStdString();
    }
}

// Blanks typed around a unit are not stored: the court receives the code as stored. A listed
// unit is stored without them, after one replication question; an unlisted one is refused by its
// code and nothing changes.
TEST_F(MappingScreensTest, UnitTypedWithBlanksIsStoredWithoutThem)
{
    const UnitTyped cases[] = {
            {false, "2", " 0101 ", "SELECT TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA = 2", "0101",
             nullptr},
            {false, "1", "  9901", "SELECT TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA = 1", "0201",
             "9901"},
            {true, "4", "0202  ", "SELECT TIPO_TCE FROM RECDIS WHERE FICHA = 4", "0202", nullptr},
    };
    for (const UnitTyped &c : cases) {
        const QString label
                = QString::fromLatin1(c.key) + u'[' + QString::fromLatin1(c.typed) + u']';
        const Cell code = openAtUnitCode(c);
        // The replication question takes its default answer, No.
        const qsizetype shownBefore = sink->messages().size();
        typeInCell(code.row, code.section, QString::fromLatin1(c.typed));
        QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton);

        QStringList expected;
        if (c.refused) {
            expected << refusalOf(c.refused);
        } else if (c.revenue) {
            expected << QStringLiteral("Deseja replicar a Unidade Orçamentária para outras "
                                       "Receitas da mesma entidade?");
        }
        expected << savedText(c);
        EXPECT_EQ(shownTexts().mid(shownBefore), expected) << label.toStdString();
        EXPECT_EQ(stored(QString::fromLatin1(c.storedSql)), QString::fromLatin1(c.stored))
                << label.toStdString();
    }
}

// The other two screens take their codes from fixed lists: typed letters only find a code of
// the list, and a code the list does not have finds nothing and changes nothing.
TEST_F(MappingScreensTest, PickListScreensTakeNoCodeOutsideTheirList)
{
    open<TFrmCadastroMaterial>();
    typeInCell(rowOf(0, QStringLiteral("KG")), 2, QStringLiteral("zz"));
    child<QPushButton>("BtnConfirma")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT SIGLA_TCE FROM CADUNIMEDIDA WHERE SIGLA = 'KG'")),
              QStringLiteral("KG"));

    open<TFrmRelacionaUniOrcam>();
    typeInCell(0, 3, QStringLiteral("99"));
    child<QPushButton>("btnOK")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = '010101'")),
              QStringLiteral("02"));
}

// A colleague's open edit holds entity 2's row while the clerk saves its budget unit. Once the
// monitoring shows the save waiting, the wait form tells what it waits for; the colleague keeps
// the row: the save ends within its bound in the locked-record text naming the entity, nothing
// stored, and the change stays pending, so that "&OK" stores it once the row is free. When the
// colleague commits instead, the save goes through on the committed row.
TEST_F(MappingScreensTest, ASaveOnARowAnotherUserHoldsShowsItsWaitAndEndsInTheLockedRecordText)
{
    const ShortLockWait shortWait(KovalParamIni::path(), 5);
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    const QString unit = QStringLiteral("SELECT TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA = 2");
    for (const bool commitWhileWaiting : {false, true}) {
        const std::string when = commitWhileWaiting ? "committed while waiting" : "held";
        open<TFrmRelacionaEntUniOrcam>();
        typeInCell(rowOf(0, QStringLiteral("2")), 2, QStringLiteral("0101"));
        HeldRows holder(colleague, QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = TIPO_TCE4 "
                                                  "WHERE EMPRESA = 2"));
        const WaitingWriteWatch watch(colleague, QStringLiteral("TABEMPRESA"));
        const WaitFormText shownWhileWaiting(watch, [&] {
            if (commitWhileWaiting)
                holder.commit();
        });
        const qsizetype shownBefore = sink->messages().size();

        QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton);

        EXPECT_EQ(shownWhileWaiting.text(),
                  QStringLiteral("Aguardando a liberação do registro "
                                 "(entidade 2), em uso por outro usuário..."))
                << when;
        EXPECT_EQ(frmAguardeVista, nullptr) << when;
        const QStringList shown = shownTexts().mid(shownBefore);
        if (commitWhileWaiting) {
            EXPECT_EQ(shown, QStringList {QStringLiteral("Salvo com sucesso!")}) << when;
            EXPECT_EQ(stored(unit), QStringLiteral("0101")) << when;
            continue;
        }
        EXPECT_EQ(shown,
                  (QStringList {QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo "
                                               "esta em uso por outro usuário.\r\rVerifique, "
                                               "ou tente mais tarde.\r\rRegistro: "
                                               "entidade 2"),
                                QStringLiteral("Erro ao Gravar o Registro!")}));
        holder.rollback();
        EXPECT_EQ(stored(unit), QString());
        QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton);
        EXPECT_EQ(shownTexts().last(), QStringLiteral("Salvo com sucesso!"));
        EXPECT_EQ(stored(unit), QStringLiteral("0101"));
        run(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '' WHERE EMPRESA = 2"));
    }
}

} // namespace
