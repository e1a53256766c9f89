#pragma once

#include "platform/report/ReportElement.h"

#include <QList>

// An area of elements with its own height and visibility. Bands are regions; a band also
// stacks further regions below its own area, each shown or hidden as a whole.
class Region
{
public:
    explicit Region(const QString &name = {}, double heightMm = 0);

    QString name() const { return m_name; }
    double heightMm() const { return m_heightMm; }
    void setHeightMm(double height) { m_heightMm = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    void add(const ReportElement &element);
    const QList<ReportElement> &elements() const { return m_elements; }
    // The element of that name, or null.
    ElementBase *element(const QString &name);

    template<typename T>
    T *elementAs(const QString &name)
    {
        for (ReportElement &element : m_elements) {
            if (T *typed = std::get_if<T>(&element); typed && typed->name() == name)
                return typed;
        }
        return nullptr;
    }

private:
    QString m_name;
    double m_heightMm;
    bool m_visible = true;
    QList<ReportElement> m_elements;
};
