#include "PadLineTotals.h"

#include <algorithm>
#include <utility>

PadLineTotals::PadLineTotals(PadAmountLayout layout)
    : m_layout(std::move(layout))
    , m_totalCount(0)
{
    for (const PadAmountLayout::Field &field : std::as_const(m_layout.fields))
        m_totalCount = std::max(m_totalCount, field.total + 1);
}

void PadLineTotals::add(QStringView line)
{
    if (m_layout.isEmpty() || !m_layout.counts(line))
        return;
    QList<qint64> &totals = m_totals[keyOf(line.mid(m_layout.keyStart, m_layout.keyWidth))];
    if (totals.isEmpty())
        totals.fill(0, m_totalCount);
    for (const PadAmountLayout::Field &field : std::as_const(m_layout.fields)) {
        if (field.sideAt >= 0 && (field.sideAt >= line.size() || line[field.sideAt] != field.side))
            continue;
        totals[field.total] += field.sign * centsOf(line.mid(field.start, field.width));
    }
}

QList<qint64> PadLineTotals::of(const QString &key) const
{
    QList<qint64> zeros;
    zeros.fill(0, m_totalCount);
    return m_totals.value(key, zeros);
}

QString PadLineTotals::keyOf(QStringView code)
{
    QString digits;
    for (const QChar character : code) {
        if (character.isDigit() && (!digits.isEmpty() || character != u'0'))
            digits += character;
    }
    return digits;
}

qint64 PadLineTotals::centsOf(QStringView field)
{
    qint64 cents = 0;
    for (const QChar character : field) {
        if (character.isDigit())
            cents = cents * 10 + character.digitValue();
    }
    return field.startsWith(u'-') ? -cents : cents;
}
