#pragma once

#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QLineEdit;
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
    // Types sample into every visible edit and shows it in every visible combo box of the
    // window, as a path or a name the user has there, and names those that cut its height: the
    // accents of its capitals, its descenders or its underscores. What each held is put back.
    static QStringList cutSampleHeights(QWidget &window, const QString &sample);
    // Types sample into the edit and names it unless the edit shows it whole, in width too.
    static QStringList cutSample(QLineEdit &edit, const QString &sample);

private:
    static bool holdsCaptions(const QWidget &widget);
    static QStringList cutDrawnTexts(QWidget &widget);
    static QStringList cutDrawn(QWidget &widget, bool heightOnly);
    static QStringList cutSampleHeight(QLineEdit &edit, const QString &sample);
    static QStringList cutSampleHeight(QComboBox &combo, const QString &sample);
    static QStringList cutSections(const QHeaderView &header);
    static QStringList cutRows(QAbstractItemView &view);
    static QStringList cutRowsShown(QAbstractItemView &view);
    static QStringList cutDropDownRows(QComboBox &combo);
    static QString describe(const QWidget &widget);
    static QString describe(const QWidget &widget, const QString &text, const QRectF &rect);
};
