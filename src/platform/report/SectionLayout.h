#pragma once

#include "platform/report/ElementRenderer.h"
#include "platform/report/SumTable.h"

#include <QHash>

class Band;
class Paginator;
class Region;
class Report;
class ReportSection;

// Lays out one section over its pipeline: title, then for each record the headers of the
// groups that start, the detail and the footers of the groups that end, then the summary. A
// group header, and a title over records, never ends a page without the block under it.
// Footers print the values of the group's last record; over no records only the groups that
// ask for it print, once. Sub-reports get a layout of their own.
class SectionLayout
{
public:
    SectionLayout(const ReportSection &section, const Report &report, Paginator &paginator);

    void run();
    // A band's own area and its stacked regions as one block (page header and footer).
    LayoutBlock renderBandBlock(const Band &band) const;

private:
    void printRecords();
    void printGroupsOverNoRecords();
    void startGroups(qsizetype fromLevel);
    void endGroups(qsizetype downToLevel);
    qsizetype breakLevel() const;
    // A heading (a group header, a title over records) is kept with the block under it.
    void emitBand(const Band &band, bool heading = false);
    void emitVisibleBand(const Band &band, bool heading);
    void emitStackedItems(const Band &band, bool heading);
    LayoutBlock renderRegion(const Region &region) const;
    void appendRegion(const Region &region, LayoutBlock &block) const;
    void takeSnapshot();
    QVariant value(const QString &pipelineName, const QString &fieldName) const;

    const ReportSection &m_section;
    const Report &m_report;
    Paginator &m_paginator;
    ElementRenderer m_renderer;
    SumTable m_sums;
    QHash<QString, QVariant> m_record;
    QStringList m_recordFields;
    QStringList m_recordKeys;
    QVariantList m_groupValues;
    bool m_firstGroupStarted = false;
};
