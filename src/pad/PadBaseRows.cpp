#include "PadBaseRows.h"

PadBaseRows::PadBaseRows(Kind kind, const QString &source, const QList<NamedStatement> &counts)
    : m_kind(kind)
    , m_source(source)
    , m_counts(counts)
{ }

PadBaseRows PadBaseRows::records(const QString &source, const QList<NamedStatement> &counts,
                                 qint64 rowsOfNoEntity)
{
    PadBaseRows base(Kind::Records, source, counts);
    base.m_rowsOfNoEntity = rowsOfNoEntity;
    return base;
}

PadBaseRows PadBaseRows::sums(const QString &source, const PadSourceTotals &totals)
{
    PadBaseRows base(Kind::Sums, source);
    base.m_totals = totals;
    return base;
}

PadBaseRows PadBaseRows::registerRows(const QString &source)
{
    return {Kind::Register, source};
}

PadBaseRows PadBaseRows::fixedText()
{
    return {Kind::FixedText, QString()};
}

QString PadBaseRows::countOf(const QString &select)
{
    return QStringLiteral("SELECT COUNT(*) FROM (") + select + u')';
}
