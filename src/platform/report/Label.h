#pragma once

#include "platform/report/ElementBase.h"

// A fixed text.
class Label : public ElementBase
{
public:
    Label(const QString &text, const QRectF &geometryMm)
        : ElementBase(geometryMm)
        , m_text(text)
    { }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};
