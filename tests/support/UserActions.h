#pragma once

class QLineEdit;
class QString;
class QTreeWidget;
class QTreeWidgetItem;

// What a user does on a screen, sent as the keys and mouse events a user makes.
namespace UserActions {

// Gives the edit of the active window the focus, types over its text and leaves it with Tab.
void typeAndLeave(QLineEdit &edit, const QString &typed);
// Double-clicks the list's row: a click, then a second press that the system reports as double.
void doubleClick(QTreeWidget &list, QTreeWidgetItem *row);

} // namespace UserActions
