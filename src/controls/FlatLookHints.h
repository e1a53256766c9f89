#pragma once

#include <QStyle>

// What the controls of this library ask of the application's style beyond Qt's own elements.
// A style that does not know them draws nothing and answers 0, so the controls keep their own
// look under any other style.
namespace FlatLookHints {

// The frame the flat look draws over a gauge, after the gauge painted itself.
constexpr auto PE_GaugeFrame = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 1);
// Non-zero when the style paints the picture buttons of the date and numeric edits whole, so
// that they leave out their own 3D frame.
constexpr auto SH_PaintsEditButtons = QStyle::StyleHint(QStyle::SH_CustomBase + 1);

} // namespace FlatLookHints
