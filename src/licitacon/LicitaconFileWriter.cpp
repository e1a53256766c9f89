/*
 * Default body: one line per accepted row of the writer's statement.
 */
#include "LicitaconFileWriter.h"

#include "LicitaconFileBody.h"

void LicitaconFileWriter::writeBody(LicitaconFileBody &body)
{
    body.writeRows(statement(), *this);
}
