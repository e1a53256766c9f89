#pragma once

#include <QString>

#include <functional>

class AnsiTextWriter;
class ClientDataSet;
class PadRunObserver;
struct PadRunState;

// The detail part of a PAD file being written: counts the lines in vCount, advances the file's
// progress bar, and records whether any query returned records. Owned by PadFileFrame for the
// time of one file.
class PadFileBody
{
public:
    using LineOf = std::function<QString(const ClientDataSet &record)>;

    PadFileBody(AnsiTextWriter &file, PadRunState &state, PadRunObserver &observer);

    // One line per record of the open dataset, from the first; true when it had records, which
    // also sets ARQUIVOEXPORTAR.
    bool writeRecords(ClientDataSet &dataSet, const LineOf &lineOf);
    // One detail line that comes from no record.
    void writeLine(const QString &line);
    bool hadRecords() const { return m_hadRecords; }

private:
    AnsiTextWriter &m_file;
    PadRunState &m_state;
    PadRunObserver &m_observer;
    bool m_hadRecords = false;
};
