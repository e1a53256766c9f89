#include "LicitaconFileWriter.h"

#include "export/ExportFileBody.h"

void LicitaconFileWriter::writeBody(ExportFileBody &body)
{
    body.writeRows(statement(), *this);
}
