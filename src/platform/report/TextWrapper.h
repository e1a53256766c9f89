#pragma once

#include "platform/report/ReportFont.h"

#include <QStringList>

// Measures report texts in millimetres and breaks them into lines that fit a width, at the
// text's own line breaks and between words.
class TextWrapper
{
public:
    // Texts are measured on a device of this resolution; painting uses the same glyph sizes so
    // that a line takes the width it was measured with on any device.
    static constexpr double measureDpi = 720;

    static QStringList wrap(const QString &text, const ReportFont &font, double widthMm);
    static double lineHeightMm(const ReportFont &font);
    static double widthMm(const QString &text, const ReportFont &font);
};
