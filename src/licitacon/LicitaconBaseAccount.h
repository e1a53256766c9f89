#pragma once

#include "export/ExportFinding.h"

#include <QString>

#include <set>
#include <utility>

class Connection;
struct NamedStatement;

// The account of the LicitaCon files' base rows over one run: the rows of a file's main source
// for the run must each have become a record line of the file, or belong to a record the run
// reported as left out (a tender, contract or commission of a finding's leftOutOf, of any file
// written before). Rows a join dropped without a word are told: one finding naming the file
// and how many rows are not accounted for, noted as left out of each tender and contract of the
// base rows, so that the sent marking holds them back. Owned by the run's file frame.
class LicitaconBaseAccount
{
public:
    // A record the run reported as left out, or written without a value it lacks.
    void noteLeftOut(const ExportLeftOut &leftOut);

    // baseRows: the writer's statement of its base rows (LicitaconFileWriter::baseRows);
    // recordsWritten: the record lines the file wrote; tipo: the file's name without extension.
    void check(Connection &connection, const NamedStatement &baseRows, const QString &tipo,
               qint64 recordsWritten, const ExportFindingSink &findings) const;

private:
    std::set<std::pair<QString, QString>> m_leftOut;
};
