#pragma once

#include "pad/PadFinding.h"

#include <QString>

#include <functional>

class Connection;
class PadRunController;
class PadRunObserver;
struct PadItemContext;
struct PadRun;

// The previous year's database as the BVMOVANT run file reads it: the connection, or nullptr
// when the database of that year was not found or does not open, and its path as the user
// knows it.
struct PreviousYearJournal
{
    Connection *connection = nullptr;
    QString displayPath;
    // Without a connection, why the database that is there cannot be read (not opened, or of
    // another year), on one line; empty when it was not found.
    QString reason;
};
using PreviousYearJournalSource = std::function<PreviousYearJournal(const QString &year)>;

// The writers of BVMOVANT: the run's file from the work table or the previous year's database,
// and the export of the accounting year in force.
class BvmovAntWriters
{
public:
    static void registerIn(PadRunController &controller, PreviousYearJournalSource journal);
    // The run's file: from the owner's rows of the work table when the run takes the work
    // tables and the owner has rows there, otherwise from the previous year's database; true
    // when a source had rows.
    static bool writeRunFile(const PadItemContext &context,
                             const PreviousYearJournalSource &journal);

    // Writes "BVMOVANT_" + year + ".TXT" from the current year's journal into the run's output
    // folder; true when the file is complete. path receives the file's path.
    static bool exportFile(const PadRun &run, Connection &connection, PadRunObserver &observer,
                           const PadFindingSink &findings, QString &path);
};
