#pragma once

#include "platform/report/ReportFont.h"

#include <QStringList>

// Measures report texts in millimetres and breaks them into lines that fit a width, at the
// text's own line breaks and between words.
class TextWrapper
{
public:
    static QStringList wrap(const QString &text, const ReportFont &font, double widthMm);
    static double lineHeightMm(const ReportFont &font);
};
