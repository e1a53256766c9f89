#pragma once

#include "PadFileWriter.h"

#include <QString>

class ClientDataSet;
class PadRunObserver;
struct PadRunSettings;
struct PadRunState;

// The frame every PAD file is written in: status row, deletion of an old file, header line,
// the writer's detail lines, trailer with the line count and no line end, completion of the
// status row, and the stop check. It works on the run state, settings and observer it is given
// and on the dataset the writers run their queries in; it owns none of them.
class PadFileFrame
{
public:
    PadFileFrame(PadRunState &state, const PadRunSettings &settings, PadRunObserver &observer,
                 ClientDataSet &dataSet);

    // Writes the writer's file into the output folder. Raises InOutError when the file cannot
    // be written and PadRunStopped after the file when a stop was requested.
    void write(PadFileWriter &writer);

    // Creates ("2") or completes ("1", "0", "3") the status row of a file; "2" also sets
    // CaminhoTXT to the file's full path.
    void AtualizaStatusArquivo(const QString &fileName, const QString &status);
    QString CabecalhoPAD(PadHeader header = PadHeader::Plain) const;
    QString FinalizadorPAD() const;

    // The number of lines of a text file; a last line without line end counts.
    static int ContaLinhasArquivo(const QString &path);
    // A file size as the status list shows it: kilobytes to two decimals, " Kb".
    static QString sizeText(qint64 bytes);

private:
    void completeStatusRow(const QString &status);
    void checkStop();

    PadRunState &m_state;
    const PadRunSettings &m_settings;
    PadRunObserver &m_observer;
    ClientDataSet &m_dataSet;
};
