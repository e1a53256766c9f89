#include "UserActions.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace UserActions {

void typeAndLeave(QLineEdit &edit, const QString &typed)
{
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
