#pragma once

#include "platform/report/Region.h"
#include "platform/report/SubReport.h"

#include <functional>
#include <variant>

// A band of a report: its own elements over its height, then the regions and sub-reports
// stacked below it in order. The before-print hook runs on a copy of the band each time it
// prints, so it can change elements for the current record (bold rows, hidden values).
class Band : public Region
{
public:
    using StackItem = std::variant<Region, SubReport>;
    using BeforePrint = std::function<void(Band &band)>;

    explicit Band(double heightMm = 0);

    void addRegion(const Region &region);
    void addSubReport(const SubReport &subReport);
    const QList<StackItem> &stackedItems() const { return m_stack; }
    Region *region(const QString &name);
    SubReport *subReport(const QString &name);
    // Moves the stacked item named name right after the one named afterName.
    void placeAfter(const QString &name, const QString &afterName);

    void setBeforePrint(const BeforePrint &hook) { m_beforePrint = hook; }
    const BeforePrint &beforePrint() const { return m_beforePrint; }

    // The band and what is stacked below it move to the next page whole rather than split.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }

private:
    qsizetype indexOf(const QString &name) const;

    QList<StackItem> m_stack;
    BeforePrint m_beforePrint;
    bool m_keepTogether = false;
};
