#pragma once

#include <QColor>

// Colours of the stored forms are the original platform's 32-bit colour integers: a plain colour
// is 0x00BBGGRR (blue in the high byte), a system colour is 0xFF0000nn with nn the index of a
// system colour. Every such integer is turned into a QColor here and nowhere else.
namespace PlatformColor {

// Plain colours used by the controls.
constexpr quint32 clBlack = 0x000000;
constexpr quint32 clNavy = 0x800000;
constexpr quint32 clMaroon = 0x000080;
constexpr quint32 clRed = 0x0000FF;
constexpr quint32 clBlue = 0xFF0000;
constexpr quint32 clWhite = 0xFFFFFF;
constexpr quint32 clMoneyGreen = 0xC0DCC0;

// System colours (mapped onto the application palette).
constexpr quint32 clActiveCaption = 0xFF000002;
constexpr quint32 clInactiveCaption = 0xFF000003;
constexpr quint32 clWindow = 0xFF000005;
constexpr quint32 clWindowFrame = 0xFF000006;
constexpr quint32 clMenuText = 0xFF000007;
constexpr quint32 clWindowText = 0xFF000008;
constexpr quint32 clCaptionText = 0xFF000009;
constexpr quint32 clBtnFace = 0xFF00000F;
constexpr quint32 clBtnShadow = 0xFF000010;
constexpr quint32 clGrayText = 0xFF000011;
constexpr quint32 clInactiveCaptionText = 0xFF000013;
constexpr quint32 clBtnHighlight = 0xFF000014;
constexpr quint32 clInfoBk = 0xFF000018;

QColor toQColor(quint32 platformColor);

} // namespace PlatformColor
