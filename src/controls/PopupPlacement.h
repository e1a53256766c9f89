#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where an edit's pop-up (calendar, calculator) opens: just below the edit, left-aligned with
// it; moved to end at the edit's right edge when `room` does not fit right of the edit's origin,
// and above the edit when it does not fit below.
namespace PopupPlacement {

QPoint position(QPoint clientOrigin, QSize editSize, QSize popupSize, QRect desktop, QSize room);

} // namespace PopupPlacement
