#include "PadFileWriter.h"

#include "PadFileBody.h"

void PadFileWriter::writeBody(PadFileBody &body)
{
    body.writeRows(statement(), *this);
}
