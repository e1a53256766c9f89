#pragma once

#include "platform/report/ElementBase.h"

// A value the engine knows: the page number, the page count, both ("%1" is the number and
// "%2" the count in the pattern) or the print date (dd/MM/yyyy).
class SystemVariable : public ElementBase
{
public:
    enum Kind { PageNumber, PageCount, PageNumberOfCount, PrintDate };

    SystemVariable(Kind kind, const QRectF &geometryMm)
        : ElementBase(geometryMm)
        , m_kind(kind)
    { }

    Kind kind() const { return m_kind; }
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern) { m_pattern = pattern; }

private:
    Kind m_kind;
    QString m_pattern = QStringLiteral("%1/%2");
};
