#include "ControlReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabBar>

QStringList ControlReach::outOfReach(QWidget &window)
{
    QStringList cut;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !isControl(*widget))
            continue;
        const QString holder = cutBy(*widget, window);
        if (!holder.isEmpty())
            cut.append(QStringLiteral("%1 (%2) at %3,%4 %5x%6 cut by %7")
                               .arg(widget->objectName(),
                                    QString::fromLatin1(widget->metaObject()->className()))
                               .arg(widget->mapTo(&window, QPoint()).x())
                               .arg(widget->mapTo(&window, QPoint()).y())
                               .arg(widget->width())
                               .arg(widget->height())
                               .arg(holder));
    }
    return cut;
}

// Scroll bars and the buttons that scroll a tab bar are the means of reaching, not controls to
// reach; a label counts when it shows something.
bool ControlReach::isControl(const QWidget &widget)
{
    if (qobject_cast<const QScrollBar *>(&widget)
        || qobject_cast<const QTabBar *>(widget.parentWidget()))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(&widget)
           || qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget)
           || qobject_cast<const QAbstractSpinBox *>(&widget)
           || qobject_cast<const QAbstractItemView *>(&widget)
           || qobject_cast<const QProgressBar *>(&widget) || qobject_cast<const QTabBar *>(&widget)
           || widget.inherits("TEvGauge");
}

// The control's rectangle is carried up to the window; each holder must contain it, a scroll
// area's viewport as far as its scroll bars reach. Empty when nothing cuts it.
QString ControlReach::cutBy(const QWidget &control, const QWidget &window)
{
    QRect rect = control.rect();
    const QWidget *child = &control;
    for (const QWidget *holder = control.parentWidget(); holder && child != &window;
         holder = holder->parentWidget()) {
        // A holder of no size is a pane the user closed (a splitter's collapsed side).
        if (holder->rect().isEmpty())
            return QString();
        rect.translate(child->pos());
        if (!reachOf(*holder).contains(rect))
            return QStringLiteral("%1 (%2) %3x%4")
                    .arg(holder->objectName(),
                         QString::fromLatin1(holder->metaObject()->className()))
                    .arg(holder->width())
                    .arg(holder->height());
        // Scrolled into view, the control takes the viewport's place: the viewport must be seen.
        if (isViewport(*holder))
            rect = holder->rect();
        child = holder;
    }
    return QString();
}

bool ControlReach::isViewport(const QWidget &holder)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(holder.parentWidget());
    return area && area->viewport() == &holder;
}

QRect ControlReach::reachOf(const QWidget &holder)
{
    if (!isViewport(holder))
        return holder.rect();
    const auto *area = qobject_cast<const QAbstractScrollArea *>(holder.parentWidget());
    const QScrollBar *across = area->horizontalScrollBar();
    const QScrollBar *down = area->verticalScrollBar();
    const QMargins scrolled(across->isVisible() ? across->value() : 0,
                            down->isVisible() ? down->value() : 0,
                            across->isVisible() ? across->maximum() - across->value() : 0,
                            down->isVisible() ? down->maximum() - down->value() : 0);
    return holder.rect().marginsAdded(scrolled);
}
