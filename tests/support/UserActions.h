#pragma once

class QFileDialog;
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
// Chooses path in the file dialog as a user does: types its folder in the name field and presses
// the dialog's button, waits until the dialog lists that folder (and the file, if it exists),
// types the file's name and presses the button again. The dialog fills its list from a thread of
// its own, so acting before it shows what the user looks at would leave it open; a dialog that
// stays open fails the test, naming what it showed, and is closed.
void chooseFile(QFileDialog &files, const QString &path);

} // namespace UserActions
