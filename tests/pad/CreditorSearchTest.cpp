/*
 * Tests the creditor search dialog by building a TFrmpesqFor on the fixture's connection and
 * driving its edits and grid with QTest key and mouse events. Widgets are found by object name
 * through child, and results are read back from the grid's model as the codes it lists. Most tests
 * build the dialog once. The one that accepts a choice builds it again for each case. TearDown
 * destroys the dialog before the fixture's own teardown. Messages the dialog shows go to the
 * fixture's sink, which several tests expect to stay empty.
 */
#include "ScreenFixture.h"

#include "pad/screens/TFrmpesqFor.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The creditor search over the creditors of cadastro.sql, shown and active.
class CreditorSearchTest : public ScreenFixture
{
protected:
    // Assigning a new dialog destroys any earlier one, so each call starts from an empty search
    // with nothing listed.
    void showSearch()
    {
        search = std::make_unique<TFrmpesqFor>(dm->Conexao, nullptr);
        showActive(*search);
    }

    void TearDown() override
    {
        // The dialog is released first, so it goes away while the fixture that showed it is still
        // set up.
        search.reset();
        ScreenFixture::TearDown();
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = search->findChild<T *>(QString::fromLatin1(name));
        // A missing child records a failure naming the object, and the null pointer is still
        // returned to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QLineEdit *name() const { return child<QLineEdit>("ednome"); }
    QLineEdit *number() const { return child<QLineEdit>("EDTCNPJ"); }
    QTableView *grid() const { return child<QTableView>("gridpesquisa"); }

    // Types the text into the edit and presses Enter there.
    void searchFor(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Clearing first makes the typed text the whole search, not an addition to the previous
        // case's text.
        edit->clear();
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The column's texts of the rows listed, in the list's order.
    QStringList listed(int column = 0) const
    {
        QStringList texts;
        // Only the rows the model holds are read; the scrolling test shows that a long result
        // holds 50 until the grid scrolls.
        const QAbstractItemModel *model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }

    static QStringList sorted(QStringList texts)
    {
        // Sorting makes the comparison independent of the order the search lists its rows in.
        texts.sort();
        return texts;
    }

    std::unique_ptr<TFrmpesqFor> search;
};

TEST_F(CreditorSearchTest, ShowsItsTitlesAndStartsInTheNameEditWithoutIncluir)
{
    showSearch();
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Pesquisa Fornecedor"));
    EXPECT_FALSE(child<QPushButton>("btnIncluir")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name());
    const QAbstractItemModel *model = grid()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CNPJ/CPF"));
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(CreditorSearchTest, NameFindsTheCreditorsWhoseNameHasTheWords)
{
    struct Case
    {
        const char *typed;
        QStringList codes;
    };
    // A semicolon separates words, and a creditor must match every word; ";moreira" has an empty
    // first word. Empty text lists all eight creditors of the fixture, 20 to 27.
    const Case cases[] = {
            {"vale", {"22"}},
            {"d'av", {"27"}}, // the apostrophe stays inside the search text
            {"paulo;silva", {"26"}},
            {";moreira", {"21"}},
            {"", {"20", "21", "22", "23", "24", "25", "26", "27"}},
    };
    showSearch();
    for (const Case &c : cases) {
        searchFor(name(), QString::fromUtf8(c.typed));
        EXPECT_EQ(sorted(listed()), c.codes) << c.typed;
        // Each search, even one with a single result, moves the focus to the grid.
        EXPECT_EQ(QApplication::focusWidget(), grid()) << c.typed;
    }
    EXPECT_EQ(name()->text(), QString());
    typeText(name(), QStringLiteral("joão"));
    // The name edit shows typed text in upper case, accents kept: "joão" becomes "JOÃO".
    EXPECT_EQ(name()->text(), QStringLiteral("JOÃO"));
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(CreditorSearchTest, NumberEditTakesOnlyDigitsAndShowsAValidNumberMasked)
{
    showSearch();
    number()->setFocus();
    // Letters and punctuation are dropped while typing, so nothing is left after these six keys.
    QTest::keyClicks(number(), QStringLiteral("abc./-"));
    EXPECT_EQ(number()->text(), QString());
    QTest::keyClicks(number(), QStringLiteral("529a982b247x25"));
    EXPECT_EQ(number()->text(), QStringLiteral("52998224725"));
    QTest::keyClick(number(), Qt::Key_Tab);
    // Leaving with 11 valid digits shows the CPF mask; the 14 digits below show the CNPJ mask.
    EXPECT_EQ(number()->text(), QStringLiteral("529.982.247-25"));
    // Entering the edit again gives the digits back.
    number()->setFocus();
    EXPECT_EQ(number()->text(), QStringLiteral("52998224725"));
    number()->clear();
    QTest::keyClicks(number(), QStringLiteral("11222333000181"));
    QTest::keyClick(number(), Qt::Key_Tab);
    EXPECT_EQ(number()->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(CreditorSearchTest, WrongCheckDigitShowsItsMessageKeepsTheFocusAndSearchesNothing)
{
    struct Case
    {
        const char *digits;
        const char *message;
        Qt::Key leaveWith;
    };
    // Both a wrong check digit and a wrong length are rejected: 10 digits give the CPF message, 15
    // the CNPJ one, and Return checks the number as Tab does.
    const Case cases[] = {
            {"52998224726", "CPF Inválido !!!", Qt::Key_Tab},
            {"5299822472", "CPF Inválido !!!", Qt::Key_Return}, // one digit short
            {"11222333000182", "CNPJ Inválido !!!", Qt::Key_Tab},
            {"112223330001811", "CNPJ Inválido !!!", Qt::Key_Tab}, // one digit too many
    };
    showSearch();
    for (const Case &c : cases) {
        number()->setFocus();
        number()->clear();
        const QString digits = QString::fromLatin1(c.digits);
        QTest::keyClicks(number(), digits);
        // The count before leaving lets the assertion require exactly one new message for this
        // case.
        const qsizetype before = sink->messages().size();
        QTest::keyClick(number(), c.leaveWith);
        ASSERT_EQ(sink->messages().size(), before + 1) << c.digits;
        const Message &shown = sink->messages().last();
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.shownCaption(), QStringLiteral("Atenção"));
        EXPECT_EQ(shown.type, Message::Type::Error);
        EXPECT_EQ(QApplication::focusWidget(), number()) << c.digits;
        EXPECT_EQ(number()->text(), digits);
        // QueryFor never becomes active, so a rejected number runs no search.
        EXPECT_FALSE(search->QueryFor.Active());
    }
}

TEST_F(CreditorSearchTest, NumberFindsTheCreditorStoredPunctuatedOrAsDigitsAndEnterChoosesIt)
{
    struct Case
    {
        const char *typed;
        int codif;
    };
    const Case cases[] = {
            {"52998224725", 20}, // stored 529.982.247-25
            {"12345678909", 21}, // stored as digits
            {"11222333000181", 22}, // stored 11.222.333/0001-81
            {"22446688000170", 27}, // stored as digits
    };
    // The dialog is rebuilt for each case because Enter in the grid accepts it.
    for (const Case &c : cases) {
        showSearch();
        searchFor(number(), QString::fromLatin1(c.typed));
        EXPECT_EQ(listed(), QStringList({QString::number(c.codif)})) << c.typed;
        QTest::keyClick(grid(), Qt::Key_Return);
        EXPECT_EQ(search->result(), QDialog::Accepted);
        EXPECT_EQ(search->choice(), c.codif);
    }
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(CreditorSearchTest, NameAndNumberTogetherMustBothMatch)
{
    showSearch();
    // setText types no Enter, so the name only narrows the search that the number edit starts;
    // "VALE" with creditor 27's number lists nothing.
    name()->setText(QStringLiteral("VALE"));
    searchFor(number(), QStringLiteral("22446688000170"));
    EXPECT_EQ(listed(), QStringList());
    name()->setText(QStringLiteral("D'AVILA"));
    searchFor(number(), QStringLiteral("22446688000170"));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("27")}));
}

TEST_F(CreditorSearchTest, TitleClickOrdersTheListByItsColumnAndGoesToTheFirstRow)
{
    showSearch();
    searchFor(name(), QString());
    for (int column : {1, 2, 0}) {
        // Row 3 is made current before each click, so a return to row 0 shows that the click moved
        // the current row.
        grid()->setCurrentIndex(grid()->model()->index(3, 0));
        grid()->horizontalHeader()->sectionClicked(column);
        const QStringList texts = listed(column);
        for (int row = 1; row < texts.size(); ++row) {
            // The code column is compared as numbers, so "9" would come before "10"; the other
            // columns are compared as text.
            const bool ordered = column == 0 ? texts[row - 1].toInt() <= texts[row].toInt()
                                             : texts[row - 1] <= texts[row];
            EXPECT_TRUE(ordered) << column << ": " << texts[row - 1].toStdString() << " > "
                                 << texts[row].toStdString();
        }
        EXPECT_EQ(grid()->currentIndex().row(), 0) << column;
        // The query's record number is counted from 1, so record 1 matches grid row 0.
        EXPECT_EQ(search->QueryFor.RecNo(), 1) << column;
    }
    // The list's colours: odd and even rows, the current row.
    const auto colour = [this](int row) {
        return grid()->model()->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    grid()->setCurrentIndex(grid()->model()->index(3, 0));
    // Rows 0 and 1 have the two alternating colours, and row 3, the current one, has its own
    // colour over them.
    EXPECT_EQ(colour(0), QColor(239, 239, 230));
    EXPECT_EQ(colour(1), QColor(247, 247, 239));
    EXPECT_EQ(colour(3), QColor(247, 222, 156));
}

TEST_F(CreditorSearchTest, ListReadsFiftyCreditorsAtATimeAsItScrolls)
{
    QString inserts;
    // Codes 100 to 169 add 70 creditors named "CREDOR <code>", more than one read of 50.
    for (int codif = 100; codif < 170; ++codif) {
        inserts += QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (%1, 'CREDOR %1');")
                           .arg(codif);
    }
    run(inserts);
    showSearch();
    searchFor(name(), QStringLiteral("CREDOR"));
    EXPECT_EQ(grid()->model()->rowCount(), 50);
    grid()->scrollToBottom();
    // Processing events lets the scroll fetch the remaining 20 rows: 50 + 20 = 70.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid()->model()->rowCount(), 70);
}

TEST_F(CreditorSearchTest, DoubleClickChoosesAndCancelChoosesNothing)
{
    showSearch();
    searchFor(name(), QStringLiteral("JULIANA"));
    const QRect cell = grid()->visualRect(grid()->model()->index(0, 1));
    // The single click makes the row current before the double click chooses it; creditor 24 is
    // the only match for "JULIANA".
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(search->result(), QDialog::Accepted);
    EXPECT_EQ(search->choice(), 24);

    // The static escolhe shows the dialog modally; this handler clicks BtnCancel once it is shown,
    // so no creditor comes back.
    ModalWindows::whenShown(QStringLiteral("the creditor search"), [](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    });
    EXPECT_EQ(TFrmpesqFor::escolhe(nullptr), std::nullopt);
}

} // namespace
