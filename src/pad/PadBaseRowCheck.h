#pragma once

#include "PadBaseRows.h"
#include "PadFinding.h"

#include <QString>

#include <optional>

class Connection;

// Checks that a file of records accounts for its base rows: the rows its writer counts
// (PadBaseRows) equal the records it wrote plus those it reported as left out. A difference is a
// finding of the file naming its source and the count not accounted for.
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
    // records, or that accounts for each row.
    std::optional<PadFinding> check(const PadBaseRows &base, const Tally &tally) const;
    // The sum of the base rows' counts.
    qint64 count(const PadBaseRows &base) const;

    static PadFinding finding(const QString &file, const QString &source, qint64 baseRows,
                              const Tally &tally);

private:
    Connection &m_connection;
    QString m_file;
};
