#include "UserActions.h"

#include "WaitBound.h"
#include "googletest.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace UserActions {

namespace {

QPushButton *acceptButton(QFileDialog &files)
{
    const auto *buttons = files.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!buttons)
        return nullptr;
    for (QAbstractButton *button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

// Types into the dialog's name field; a list of suggestions that opens over it is dismissed, as
// a user does with Escape, so that it neither takes the next keys nor stays on the screen.
void typeName(QFileDialog &files, const QString &typed)
{
    auto *name = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    name->setFocus(Qt::MouseFocusReason);
    name->selectAll();
    QTest::keyClicks(name, typed);
    const QCompleter *suggestions = name->completer();
    if (suggestions && suggestions->popup() && suggestions->popup()->isVisible())
        QTest::keyClick(suggestions->popup(), Qt::Key_Escape);
}

// Presses the dialog's Open or Save button once it is enabled; false if it never was.
bool pressAccept(QFileDialog &files)
{
    QPushButton *button = acceptButton(files);
    if (!button
        || !QTest::qWaitFor([button] { return button->isEnabled(); }, WaitBound::milliseconds))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The dialog shows the folder and, when the file exists, has listed it.
bool listsTheFile(QFileDialog &files, const QFileInfo &file)
{
    if (QFileInfo(files.directory().absolutePath()) != QFileInfo(file.absolutePath()))
        return false;
    if (!file.exists())
        return true;
    const auto *model = files.findChild<QFileSystemModel *>();
    const auto *list = files.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    const QModelIndex row = model ? model->index(file.absoluteFilePath()) : QModelIndex();
    return row.isValid() && list && row.parent() == list->rootIndex()
           && model->data(row, QFileSystemModel::FilePathRole).toString()
                      == file.absoluteFilePath();
}

} // namespace

// Qt moves the focus, and sends the edit its focus-out, only in the active window.
void typeAndLeave(QLineEdit &edit, const QString &typed)
{
    if (!edit.window()->isActiveWindow())
        ADD_FAILURE() << "The window of " << edit.objectName().toStdString() << " is not active";
    edit.setFocus(Qt::MouseFocusReason);
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Tab);
}

void doubleClick(QTreeWidget &list, QTreeWidgetItem *row)
{
    list.scrollToItem(row);
    const QPoint onRow = list.visualItemRect(row).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, onRow);
}

void chooseFile(QFileDialog &files, const QString &path)
{
    const QFileInfo file(path);
    const auto leaveOpen = [&files, &path](const char *why) {
        ADD_FAILURE() << "The file dialog did not take " << path.toStdString() << ": " << why
                      << "; it showed " << files.directory().absolutePath().toStdString();
        files.reject();
    };
    if (!QTest::qWaitFor([&files] { return files.isActiveWindow(); }, WaitBound::milliseconds))
        return leaveOpen("it never became the active window");
    typeName(files, QDir::toNativeSeparators(file.absolutePath()));
    if (!pressAccept(files))
        return leaveOpen("its button stayed disabled after the folder was typed");
    if (!QTest::qWaitFor([&] { return listsTheFile(files, file); }, WaitBound::milliseconds))
        return leaveOpen("it never listed the file's folder");
    typeName(files, file.fileName());
    if (!pressAccept(files))
        return leaveOpen("its button stayed disabled after the name was typed");
    if (files.isVisible())
        leaveOpen("it stayed open after its button was pressed");
}

} // namespace UserActions
