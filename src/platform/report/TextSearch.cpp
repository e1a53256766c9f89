#include "platform/report/TextSearch.h"

QList<TextSearch::Hit> TextSearch::find(const PageModel &model, const QString &searched)
{
    QList<Hit> hits;
    if (searched.isEmpty())
        return hits;
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        const QList<PageText> &texts = model.pages.at(page).texts;
        for (qsizetype index = 0; index < texts.size(); ++index) {
            if (texts.at(index).text.contains(searched, Qt::CaseInsensitive))
                hits.append({page, index});
        }
    }
    return hits;
}
