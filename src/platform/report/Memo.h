#pragma once

#include "platform/report/ElementBase.h"

// A text of several lines, wrapped at words to its width; a stretching memo grows the band to
// fit its text. The text is fixed or read from a field (as DataField reads it).
class Memo : public ElementBase
{
public:
    explicit Memo(const QRectF &geometryMm)
        : ElementBase(geometryMm)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString fieldName() const { return m_fieldName; }
    QString pipelineName() const { return m_pipelineName; }
    void setField(const QString &pipelineName, const QString &fieldName)
    {
        m_pipelineName = pipelineName;
        m_fieldName = fieldName;
    }
    bool stretches() const { return m_stretches; }
    void setStretches(bool stretches) { m_stretches = stretches; }

private:
    QString m_text;
    QString m_fieldName;
    QString m_pipelineName;
    bool m_stretches = true;
};
