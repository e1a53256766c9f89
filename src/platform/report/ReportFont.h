#pragma once

#include "platform/report/ReportTypeface.h"

#include <QFont>
#include <QString>

// Font of a report text: family, size in points, bold and italic.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;

    QFont toQFont() const
    {
        QFont font(ReportTypeface::resolve(family));
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    }

    bool operator==(const ReportFont &) const = default;
};
