#pragma once

#include "PadBaseRows.h"
#include "PadFinding.h"
#include "PadRecordKey.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class PadRecordKeys;

// Checks that a file of records accounts for its base rows: the rows its writer counts
// (PadBaseRows) equal the records it wrote plus those it reported as left out. A difference is a
// finding of the file naming its source, the count not accounted for and, where the writer
// declares its record key, the records of the source that no row of its statements carried.
class PadBaseRowCheck
{
public:
    // What a file did with its source's rows.
    struct Tally
    {
        qint64 written = 0;
        qint64 leftOut = 0;
    };

    // file: the file's name as its findings name it ("EMPENHO").
    PadBaseRowCheck(Connection &connection, QString file);

    // The finding when the base rows differ from the tally; none for a file that is not of
    // records, or that accounts for each row. seen: the record keys of the rows the writer's
    // statements gave.
    std::optional<PadFinding> check(const PadBaseRows &base, const Tally &tally,
                                    const PadRecordKey &key, const PadRecordKeys &seen) const;
    // The sum of the base rows' counts.
    qint64 count(const PadBaseRows &base) const;
    // The base rows' records, as a finding names them ("EMPENHO: 1/2019/12"), that no row of
    // the writer's statements carried, in the order the key statements give them.
    QStringList unseenRecords(const PadRecordKey &key, const PadRecordKeys &seen) const;

    // records: the records named as not accounted for, if any.
    static PadFinding finding(const QString &file, const QString &source, qint64 baseRows,
                              const Tally &tally, const QStringList &records = {});

private:
    Connection &m_connection;
    QString m_file;
};
