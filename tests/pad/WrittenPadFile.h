#pragma once

#include "pad/PadFileState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Connection;
class RecordingPadObserver;
class PadFileWriter;
struct PadItemFile;
struct PadRun;

// A PAD file written through the frame into the run's output folder, read back: its bytes,
// header, detail lines and trailer, the state of its status row and whether it counts as
// exported. A file that is not there reads as no bytes.
struct WrittenPadFile
{
    bool onDisk = false;
    QByteArray bytes;
    QString header;
    QStringList lines;
    QString trailer;
    PadFileState state = PadFileState::Filling;
    bool exported = false;

    static WrittenPadFile write(Connection &connection, PadFileWriter &writer,
                                const PadItemFile &file, const PadRun &run);
    // The same, reporting to the caller's observer, which keeps the status rows and titles.
    static WrittenPadFile write(Connection &connection, PadFileWriter &writer,
                                const PadItemFile &file, const PadRun &run,
                                RecordingPadObserver &observer);
};
