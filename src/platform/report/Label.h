#pragma once

#include "platform/report/ElementBase.h"

#include <optional>

// A fixed text.
class Label : public ElementBase
{
public:
    Label(const QString &text, const QRectF &geometryMm)
        : ElementBase(geometryMm)
        , m_text(text)
    { }

    // A label in the given type size and weight, aligned as given.
    static Label styled(const QString &text, const QRectF &geometryMm, double pointSize, bool bold,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        Label label(text, geometryMm);
        label.setFontSize(pointSize);
        label.setBold(bold);
        label.setAlignment(alignment);
        return label;
    }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // The amount the text shows, written as a number by the spreadsheet export.
    std::optional<double> number() const { return m_number; }
    void setNumber(double number) { m_number = number; }
    // A further line of the caption of the label laid out just before it (a heading stacked in
    // two or three labels): the spreadsheet export puts it into that label's cell.
    bool continuesAbove() const { return m_continuesAbove; }
    void setContinuesAbove(bool continues) { m_continuesAbove = continues; }

private:
    QString m_text;
    std::optional<double> m_number;
    bool m_continuesAbove = false;
};
