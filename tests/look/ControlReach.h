#pragma once

#include <QStringList>

class QRect;
class QWidget;

// Finds the controls of a window a user can neither see whole nor bring into view: every visible
// button, edit, list, combo box, gauge, tab bar and labelled text must lie inside each widget
// that holds it, or inside what the scroll bars of a scroll area around it reach.
class ControlReach
{
public:
    // One line per control out of reach, naming it, its place and the widget that cuts it.
    static QStringList outOfReach(QWidget &window);

private:
    static bool isControl(const QWidget &widget);
    static QString cutBy(const QWidget &control, const QWidget &window);
    static bool isViewport(const QWidget &holder);
    static QRect reachOf(const QWidget &holder);
};
