#include "controls/WrapRoom.h"

#include <QEvent>
#include <QLabel>

WrapRoom::WrapRoom(QLabel &label)
    : QObject(&label)
    , m_label(label)
{ }

void WrapRoom::keep(QLabel &label)
{
    label.setWordWrap(true);
    label.installEventFilter(new WrapRoom(label));
}

// A new text is painted before anything else tells of it; a new width arrives as a resize.
bool WrapRoom::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Paint)
        fit();
    return false;
}

void WrapRoom::fit()
{
    const int needed = m_label.heightForWidth(m_label.width());
    if (needed > 0 && needed != m_label.minimumHeight())
        m_label.setMinimumHeight(needed);
}
