#pragma once

#include "PadSourceTotals.h"

#include "platform/db/NamedStatement.h"

#include <QList>
#include <QString>

// What the lines of a PAD file stand for, declared by its writer. A file of records counts the
// rows of its main source for the run: its base table with the run's entity and period, without
// the joins that can drop rows, by statements built from the filters of its own. Each of those
// rows is a record written or a record reported as left out, which the frame checks
// (PadBaseRowCheck). A file whose lines are not records of one source says what they are.
class PadBaseRows
{
public:
    enum class Kind {
        // One line per row of the source.
        Records,
        // Sums of the source per account or code, accounted for by their totals.
        Sums,
        // The rows of a register; a code the run's records use that the file does not list is
        // a finding of its own.
        Register,
        // Text of the layout, from no row.
        FixedText,
    };

    // counts: statements of one row and one integer column each, which add up to the base
    // rows; source names them in a finding ("DESPES"). rowsOfNoEntity: the source's rows that
    // belong to no entity, which every run reports, as the writer read them for their findings.
    static PadBaseRows records(const QString &source, const QList<NamedStatement> &counts,
                               qint64 rowsOfNoEntity = 0);
    // totals: the source's totals for the run, which the amounts the file wrote must carry.
    static PadBaseRows sums(const QString &source, const PadSourceTotals &totals = {});
    static PadBaseRows registerRows(const QString &source);
    static PadBaseRows fixedText();

    Kind kind() const { return m_kind; }
    const QString &source() const { return m_source; }
    const QList<NamedStatement> &counts() const { return m_counts; }
    qint64 rowsOfNoEntity() const { return m_rowsOfNoEntity; }
    const PadSourceTotals &totals() const { return m_totals; }

    // The statement that counts the rows of a SELECT ("SELECT COUNT(*) FROM (select)").
    static QString countOf(const QString &select);

private:
    PadBaseRows(Kind kind, const QString &source, const QList<NamedStatement> &counts = {});

    Kind m_kind;
    QString m_source;
    QList<NamedStatement> m_counts;
    qint64 m_rowsOfNoEntity = 0;
    PadSourceTotals m_totals;
};
