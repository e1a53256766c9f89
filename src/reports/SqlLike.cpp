#include "SqlLike.h"

namespace SqlLike {

// Walks both texts once; on a mismatch after a '%' the text resumes one character further from
// where that '%' began matching.
bool matches(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype percent = -1;
    qsizetype resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            percent = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (percent >= 0) {
            p = percent + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

} // namespace SqlLike
