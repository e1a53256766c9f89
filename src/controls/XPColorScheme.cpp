/*
 * Holds one QColor per scheme colour, filled from a table of names and platform values kept in the
 * same order as XPColorScheme::Color, so an enum value is also its table index. The constructor
 * converts every table value through PlatformColor::toQColor. ChangeColor finds a colour by its
 * table name and overwrites only the stored QColor, leaving the table as it is.
 */
#include "controls/XPColorScheme.h"

#include "controls/PlatformColor.h"

namespace {

// One table row: the name ChangeColor matches against and the value the constructor converts.
struct NamedColor
{
    const char *name;
    quint32 platformValue;
};

// In the order of XPColorScheme::Color.
constexpr std::array<NamedColor, XPColorScheme::ColorCount> defaults {{
        {"clEditBorder", 0xC39D75},
        {"clBtnFaceShadow", 0xDBE3E3},
        {"clBtnFaceLight", 0xEEF4F4},
        {"clBtnBorder", 0x743C00},
        {"clBtnGrayText", 0x92A1A1},
        {"clBtnFaceSilver", 0xDFCCCD},
        {"clCheckBorder", 0x80511C},
        {"clCheckMark", 0x21A121},
        {"clCheckMarkGrayed", 0x72C173},
        {"clGroupBoxBorder", 0x99A8AC},
        {"clGroupBoxTitle", 0xA64D28},
        {"clProgressBorder", 0x686868},
        {"clProgressBackground", 0xFFFFFF},
        {"clProgressBar", 0x0BAB16},
        {"clArrowBtnBorder", 0xE7B9A5},
        {"clArrowBtnBorderShadow", 0xD99285},
        {"clArrowBtnBorderDisable", 0xDBE5E5},
        {"clArrowBtnFace", 0xFBD3C1},
        {"clArrowBtnFaceLight", 0xFEEAD2},
        {"clArrowBtnFaceShadow", 0xF2AC93},
        {"clArrowBtnFaceDisable", 0xE6EDED},
        {"clArrow", 0x85644D},
        {"clArrowDisable", 0xC2C9C9},
        {"clPageControlBorder", 0x9C9B91},
        {"clPageControlFace", 0xF6F7F8},
        {"clPageControlTabBorder", 0xB4A791},
        {"clStatusBarBorder", 0x859395},
        {"clGridHeaderFace", 0xD9E5E7},
        {"clGridHeaderBorder", 0xA7B1B3},
        {"clGridHeaderSelected", 0x0097E5},
}};

} // namespace

XPColorScheme::XPColorScheme()
{
    for (int color = 0; color < ColorCount; ++color)
        m_colors[color] = PlatformColor::toQColor(defaults[color].platformValue);
}

// Linear search over the table names. The names are distinct, so at most one colour changes; an
// unknown id changes nothing and returns false.
bool XPColorScheme::ChangeColor(const QString &id, const QColor &color)
{
    for (int index = 0; index < ColorCount; ++index) {
        if (id == QLatin1String(defaults[index].name)) {
            m_colors[index] = color;
            return true;
        }
    }
    return false;
}
