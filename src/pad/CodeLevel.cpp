/*
 * Tries the zero runs in order: code "1200" of length 4 ends in a run starting at 3, but not in
 * one starting at 2.
 */
#include "CodeLevel.h"

QString CodeLevel::of(const QString &code, int length, std::span<const ZeroRun> runs, char fallback)
{
    for (const ZeroRun &run : runs) {
        const int count = length - run.first + 1;
        if (code.mid(run.first - 1, count) == QString(count, u'0'))
            return QString(QChar::fromLatin1(run.level));
    }
    return QString(QChar::fromLatin1(fallback));
}
