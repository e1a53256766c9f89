#pragma once

#include "pad/PadFileState.h"

#include <QString>
#include <QStringList>

class Connection;
class PadFileWriter;
struct PadItemFile;
struct PadRun;

// A PAD file written through the frame into the run's output folder, read back: its header,
// detail lines and trailer, the state of its status row and whether it counts as exported.
struct WrittenPadFile
{
    QString header;
    QStringList lines;
    QString trailer;
    PadFileState state = PadFileState::Filling;
    bool exported = false;

    static WrittenPadFile write(Connection &connection, PadFileWriter &writer,
                                const PadItemFile &file, const PadRun &run);
};
