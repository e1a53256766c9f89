#include "controls/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragger::WindowDragger(QWidget *window)
    : QObject(window)
    , m_window(window)
{ }

void WindowDragger::watch(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_lastGlobal = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() & Qt::LeftButton) {
            const QPoint global = move->globalPosition().toPoint();
            m_window->move(m_window->pos() + global - m_lastGlobal);
            m_lastGlobal = global;
        }
    }
    return QObject::eventFilter(watched, event);
}
