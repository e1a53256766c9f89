/*
 * Checks how DataSetTableModel exposes a ClientDataSet to Qt views. The fixture builds three unit
 * records and wraps them in a model with three columns: a read-only number, an editable code with
 * a pick list and a fill colour, and a read-only name. It also attaches a QAbstractItemModelTester
 * that fails fatally on any inconsistency. The tests drive the model, a QTableView set up by
 * DataSetGrid and a PickListDelegate, then read the dataset back to confirm that selection, edits
 * and refreshes reach it.
 */
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ConversionError.h"
#include "platform/dataset/DataSetGrid.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/dataset/PickListDelegate.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>

#include <memory>

namespace {

// Exact background colours the model must return. Odd and Even follow the one-based record number,
// so row 0 (record 1) is Odd and row 1 is Even unless the row is current; Filled and Empty come
// only from the code column's callback.
const QColor Odd(218, 218, 197);
const QColor Even(249, 249, 247);
const QColor Current(247, 222, 156);
const QColor Filled(192, 220, 192);
const QColor Empty(255, 128, 128);

class DataSetTableModelTest : public testing::Test
{
protected:
    DataSetTableModelTest()
    {
        units.AddFieldDef({.name = "PODER", .type = FieldType::Integer});
        units.AddFieldDef({.name = "CODTCE", .type = FieldType::String, .size = 2});
        units.AddFieldDef({.name = "NOME", .type = FieldType::String, .size = 60});
        units.CreateDataSet();
        // The second unit has an empty code so the code column shows both Filled and Empty; the
        // names carry accents, hence fromUtf8 for them and fromLatin1 for the ASCII codes.
        for (const auto &[poder, codtce, nome] :
             {std::tuple(1, "01", "Gabinete"), std::tuple(1, "", "Saúde"),
              std::tuple(2, "02", "Câmara")}) {
            units.Append();
            units.FieldByName(u"PODER").SetAsInteger(poder);
            units.FieldByName(u"CODTCE").SetAsString(QString::fromLatin1(codtce));
            units.FieldByName(u"NOME").SetAsString(QString::fromUtf8(nome));
            units.Post();
        }
        // Merging leaves ChangeCount at zero so the edit tests count only their own changes, and
        // First makes row 0 the current row the colour test expects.
        units.MergeChangeLog();
        units.First();

        QStringList codes;
        // Builds the codes "01" to "12": arg pads to width 2 with '0', so 5 becomes "05".
        for (int code = 1; code <= 12; ++code)
            codes.append(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
        // A code that is empty after trimming, such as "" or blanks, gives Empty and any other
        // gives Filled, whatever the row's own colour.
        auto mappingColour = [](const Value &value) -> std::optional<QColor> {
            return value.toString().trimmed().isEmpty() ? Empty : Filled;
        };
        model = std::make_unique<DataSetTableModel>(
                units,
                std::vector<DataSetColumn> {
                        {.fieldName = "PODER", .title = "Poder", .width = 50, .readOnly = true},
                        {.fieldName = "CODTCE",
                         .title = "Identificador",
                         .width = 100,
                         .pickList = codes,
                         .cellColour = mappingColour},
                        {.fieldName = "NOME", .title = "Nome", .width = 480, .readOnly = true}});
        // Created after the model so it watches it from the first call; Fatal reporting aborts the
        // test on any broken model rule.
        tester = std::make_unique<QAbstractItemModelTester>(
                model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QColor background(int row, int column) const
    {
        return model->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    // Declared before model and tester, so it is destroyed after them and outlives every model
    // reading it.
    ClientDataSet units;
    std::unique_ptr<DataSetTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DataSetTableModelTest, ShowsTheRecordsWithTitlesWidthsAndReadOnlyColumns)
{
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Identificador"));
    EXPECT_EQ(model->column(2).width, 480);
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("Saúde"));
    EXPECT_EQ(model->index(2, 0).data(Qt::EditRole).toString(), QStringLiteral("2"));
    // Only the code column lacks readOnly, so it alone is editable, and its PickListRole carries
    // all 12 codes.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(model->index(0, 1).data(DataSetTableModel::PickListRole).toStringList().size(), 12);
}

// A text stored with CR line breaks (the error log's messages) shows them as breaks; an edit
// starts from the text as stored.
TEST_F(DataSetTableModelTest, LineBreaksOfATextShowAsBreaks)
{
    units.Edit();
    units.FieldByName(u"NOME").SetAsString(QStringLiteral("Verifique\r\rCNPJ\r\nfim"));
    units.Post();
    // Display and tooltip turn each lone CR and each CR LF into one LF: "\r\r" gives two breaks
    // and "\r\n" one.
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Verifique\n\nCNPJ\nfim"));
    EXPECT_EQ(model->index(0, 2).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Verifique\n\nCNPJ\nfim"));
    EXPECT_EQ(model->index(0, 2).data(Qt::EditRole).toString(),
              QStringLiteral("Verifique\r\rCNPJ\r\nfim"));
}

TEST_F(DataSetTableModelTest, GridShowsTheTitlesAndWidthsAndFollowsTheCurrentRecord)
{
    QTableView grid;
    DataSetGrid::setUp(grid, *model);
    grid.show();
    EXPECT_GT(grid.horizontalHeader()->sizeHint().height(), 0);
    EXPECT_EQ(grid.columnWidth(2), 480);
    EXPECT_EQ(grid.columnWidth(0), 50);
    // Selecting a grid cell moves the dataset; row 2 is record 3 because RecNo counts from one.
    grid.setCurrentIndex(model->index(2, 0));
    EXPECT_EQ(units.RecNo(), 3);
    units.First();
    // Moving the dataset does not move the grid by itself: refresh, then showCurrentRecord, bring
    // the grid back to row 0.
    model->refresh();
    DataSetGrid::showCurrentRecord(grid, *model);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DataSetTableModelTest, RowsAlternateAndTheCurrentRecordHasItsOwnColour)
{
    EXPECT_EQ(background(0, 0), Current);
    EXPECT_EQ(background(1, 0), Even);
    EXPECT_EQ(background(2, 0), Odd);
    model->setCurrentRow(1);
    EXPECT_EQ(units.RecNo(), 2);
    EXPECT_EQ(background(0, 2), Odd);
    EXPECT_EQ(background(1, 2), Current);
    // The mapping column shows whether it is filled, whatever the row.
    EXPECT_EQ(background(0, 1), Filled);
    EXPECT_EQ(background(1, 1), Empty);
}

TEST_F(DataSetTableModelTest, EditPostsIntoTheDataSet)
{
    // setData writes and posts in one step, so the dataset is back in Browse with one logged
    // change and the cell turns Filled.
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("05")));
    EXPECT_EQ(units.DataSetState(), ClientDataSet::State::Browse);
    EXPECT_EQ(units.ChangeCount(), 1);
    EXPECT_EQ(units.FieldByName(u"CODTCE").AsString(), QStringLiteral("05"));
    EXPECT_EQ(background(1, 1), Filled);
    // A read-only column refuses the write by returning false, not by throwing.
    EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("x")));
}

TEST_F(DataSetTableModelTest, RefusedEditLeavesTheDataSetBrowsing)
{
    auto editable = std::make_unique<DataSetTableModel>(
            units, std::vector<DataSetColumn> {{.fieldName = "PODER", .title = "Poder"}});
    // "um" is no integer, so the write throws; the dataset must still be browsing with nothing
    // logged, not left in Edit.
    EXPECT_THROW(editable->setData(editable->index(0, 0), QStringLiteral("um")), ConversionError);
    EXPECT_EQ(units.DataSetState(), ClientDataSet::State::Browse);
    EXPECT_EQ(units.ChangeCount(), 0);
}

TEST_F(DataSetTableModelTest, RefreshFollowsTheDataSet)
{
    units.Append();
    units.FieldByName(u"NOME").SetAsString(QStringLiteral("Nova"));
    units.Post();
    // The model keeps its old row count until refresh: 4 rows after the append, none after Close.
    model->refresh();
    EXPECT_EQ(model->rowCount(), 4);
    units.Close();
    model->refresh();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(DataSetTableModelTest, PickListDelegateOffersTheCodesAndWritesTheChoice)
{
    PickListDelegate delegate;
    QWidget parent;
    const QModelIndex cell = model->index(0, 1);
    // The editor is declared after parent so it is destroyed first; a deleted QWidget leaves its
    // parent, so the parent never deletes it again.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 12);
    // The combo starts on the stored code, "01" for the first unit; index 11 is the twelfth code,
    // "12", which setModelData posts.
    delegate.setEditorData(combo, cell);
    EXPECT_EQ(combo->currentText(), QStringLiteral("01"));
    combo->setCurrentIndex(11);
    delegate.setModelData(combo, model.get(), cell);
    EXPECT_EQ(units.FieldByName(u"CODTCE").AsString(), QStringLiteral("12"));

    std::unique_ptr<QWidget> plain(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(0, 2)));
    EXPECT_EQ(qobject_cast<QComboBox *>(plain.get()), nullptr);
}

} // namespace
