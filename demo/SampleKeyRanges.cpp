#include "SampleKeyRanges.h"

#include "SampleCapitalExpenses.h"
#include "SampleFiscal.h"
#include "SampleKeys.h"
#include "SampleProcurement.h"

#include <QStringList>

#include <limits>

namespace {

constexpr qint64 largestInteger = std::numeric_limits<qint32>::max();
constexpr int monthsOfAYear = 12;

QString rangeText(const SampleKeyRanges::Range &range)
{
    return QStringLiteral("%1 %2-%3").arg(range.part).arg(range.first).arg(range.last);
}

} // namespace

SampleKeyRanges::SampleKeyRanges(const SampleScale &scale)
{
    // The year before books every month, so its ranges hold the current year's.
    SampleScale closedYear = scale;
    closedYear.months = monthsOfAYear;
    addCommitments(closedYear);
    addNumbers(closedYear);
    addEvents(scale);
}

// Commitments and the annulment and carry-over of each entity the year before.
void SampleKeyRanges::addCommitments(const SampleScale &closedYear)
{
    const char *const column = "DESPES.PKEMP";
    const qint64 entities = closedYear.entities;
    add(column, "the commitments", 0,
        entities * closedYear.months * closedYear.rowsPerMonth + 2 * entities);
    add(column, "the payroll", SampleKeys::payrollPkemp,
        SampleFiscal::payrollCommitments(closedYear));
    add(column, "the capital expenses", SampleKeys::capitalPkemp,
        SampleCapitalExpenses::commitmentCount());
    add(column, "the councillors' pay", SampleKeys::councillorsPkemp, closedYear.months);
    add(column, "the RGF annexes", SampleKeys::rgfPkemp, SampleKeys::rgfCommitments);
}

// Within an entity, at the entity with the most of each part. The carry-overs are numbered in
// the year they come from, apart from this year's numbers.
void SampleKeyRanges::addNumbers(const SampleScale &closedYear)
{
    const char *const column = "DESPES.NEMPG";
    add(column, "the commitments", 0, qint64(closedYear.months) * closedYear.rowsPerMonth);
    add(column, "the payroll", SampleKeys::payrollNempg,
        SampleFiscal::mostPayrollCommitmentsOfAnEntity(closedYear));
    add(column, "the capital expenses", SampleKeys::capitalNempg,
        SampleCapitalExpenses::commitmentCount());
    add(column, "the councillors' pay", SampleKeys::councillorsNempg, closedYear.months);
    add(column, "the RGF annexes", SampleKeys::rgfNempg, SampleKeys::rgfCommitments);
}

void SampleKeyRanges::addEvents(const SampleScale &scale)
{
    const char *const column = "KOVAL_EVENTO.CODEVENTO";
    const qint64 events = qint64(scale.tenders) * SampleProcurement::mostEventsPerTender;
    add(column, "the tenders' and contracts' events", 0, events);
    add(column, "the contracts' renewals", SampleKeys::renewalEventOffset, events);
}

void SampleKeyRanges::add(const char *column, const char *part, qint64 base, qint64 count)
{
    if (count > 0)
        m_ranges.append(
                {QString::fromLatin1(column), QString::fromUtf8(part), base + 1, base + count});
}

std::optional<QString> SampleKeyRanges::clash() const
{
    for (qsizetype i = 0; i < m_ranges.size(); ++i) {
        const Range &range = m_ranges.at(i);
        if (range.last > largestInteger)
            return QStringLiteral("%1 would pass %2 in %3")
                    .arg(rangeText(range))
                    .arg(largestInteger)
                    .arg(range.column);
        for (qsizetype j = i + 1; j < m_ranges.size(); ++j) {
            const Range &other = m_ranges.at(j);
            if (other.column == range.column && other.first <= range.last
                && range.first <= other.last)
                return QStringLiteral("%1 would meet %2 in %3")
                        .arg(rangeText(range), rangeText(other), range.column);
        }
    }
    return std::nullopt;
}

// Every range grows with each option, so the buildable values of one are those up to a bound.
int SampleKeyRanges::largest(const SampleScale &scale, int SampleScale::*option, int minimum)
{
    const auto fits = [&](int value) {
        SampleScale tried = scale;
        tried.*option = value;
        return !SampleKeyRanges(tried).clash();
    };
    if (!fits(minimum))
        return minimum - 1;
    qint64 low = minimum; // fits
    qint64 high = qint64(std::numeric_limits<int>::max()) + 1; // does not fit
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        (fits(int(middle)) ? low : high) = middle;
    }
    return int(low);
}

std::optional<QString> SampleKeyRanges::refusal(const SampleScale &scale)
{
    const std::optional<QString> found = SampleKeyRanges(scale).clash();
    if (!found)
        return std::nullopt;
    struct Option
    {
        const char *name;
        int SampleScale::*member;
        int minimum;
    };
    const Option options[] = {{"--rows-per-month", &SampleScale::rowsPerMonth, 0},
                              {"--entities", &SampleScale::entities, 2},
                              {"--tenders", &SampleScale::tenders, 0}};
    QStringList limits;
    for (const Option &option : options) {
        const int bound = largest(scale, option.member, option.minimum);
        if (scale.*option.member > bound && bound >= option.minimum)
            limits << QStringLiteral("%1 %2 is more than the sample can number; the largest it "
                                     "builds with the other sizes given is %3")
                              .arg(QLatin1String(option.name))
                              .arg(scale.*option.member)
                              .arg(bound);
    }
    limits << QStringLiteral("(%1).").arg(*found);
    return limits.join(u' ');
}
