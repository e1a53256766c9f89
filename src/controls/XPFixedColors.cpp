/*
 * Converts the fixed platform colour values through PlatformColor::toQColor. The nine frame sets
 * are converted once, on the first frameSet call, into a function-local static table; each single
 * colour is converted afresh on every call.
 */
#include "controls/XPFixedColors.h"

#include "controls/PlatformColor.h"

#include <array>

namespace XPFixedColors {

namespace {

QColor platform(quint32 value)
{
    return PlatformColor::toQColor(value);
}

// Takes its four values in FrameSet's member order, so each table row reads outer top-left, inner
// top-left, outer bottom-right, inner bottom-right.
FrameSet makeSet(quint32 outerTopLeft, quint32 innerTopLeft, quint32 outerBottomRight,
                 quint32 innerBottomRight)
{
    return {platform(outerTopLeft), platform(innerTopLeft), platform(outerBottomRight),
            platform(innerBottomRight)};
}

} // namespace

// at() throws std::out_of_range for an id outside the nine entries.
const FrameSet &frameSet(FrameSetId id)
{
    // In the order of FrameSetId; converted on first use.
    static const std::array<FrameSet, 9> sets {
            makeSet(0xF6D4BC, 0xF6D4BC, 0xEE8269, 0xEBBB9D),
            makeSet(0x95DDFE, 0x89D8FD, 0x0097E5, 0x3BB7F9),
            makeSet(0xFFFFFF, 0xEAF5F5, 0xC4D0D5, 0xD6DFE2),
            makeSet(0xFFFFFF, 0xEAF5F5, 0xD6E1E4, 0xE8F0F0),
            makeSet(0xD6DFE2, 0xEAF0F0, 0xEAF5F5, 0xEAF5F5),
            makeSet(0xFCD8C9, 0xFCD8C9, 0xFBCDB2, 0xFBD1B6),
            makeSet(0xFEF0DD, 0xFDEDDC, 0xFCE2C2, 0xFEE8C4),
            makeSet(0xF0A47C, 0xF4A683, 0xEEB2A2, 0xEEA797),
            makeSet(0xECF1F1, 0xEAF0F0, 0xE3EBEB, 0xE4ECEC),
    };
    return sets.at(id);
}

QColor sortMark()
{
    return platform(0xC9A164);
}

QColor tabHotLight()
{
    return platform(0x89D8FD);
}

QColor tabHotDark()
{
    return platform(0x0097E5);
}

QColor tabHotFace()
{
    return platform(0x3BB7F9);
}

QColor checkMarkPen()
{
    return platform(0x21A121);
}

} // namespace XPFixedColors
