#pragma once

#include <QProxyStyle>

// The style of the side bar's group titles: the style sheet paints them as plain bars, so the
// whole bar is room for the caption, without the margin the platform keeps for its tab shape.
class SideBarTitleStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
};
