/*
 * Paints page-control panes, tabs and status bars from an XPColorScheme plus the fixed tab
 * colours. DrawTab renders each tab into an off-screen image and copies only its upper part onto
 * the painter, which is how the tab's bottom gets cut off. The status-bar routines draw nested 3D
 * frames in colours blended from the scheme's border colour.
 */
#include "controls/XPTabPainter.h"

#include "controls/XPDraw.h"

#include <QPainter>
#include <QStyleOption>

namespace XP {

namespace {

using C = XPColorScheme;
using namespace XPFixedColors;

} // namespace

void PaintPageControl(QPainter &painter, const QRect &pane, const XPColorScheme &scheme)
{
    RoundRect(painter, pane, 0, scheme[C::clPageControlBorder], scheme[C::clPageControlFace]);
}

void DrawTab(QPainter &painter, const QStyleOptionTab &option, const QColor &background,
             const XPColorScheme &scheme)
{
    const bool active = option.state & QStyle::State_Selected;
    const bool hot
            = (option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_Enabled);
    // Each tab is one pixel narrower than its place. The active tab grows 2 pixels on each side,
    // so it overlaps its neighbours.
    QRect target = option.rect.adjusted(0, 0, -1, 0);
    if (active)
        target.adjust(-2, 0, 2, 0);
    // The tab is drawn 4 pixels taller than its place, so that its rounded bottom corners fall
    // outside what is copied and the tab opens into the page.
    QImage tab(target.width() + 1, target.height() + 4, QImage::Format_RGB32);
    // The background shows through outside the rounded corners.
    tab.fill(background);
    {
        QPainter onTab(&tab);
        // Covers the whole image in inclusive coordinates, hence the minus one.
        const QRect r2(0, 0, tab.width() - 1, tab.height() - 1);
        RoundRect(onTab, r2, 4, scheme[C::clPageControlTabBorder],
                  active ? scheme[C::clPageControlFace] : scheme[C::clBtnFaceLight]);
        if (!active)
            DrawFrameSet(onTab, QRect(1, 1, r2.width() - 2, r2.height() - 3), frameSet(FrameTab));
        // The active or hovered tab gets a 3-pixel hot strip along its top.
        if (active || hot) {
            const QRect strip(1, 0, r2.width() - 2, 3);
            onTab.fillRect(strip, tabHotFace());
            Frame3D(onTab, strip, tabHotDark(), tabHotLight());
            DrawCorners(onTab, r2, tabHotDark(), scheme[C::clPageControlFace]);
        } else {
            DrawCorners(onTab, r2, scheme[C::clPageControlTabBorder], background);
        }
        if (active && (option.state & QStyle::State_HasFocus))
            DrawFocusRect(onTab, r2.adjusted(3, 3, -3, -3));
    }
    if (active)
        target.adjust(0, 0, 0, 1);
    painter.drawImage(target.topLeft(), tab, QRect(QPoint(0, 0), target.size()));
}

void PaintStatusBar(QPainter &painter, const QRect &rect, const QColor &color,
                    const XPColorScheme &scheme)
{
    painter.fillRect(rect, color);
    // Ring 0 is outermost and each ring steps one pixel inward, with blend strengths 0, 38 and 76.
    // For a 100x20 rect at the origin the rings are (-3,0,106,21), (-2,1,104,19) and
    // (-1,2,102,17).
    for (int ring = 0; ring < 3; ++ring) {
        const QColor line = BlendColor(scheme[C::clStatusBarBorder], color, 38 * ring);
        const QRect frame(rect.x() - 3 + ring, rect.y() + ring, rect.width() + 6 - 2 * ring,
                          rect.height() + 1 - 2 * ring);
        Frame3D(painter, frame, line, line);
    }
}

void PaintStatusDivider(QPainter &painter, const QRect &frame, const QColor &color,
                        const XPColorScheme &scheme)
{
    // The divider is 2 pixels wide at the frame's right edge, 1 pixel short at top and bottom. It
    // is a half-blended dark line beside a white one.
    const int x = frame.x() + frame.width() - 2;
    Frame3D(painter, QRect(x, frame.y() + 1, 2, frame.height() - 2),
            BlendColor(scheme[C::clStatusBarBorder], color, 50), Qt::white);
}

} // namespace XP
