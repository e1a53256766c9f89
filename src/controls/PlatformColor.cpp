#include "controls/PlatformColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace PlatformColor {

namespace {

struct SystemColorRole
{
    quint32 index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The nearest palette role for each system colour the controls use.
constexpr SystemColorRole systemColorRoles[] = {
        {0x02, QPalette::Active, QPalette::Highlight}, // active caption
        {0x03, QPalette::Active, QPalette::Mid}, // inactive caption
        {0x05, QPalette::Active, QPalette::Base}, // window
        {0x06, QPalette::Active, QPalette::Shadow}, // window frame
        {0x07, QPalette::Active, QPalette::WindowText}, // menu text
        {0x08, QPalette::Active, QPalette::Text}, // window text
        {0x09, QPalette::Active, QPalette::HighlightedText}, // caption text
        {0x0F, QPalette::Active, QPalette::Button}, // button face
        {0x10, QPalette::Active, QPalette::Dark}, // button shadow
        {0x11, QPalette::Disabled, QPalette::Text}, // grey text
        {0x13, QPalette::Active, QPalette::WindowText}, // inactive caption text
        {0x14, QPalette::Active, QPalette::Light}, // button highlight
        {0x18, QPalette::Active, QPalette::ToolTipBase}, // info background
};

QColor systemColor(quint32 index)
{
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColorRole &entry : systemColorRoles) {
        if (entry.index == index)
            return palette.color(entry.group, entry.role);
    }
    return palette.color(QPalette::Active, QPalette::Window);
}

} // namespace

QColor toQColor(quint32 platformColor)
{
    if ((platformColor & 0xFF000000) == 0xFF000000)
        return systemColor(platformColor & 0xFF);
    return QColor(int(platformColor & 0xFF), int((platformColor >> 8) & 0xFF),
                  int((platformColor >> 16) & 0xFF));
}

} // namespace PlatformColor
