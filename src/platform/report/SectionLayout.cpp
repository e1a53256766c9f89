#include "platform/report/SectionLayout.h"

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPipeline.h"

SectionLayout::SectionLayout(const ReportSection &section, const Report &report,
                             Paginator &paginator)
    : m_section(section)
    , m_report(report)
    , m_paginator(paginator)
    , m_renderer([this](const QString &pipeline,
                        const QString &field) { return value(pipeline, field); },
                 [this](const DatabaseSum &sum) { return m_sums.value(sum); }, report.printDate())
{
    m_sums.collect(section.detail());
    m_sums.collect(section.summary());
    for (const Group &group : section.groups()) {
        m_sums.collect(group.header());
        m_sums.collect(group.footer());
    }
    m_groupValues.resize(section.groups().size());
}

// A title is the heading of what follows it: it starts a page with the first record or, over
// no records, with the summary.
void SectionLayout::run()
{
    ReportPipeline *pipeline = m_section.pipeline();
    bool records = false;
    if (pipeline) {
        pipeline->first();
        records = !pipeline->eof();
    }
    emitBand(m_section.title(), true);
    if (records) {
        pipeline->first();
        printRecords();
    } else {
        printGroupsOverNoRecords();
    }
    emitBand(m_section.summary());
}

// The headers of the groups that print over no records, then their footers, innermost first.
void SectionLayout::printGroupsOverNoRecords()
{
    const QList<Group> &groups = m_section.groups();
    for (const Group &group : groups) {
        if (group.printsOverNoRecords())
            emitBand(group.header(), true);
    }
    for (qsizetype level = groups.size() - 1; level >= 0; --level) {
        if (groups.at(level).printsOverNoRecords())
            emitBand(groups.at(level).footer());
    }
}

LayoutBlock SectionLayout::renderBandBlock(const Band &band) const
{
    Band printed = band;
    if (band.beforePrint())
        band.beforePrint()(printed);
    if (!printed.isVisible())
        return {};
    LayoutBlock block = renderRegion(printed);
    for (const Band::StackItem &item : printed.stackedItems()) {
        if (const Region *region = std::get_if<Region>(&item); region && region->isVisible())
            appendRegion(*region, block);
    }
    return block;
}

void SectionLayout::printRecords()
{
    ReportPipeline *pipeline = m_section.pipeline();
    takeSnapshot();
    startGroups(0);
    const auto currentValue = [this](const QString &field) {
        return value(QString(), field);
    };
    while (true) {
        m_sums.add(currentValue);
        emitBand(m_section.detail());
        pipeline->next();
        if (pipeline->eof()) {
            endGroups(0);
            return;
        }
        const qsizetype level = breakLevel();
        endGroups(level);
        takeSnapshot();
        startGroups(level);
    }
}

void SectionLayout::startGroups(qsizetype fromLevel)
{
    const QList<Group> &groups = m_section.groups();
    for (qsizetype level = fromLevel; level < groups.size(); ++level) {
        const Group &group = groups.at(level);
        m_groupValues[level] = value(QString(), group.fieldName());
        m_sums.reset(group.fieldName());
        if (group.startsNewPage() && m_firstGroupStarted)
            m_paginator.breakPage();
        m_firstGroupStarted = true;
        if (group.keepTogether())
            m_paginator.beginKeepTogether();
        emitBand(group.header(), true);
    }
}

void SectionLayout::endGroups(qsizetype downToLevel)
{
    const QList<Group> &groups = m_section.groups();
    for (qsizetype level = groups.size() - 1; level >= downToLevel; --level) {
        emitBand(groups.at(level).footer());
        if (groups.at(level).keepTogether())
            m_paginator.endKeepTogether();
    }
}

qsizetype SectionLayout::breakLevel() const
{
    const QList<Group> &groups = m_section.groups();
    for (qsizetype level = 0; level < groups.size(); ++level) {
        if (m_section.pipeline()->value(groups.at(level).fieldName()) != m_groupValues.at(level))
            return level;
    }
    return groups.size();
}

void SectionLayout::emitBand(const Band &band, bool heading)
{
    if (!band.beforePrint()) {
        emitVisibleBand(band, heading);
        return;
    }
    Band printed = band;
    band.beforePrint()(printed);
    emitVisibleBand(printed, heading);
}

void SectionLayout::emitVisibleBand(const Band &band, bool heading)
{
    if (!band.isVisible())
        return;
    if (band.keepTogether())
        m_paginator.beginKeepTogether();
    m_paginator.place(renderRegion(band), heading);
    emitStackedItems(band, heading);
    if (band.keepTogether())
        m_paginator.endKeepTogether();
}

void SectionLayout::emitStackedItems(const Band &band, bool heading)
{
    for (const Band::StackItem &item : band.stackedItems()) {
        if (const Region *region = std::get_if<Region>(&item)) {
            if (region->isVisible())
                m_paginator.place(renderRegion(*region), heading);
        } else if (const SubReport &subReport = std::get<SubReport>(item); subReport.isVisible()) {
            SectionLayout(subReport.section(), m_report, m_paginator).run();
        }
    }
}

LayoutBlock SectionLayout::renderRegion(const Region &region) const
{
    LayoutBlock block;
    block.heightMm = region.heightMm();
    // Most elements give one text: one allocation per band instead of one per doubling.
    block.content.texts.reserve(region.elements().size());
    for (const ReportElement &element : region.elements()) {
        const double bottom = m_renderer.render(element, 0, block);
        if (std::holds_alternative<Memo>(element))
            block.heightMm = std::max(block.heightMm, bottom);
    }
    return block;
}

void SectionLayout::appendRegion(const Region &region, LayoutBlock &block) const
{
    const LayoutBlock part = renderRegion(region);
    const qsizetype firstText = block.content.append(part.content, QPointF(0, block.heightMm));
    for (LayoutBlock::PageVariable variable : part.pageVariables) {
        variable.textIndex += firstText;
        block.pageVariables.append(variable);
    }
    block.heightMm += part.heightMm;
}

// The record is keyed by upper-case field name. Its keys are made once for the pipeline's
// fields; each record then only replaces the values.
void SectionLayout::takeSnapshot()
{
    const ReportPipeline *pipeline = m_section.pipeline();
    const QStringList fields = pipeline->fieldNames();
    if (fields != m_recordFields) {
        m_recordFields = fields;
        m_recordKeys.clear();
        for (const QString &field : fields)
            m_recordKeys.append(field.toUpper());
        m_record.clear();
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_record[m_recordKeys.at(i)] = pipeline->value(fields.at(i));
}

QVariant SectionLayout::value(const QString &pipelineName, const QString &fieldName) const
{
    if (pipelineName.isEmpty())
        return m_record.value(fieldName.toUpper());
    const ReportPipeline *pipeline = m_report.pipeline(pipelineName);
    return pipeline ? pipeline->value(fieldName) : QVariant();
}
