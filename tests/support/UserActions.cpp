#include "UserActions.h"

#include "googletest.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace UserActions {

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

} // namespace UserActions
