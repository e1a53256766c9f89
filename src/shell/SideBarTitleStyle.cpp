#include "SideBarTitleStyle.h"

#include <QStyleOption>

QRect SideBarTitleStyle::subElementRect(SubElement element, const QStyleOption *option,
                                        const QWidget *widget) const
{
    if (element == SE_ToolBoxTabContents)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}
