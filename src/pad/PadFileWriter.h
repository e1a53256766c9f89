#pragma once

#include <QString>

class ClientDataSet;
class PadFileBody;

// The two header forms: 118 characters, or 130 with the remittance code (TCE_4111, CADASTRO
// and LEIAME).
enum class PadHeader { Plain, WithRemittance };

// One PAD file: what the frame needs from a writer. A writer supplies its query and its line;
// PadFileFrame does the rest (status row, old file, header, trailer, progress, stop check).
class PadFileWriter
{
public:
    virtual ~PadFileWriter() = default;

    // The file name as written to disk ("EMPENHO.txt") and the status title of the writer.
    virtual QString fileName() const = 0;
    virtual QString title() const = 0;
    virtual PadHeader header() const { return PadHeader::Plain; }
    // The status of a finished file with records: "1", or "0" after a finding of the decree file.
    virtual QString finishedStatus() const { return QStringLiteral("1"); }

    // Writes the detail lines. By default: openQuery(), then line() for each record. Writers
    // with several queries or lines without records override it.
    virtual void writeBody(PadFileBody &body, ClientDataSet &dataSet);

protected:
    // Closes the dataset, gives it the writer's statement and parameters, and opens it.
    virtual void openQuery(ClientDataSet &dataSet) = 0;
    // The fixed-width line of the current record, without line end.
    virtual QString line(const ClientDataSet &record) = 0;
};
