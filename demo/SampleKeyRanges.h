#pragma once

#include "SampleScale.h"

#include <QList>
#include <QString>

#include <optional>

// The numbers each part of the sample takes, at a scale, in the columns whose numbers must not
// repeat (SampleKeys): a range per part and column, as far as the closed year before reaches
// (all twelve months, its annulments and carry-overs). A scale is buildable when the ranges of
// one column stay apart and within the columns' INTEGER.
class SampleKeyRanges
{
public:
    struct Range
    {
        QString column;
        QString part;
        qint64 first = 0;
        qint64 last = 0;
    };

    explicit SampleKeyRanges(const SampleScale &scale);

    const QList<Range> &ranges() const { return m_ranges; }
    // The first overlap of two ranges of a column, or a range past INTEGER, as a sentence.
    std::optional<QString> clash() const;

    // The largest value of the option that keeps the ranges apart, the rest of the scale as it
    // is; below minimum when none does.
    static int largest(const SampleScale &scale, int SampleScale::*option, int minimum);
    // Why the sample cannot be built at that scale, naming the option past its largest value;
    // empty when it can.
    static std::optional<QString> refusal(const SampleScale &scale);

private:
    void addCommitments(const SampleScale &closedYear);
    void addNumbers(const SampleScale &closedYear);
    void addEvents(const SampleScale &scale);
    void add(const char *column, const char *part, qint64 base, qint64 count);

    QList<Range> m_ranges;
};
