/*
 * Walks a report layout band by band and sorts each element it reaches into the LayoutTexts counts
 * and lists. layoutTexts visits the page header and footer, then the main section; collectSection
 * and collectBand call each other, since a band's stacked items may hold a sub-report with its own
 * section. A hidden band, region or sub-report is skipped with everything under it.
 */
#include "LayoutTexts.h"

#include "platform/report/Band.h"
#include "platform/report/DataField.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Group.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSection.h"
#include "platform/report/SubReport.h"

namespace {

// Tests each element against the variant's alternatives in turn; database sums are counted
// whatever their visibility, while fields, memos and labels count only when visible.
void collectElements(const Region &region, LayoutTexts &texts)
{
    for (const ReportElement &element : region.elements()) {
        if (std::holds_alternative<DatabaseSum>(element)) {
            ++texts.sums;
            continue;
        }
        // A data field counts only when it reads a named pipeline and has a display format.
        if (const DataField *field = std::get_if<DataField>(&element)) {
            if (field->isVisible() && !field->pipelineName().isEmpty()
                && !field->displayFormat().isEmpty())
                ++texts.reportAmounts;
            continue;
        }
        if (const Memo *memo = std::get_if<Memo>(&element)) {
            if (memo->isVisible() && !memo->text().trimmed().isEmpty())
                texts.memos << memo->text();
            continue;
        }
        // Any other alternative, and any label whose text is blank after trimming, adds nothing.
        const Label *label = std::get_if<Label>(&element);
        if (!label || !label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        // Labels flagged as numbers are counted, not collected, so fixed holds only texts that do
        // not depend on amounts.
        if (label->number())
            ++texts.amounts;
        else
            texts.fixed << label->text();
    }
}

// Declared ahead because a band's sub-report recurses back into a section.
void collectSection(const ReportSection &section, LayoutTexts &texts);

void collectBand(const Band &band, LayoutTexts &texts)
{
    if (!band.isVisible())
        return;
    collectElements(band, texts);
    for (const Band::StackItem &item : band.stackedItems()) {
        if (const Region *region = std::get_if<Region>(&item)) {
            if (region->isVisible())
                collectElements(*region, texts);
        } else if (const SubReport &subReport = std::get<SubReport>(item); subReport.isVisible()) {
            collectSection(subReport.section(), texts);
        }
    }
}

void collectSection(const ReportSection &section, LayoutTexts &texts)
{
    collectBand(section.title(), texts);
    // Group headers and footers are visited before the detail and summary bands, so their texts
    // come first in the lists.
    for (const Group &group : section.groups()) {
        collectBand(group.header(), texts);
        collectBand(group.footer(), texts);
    }
    collectBand(section.detail(), texts);
    collectBand(section.summary(), texts);
}

} // namespace

LayoutTexts layoutTexts(const Report &report)
{
    LayoutTexts texts;
    collectBand(report.pageHeader(), texts);
    collectBand(report.pageFooter(), texts);
    collectSection(report.section(), texts);
    return texts;
}
