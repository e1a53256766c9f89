#pragma once

#include "platform/report/PageModel.h"

// Finds a text in the laid-out pages, ignoring case: the hits in page order, each the page and
// the index of the page text that contains it.
class TextSearch
{
public:
    struct Hit
    {
        qsizetype page;
        qsizetype textIndex;
        bool operator==(const Hit &) const = default;
    };

    static QList<Hit> find(const PageModel &model, const QString &searched);
};
