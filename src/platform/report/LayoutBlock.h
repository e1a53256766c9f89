#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/SystemVariable.h"

// A laid-out piece of a band, positioned from its own top left corner, placed on a page as a
// whole. Texts of page numbers and counts are filled in when the pages are known.
struct LayoutBlock
{
    struct PageVariable
    {
        qsizetype textIndex;
        SystemVariable::Kind kind;
        QString pattern;
    };

    double heightMm = 0;
    Page content;
    QList<PageVariable> pageVariables;

    bool isEmpty() const
    {
        return heightMm <= 0 && content.texts.isEmpty() && content.lines.isEmpty()
               && content.boxes.isEmpty() && content.images.isEmpty();
    }
};
