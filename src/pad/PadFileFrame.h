#pragma once

#include "PadFileWriter.h"
#include "PadFinding.h"

#include <QString>

class Connection;
class PadFileBody;
class PadLineTotals;
class PadRunObserver;
struct PadItemFile;
struct PadRun;

// The frame every PAD file is written in: status row, header line, the writer's detail lines
// streamed from its statement, trailer with the line count and no line end, completion of the
// status row, and the stop check. It reads the run it is given and reports to the observer; it
// owns neither.
class PadFileFrame
{
public:
    // findings: where the rows a file leaves out for a null are reported.
    PadFileFrame(const PadRun &run, Connection &connection, PadRunObserver &observer,
                 PadFindingSink findings = {});

    // Writes the writer's file into the run's output folder; true when a statement of the
    // writer returned rows. A file that left a row out for a null, or whose amounts do not carry
    // its source's totals, ends Incorrect. The file appears
    // under its name only once complete: a writer cut short leaves none (an older file stays) and
    // its row Failed. Raises InOutError naming the file and the reason when it cannot be written,
    // and PadRunStopped after the file when a stop was requested, or at once, the file discarded,
    // when the process is asked to end.
    bool write(const PadItemFile &file, PadFileWriter &writer);

    static QString CabecalhoPAD(const PadRun &run, PadHeader header = PadHeader::Plain);
    static QString FinalizadorPAD(int lineCount);

    // The number of lines of a text file; a last line without line end counts.
    static int ContaLinhasArquivo(const QString &path);
    // A file size as the status list shows it: kilobytes to two decimals, " Kb".
    static QString sizeText(qint64 bytes);
    // The file's name as its findings name it: without its extension ("EMPENHO").
    static QString findingType(const QString &fileName);

private:
    bool accountsForBaseRows(const PadItemFile &item, PadFileWriter &writer,
                             const PadFileBody &body, const PadLineTotals &lineTotals,
                             const PadRecordKey &recordKey);
    bool carriesTotals(const PadItemFile &item, const PadBaseRows &base,
                       const PadLineTotals &lineTotals);
    static PadFileState stateOf(const PadFileWriter &writer, const PadFileBody &body,
                                bool unaccounted);
    bool finishCutShort(int row);
    void completeStatusRow(int row, const QString &path, int lines, PadFileState state);
    void checkEnd();
    void checkStop();

    const PadRun &m_run;
    Connection &m_connection;
    PadRunObserver &m_observer;
    PadFindingSink m_findings;
};
