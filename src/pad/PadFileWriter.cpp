#include "PadFileWriter.h"

#include "PadFileBody.h"

void PadFileWriter::writeBody(PadFileBody &body, ClientDataSet &dataSet)
{
    openQuery(dataSet);
    body.writeRecords(dataSet, [this](const ClientDataSet &record) { return line(record); });
}
