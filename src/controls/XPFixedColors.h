#pragma once

#include <QColor>

// The colours of the flat look that no one changes: the four colours of each frame set (two
// nested 3D frames), the sort mark and the hot strip of a tab.
struct FrameSet
{
    QColor outerTopLeft;
    QColor innerTopLeft;
    QColor outerBottomRight;
    QColor innerBottomRight;
};

namespace XPFixedColors {

enum FrameSetId {
    FrameFocus, // focused or default push button
    FrameHot, // hot button, hot check box
    FrameTab, // inactive tab
    FrameButtonIdle, // idle face of speed and tool buttons
    FrameBoxIdle, // idle check box, progress bar
    FrameArrow,
    FrameArrowHot,
    FrameArrowPressed,
    FrameArrowDisabled,
};

const FrameSet &frameSet(FrameSetId id);

QColor sortMark();
QColor tabHotLight(); // $89D8FD
QColor tabHotDark(); // $0097E5
QColor tabHotFace(); // $3BB7F9
// The checked mark of a check box, which ChangeColor does not reach.
QColor checkMarkPen(); // $21A121

} // namespace XPFixedColors
