#include "controls/PopupPlacement.h"

namespace PopupPlacement {

QPoint position(QPoint clientOrigin, QSize editSize, QSize popupSize, QRect desktop, QSize room)
{
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();
    const int left = desktopRight >= clientOrigin.x() + room.width()
                             ? clientOrigin.x() - 2
                             : clientOrigin.x() + editSize.width() - popupSize.width() - 2;
    const int top = desktopBottom >= clientOrigin.y() + room.height()
                            ? clientOrigin.y() + editSize.height() - 3
                            : clientOrigin.y() - popupSize.height() - 2;
    return {left, top};
}

} // namespace PopupPlacement
