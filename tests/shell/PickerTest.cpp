/*
 * Drives two pickers, an entity search dialog and a group finder, against a FixtureDatabase loaded
 * from basic.sql, checking what each lists and what it returns. A modal run is tested by handing
 * ModalWindows::whenShown a callback that acts on the dialog, then calling the static escolhe.
 * escolhe yields an empty result when the dialog is left and a code and name when a row is
 * confirmed. The group picker is also shown directly, without escolhe, so that row colours and its
 * current choice can be read while it stays open.
 */
#include "googletest.h"

#include "FixtureDatabase.h"
#include "ModalWindows.h"

#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmPesquisaEmpresa.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// findChild gives nullptr when no child has this object name, and the helpers below dereference
// the result at once, so the name must match the form's grid.
QTableView *grid(QDialog &picker)
{
    return picker.findChild<QTableView *>(QStringLiteral("gridpesquisa"));
}

// Aims at column 1 of the row and clicks once before the double click, so the row is already
// current when the double click reaches the viewport.
void doubleClickRow(QDialog &picker, int row)
{
    QTableView *view = grid(picker);
    const QPoint centre = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// Reads the colour the model reports for column 0; a row with no background brush gives the
// default brush's colour, black, which none of the expected colours equals.
QColor background(QDialog &picker, int row)
{
    const QAbstractItemModel *model = grid(picker)->model();
    return model->data(model->index(row, 0), Qt::BackgroundRole).value<QBrush>().color();
}

class PickerTest : public ::testing::Test
{
protected:
    // A member of the fixture, so each test gets its own FixtureDatabase from basic.sql, and the
    // rows a test adds or deletes are made on that object only.
    FixtureDatabase m_database {{QStringLiteral("basic.sql")}};
};

TEST_F(PickerTest, EntityPickerChoosesTheDoubleClickedRow)
{
    ModalWindows::whenShown(QStringLiteral("the entity picker"), [](QDialog &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        const QAbstractItemModel *model = grid(picker)->model();
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENTIDADE"));
        EXPECT_EQ(model->rowCount(), 2);
        // Row index 1 is the second of the two entities, which the expectations below tie to code
        // "2".
        doubleClickRow(picker, 1);
    });
    const auto chosen = TFrmPesquisaEmpresa::escolhe(m_database.connection(), nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, QStringLiteral("2"));
    EXPECT_EQ(chosen->name, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
}

// Escape and the button named BitBtn1 are two separate runs of escolhe, and both must give an
// empty result.
TEST_F(PickerTest, EntityPickerCancelsWithEscOrVoltar)
{
    ModalWindows::whenShown(QStringLiteral("the entity picker"),
                            [](QDialog &picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    EXPECT_FALSE(TFrmPesquisaEmpresa::escolhe(m_database.connection(), nullptr));

    ModalWindows::whenShown(QStringLiteral("the entity picker"), [](QDialog &picker) {
        picker.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    EXPECT_FALSE(TFrmPesquisaEmpresa::escolhe(m_database.connection(), nullptr));
}

TEST_F(PickerTest, EntityPickerOkTakesTheFirstRowUntouched)
{
    ModalWindows::whenShown(QStringLiteral("the entity picker"),
                            [](QDialog &picker) { QTest::keyClick(grid(picker), Qt::Key_Return); });
    const auto chosen = TFrmPesquisaEmpresa::escolhe(m_database.connection(), nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, QStringLiteral("1"));
}

TEST_F(PickerTest, GroupRowsAlternateAndTheSelectedRowIsHighlighted)
{
    // With the fixture's single group and these two, the grid has three rows, and the third row
    // holds group 3.
    m_database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'B');"
                                  "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'C')"));
    TFLocalizaEmpGrupo picker(m_database.connection(), nullptr);
    picker.show();
    // The colour names count rows from one: index 0 is the first row (odd), index 1 the second
    // (even). The current row's colour replaces its alternating colour.
    const QColor odd(239, 239, 230), even(247, 247, 239), selected(247, 222, 156);
    EXPECT_EQ(background(picker, 0), selected);
    EXPECT_EQ(background(picker, 1), even);
    EXPECT_EQ(background(picker, 2), odd);

    // Moving the current index drops row 0 back to its odd colour, paints row 2 in the selected
    // colour, and makes choice() report that row's code.
    grid(picker)->setCurrentIndex(grid(picker)->model()->index(2, 0));
    EXPECT_EQ(background(picker, 0), odd);
    EXPECT_EQ(background(picker, 2), selected);
    EXPECT_EQ(picker.choice().code, QStringLiteral("3"));
}

TEST_F(PickerTest, GroupPickerReadsTheListAfreshAtEachShow)
{
    TFLocalizaEmpGrupo picker(m_database.connection(), nullptr);
    picker.show();
    // One row at the first show, two after an insert made while hidden: the list is read at each
    // show, not once at construction.
    EXPECT_EQ(grid(picker)->model()->rowCount(), 1);
    picker.hide();
    m_database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'G')"));
    picker.show();
    EXPECT_EQ(grid(picker)->model()->rowCount(), 2);
}

TEST_F(PickerTest, GroupPickerIgnoresEscAndCancelsWithCancelar)
{
    // Escape leaves the dialog open; only the btncancel button ends it, and escolhe then gives an
    // empty result.
    ModalWindows::whenShown(QStringLiteral("the group picker"), [](QDialog &picker) {
        QTest::keyClick(&picker, Qt::Key_Escape);
        EXPECT_TRUE(picker.isVisible());
        picker.findChild<QPushButton *>(QStringLiteral("btncancel"))->click();
    });
    EXPECT_FALSE(TFLocalizaEmpGrupo::escolhe(m_database.connection(), nullptr));
}

TEST_F(PickerTest, EmptyGroupListConfirmsEmptyTexts)
{
    // TABEMPREL is emptied first, in the same run, before TABEMPGRUPO.
    m_database.run(QStringLiteral("DELETE FROM TABEMPREL; DELETE FROM TABEMPGRUPO"));
    ModalWindows::whenShown(QStringLiteral("the group picker"), [](QDialog &picker) {
        EXPECT_EQ(grid(picker)->model()->rowCount(), 0);
        // Pressing OK on an empty grid still confirms, so escolhe returns a result whose code and
        // name are empty strings rather than no result.
        picker.findChild<QPushButton *>(QStringLiteral("btnok"))->click();
    });
    const auto chosen = TFLocalizaEmpGrupo::escolhe(m_database.connection(), nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, QString());
    EXPECT_EQ(chosen->name, QString());
}

TEST_F(PickerTest, GroupPickerChoosesTheDoubleClickedRow)
{
    ModalWindows::whenShown(QStringLiteral("the group picker"),
                            [](QDialog &picker) { doubleClickRow(picker, 0); });
    const auto chosen = TFLocalizaEmpGrupo::escolhe(m_database.connection(), nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, QStringLiteral("1"));
    EXPECT_EQ(chosen->name, QStringLiteral("CONSOLIDADO"));
}

} // namespace
