#pragma once

#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QRectF;
class QString;
class QWidget;

// Finds the captions of a window that the user cannot read whole: every visible label, button,
// check box, tab, group title, side-bar title and combo box is painted on its own and each text
// it draws, with the accents of its capitals, must lie inside the widget and inside the painter's
// clip, and must not be elided; every header section must be as wide as its title in the
// header's font. Texts that hold the user's data (edits, grid cells, memos) are not captions: of
// the rows of lists, grids and the lists the combo boxes drop down, only the height is looked at,
// for the accents of capitals.
class TextFit
{
public:
    // One line per cut text, naming the widget, the text and where it was drawn.
    static QStringList cutTexts(QWidget &window);

private:
    static bool holdsCaptions(const QWidget &widget);
    static QStringList cutDrawnTexts(QWidget &widget);
    static QStringList cutSections(const QHeaderView &header);
    static QStringList cutRows(QAbstractItemView &view);
    static QStringList cutRowsShown(QAbstractItemView &view);
    static QStringList cutDropDownRows(QComboBox &combo);
    static QString describe(const QWidget &widget);
    static QString describe(const QWidget &widget, const QString &text, const QRectF &rect);
};
