#pragma once

#include <QColor>
#include <QString>

#include <array>

// The 30 named colours of the flat look, each changeable by its exact name through
// ChangeColor. The defaults are the original platform's $BBGGRR values, converted once when the
// scheme is made.
class XPColorScheme
{
public:
    enum Color {
        clEditBorder,
        clBtnFaceShadow,
        clBtnFaceLight,
        clBtnBorder,
        clBtnGrayText,
        clBtnFaceSilver,
        clCheckBorder,
        clCheckMark,
        clCheckMarkGrayed,
        clGroupBoxBorder,
        clGroupBoxTitle,
        clProgressBorder,
        clProgressBackground,
        clProgressBar,
        clArrowBtnBorder,
        clArrowBtnBorderShadow,
        clArrowBtnBorderDisable,
        clArrowBtnFace,
        clArrowBtnFaceLight,
        clArrowBtnFaceShadow,
        clArrowBtnFaceDisable,
        clArrow,
        clArrowDisable,
        clPageControlBorder,
        clPageControlFace,
        clPageControlTabBorder,
        clStatusBarBorder,
        clGridHeaderFace,
        clGridHeaderBorder,
        clGridHeaderSelected,
        ColorCount
    };

    XPColorScheme();

    QColor operator[](Color color) const { return m_colors.at(color); }
    // Sets the colour whose name equals id exactly (case-sensitive); true when one did.
    bool ChangeColor(const QString &id, const QColor &color);

private:
    std::array<QColor, ColorCount> m_colors;
};
